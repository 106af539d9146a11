/*
 * Wraps OpenSSL's ciphers, digests and random generator, and implements Base64 by hand. The AES
 * calls check sizes first, then add or strip their own padding around RunCipher, which handles
 * whole blocks in either direction. CBC encryption also draws its padding from RandomBytes. No
 * state is shared between calls: each cipher run owns a fresh context, released on every return
 * path.
 */
#include "engine/net/Crypto.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine
{
namespace
{

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character to its 6-bit value; -1 for anything outside the standard alphabet.
constexpr std::array<int, 256> MakeBase64Table()
{
    // Built at compile time and indexed by unsigned char, so bytes of 128 and above land on -1
    // entries instead of a negative index.
    std::array<int, 256> table{};
    for (int& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kBase64Alphabet[i])] = i;
    return table;
}

constexpr std::array<int, 256> kBase64Table = MakeBase64Table();

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// The library takes the key as a bare pointer and reads as many bytes as the cipher needs, so the
// length must be checked before the call.
bool CheckKey(const char* place, ByteView key)
{
    if (key.Size() == Crypto::Aes128KeySize) return true;
    Log::Error(std::string(place) + ": the key must be 16 bytes, got " + std::to_string(key.Size()));
    return false;
}

bool CheckIv(const char* place, ByteView iv)
{
    if (iv.Size() == Crypto::AesBlockSize) return true;
    Log::Error(std::string(place) + ": the initialisation vector must be 16 bytes, got " +
               std::to_string(iv.Size()));
    return false;
}

// The modulo test alone would let empty input through, since 0 is a multiple of 16; allowEmpty
// decides whether that is acceptable.
bool CheckAligned(const char* place, ByteView cipher, bool allowEmpty)
{
    if (cipher.Size() % Crypto::AesBlockSize == 0 && (allowEmpty || cipher.Size() > 0)) return true;
    Log::Error(std::string(place) + ": cipher text of " + std::to_string(cipher.Size()) +
               " bytes is not a whole number of 16-byte blocks");
    return false;
}

// Runs whole blocks through the cipher with the library's padding off.
std::optional<Bytes> RunCipher(const char* place, const EVP_CIPHER* cipher, bool encrypt, ByteView key,
                               const std::uint8_t* iv, ByteView input)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    // ECB callers pass a null iv because that mode has none. With padding off, the output is as
    // long as the input, and the callers must supply whole blocks.
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.Data(), iv, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
    {
        Log::Error(std::string(place) + ": the cipher could not be set up");
        return std::nullopt;
    }

    // One spare block covers the room an update may need beyond its input; the real length is set
    // at the end.
    Bytes output(input.Size() + Crypto::AesBlockSize);
    std::size_t written = 0;
    std::size_t offset = 0;
    // The library counts in int; feed very large inputs in block-aligned slices.
    constexpr std::size_t kSlice =
        (static_cast<std::size_t>(INT_MAX) / Crypto::AesBlockSize) * Crypto::AesBlockSize;
    while (offset < input.Size())
    {
        const std::size_t slice = std::min(kSlice, input.Size() - offset);
        int produced = 0;
        // The context carries the CBC chaining from one slice to the next, so slicing does not
        // change the result.
        if (EVP_CipherUpdate(context.get(), output.data() + written, &produced, input.Data() + offset,
                             static_cast<int>(slice)) != 1)
        {
            Log::Error(std::string(place) + ": the cipher failed");
            return std::nullopt;
        }
        written += static_cast<std::size_t>(produced);
        offset += slice;
    }
    int produced = 0;
    // With padding off this adds no bytes, but it fails if a partial block is left over.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &produced) != 1)
    {
        Log::Error(std::string(place) + ": the cipher failed at the last block");
        return std::nullopt;
    }
    written += static_cast<std::size_t>(produced);
    output.resize(written);
    return output;
}

// A one-shot digest as lower-case hexadecimal; empty (logged) when the library fails.
std::string DigestHex(const char* place, const EVP_MD* kind, ByteView bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.Data(), bytes.Size(), digest.data(), &length, kind, nullptr) != 1)
    {
        Log::Error(std::string(place) + ": the digest failed");
        return {};
    }
    // The high half of each byte comes first, so 0x4f becomes "4f".
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
    {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

} // namespace

std::string Crypto::Base64Encode(ByteView bytes)
{
    const std::uint8_t* data = bytes.Data();
    const std::size_t size = bytes.Size();
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3)
    {
        const std::uint32_t group =
            (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += kBase64Alphabet[(group >> 18) & 63];
        out += kBase64Alphabet[(group >> 12) & 63];
        out += kBase64Alphabet[(group >> 6) & 63];
        out += kBase64Alphabet[group & 63];
    }
    const std::size_t rest = size - i;
    if (rest > 0)
    {
        // The missing bytes count as zero. A lone "A" (0x41) makes the group 0x410000, whose top
        // two sextets are both 16, giving "QQ==".
        std::uint32_t group = std::uint32_t{data[i]} << 16;
        if (rest == 2) group |= std::uint32_t{data[i + 1]} << 8;
        out += kBase64Alphabet[(group >> 18) & 63];
        out += kBase64Alphabet[(group >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
    {
        Log::Error("Crypto.Base64Decode: length " + std::to_string(text.size()) + " is not a multiple of 4");
        return std::nullopt;
    }
    // Counts at most two trailing "=". Any other "=" falls among the data characters, where the
    // table refuses it, so "====" fails at offset 0.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;

    Bytes out;
    out.reserve(text.size() / 4 * 3);
    const std::size_t dataChars = text.size() - padding;
    for (std::size_t i = 0; i < text.size(); i += 4)
    {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k)
        {
            const std::size_t at = i + k;
            // Padding positions add zero bits, which keeps the group at 24 bits.
            int value = 0;
            if (at < dataChars)
            {
                value = kBase64Table[static_cast<unsigned char>(text[at])];
                if (value < 0)
                {
                    Log::Error("Crypto.Base64Decode: character outside the alphabet at offset " +
                               std::to_string(at));
                    return std::nullopt;
                }
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // The last group's padding drops the low 8 bits per "=" character; canonical text has
        // them zero, and any other text would stand for the same bytes.
        if (i + 4 == text.size() && padding > 0 && (group & ((1u << (8 * padding)) - 1)) != 0)
        {
            Log::Error("Crypto.Base64Decode: the bits cut off by the padding are not zero at offset " +
                       std::to_string(dataChars - 1));
            return std::nullopt;
        }
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        out.push_back(static_cast<std::uint8_t>(group >> 8));
        out.push_back(static_cast<std::uint8_t>(group));
    }
    // Each group pushed three bytes, so those standing for padding are cut here: "QQ==" goes from
    // 3 bytes to 1.
    out.resize(out.size() - padding);
    return out;
}

std::optional<Bytes> Crypto::AesCbcEncryptIso10126(ByteView key, ByteView iv, ByteView plain)
{
    constexpr const char* place = "Crypto.AesCbcEncryptIso10126";
    if (!CheckKey(place, key) || !CheckIv(place, iv)) return std::nullopt;

    // 20 bytes get 12 more, making 32; 16 bytes get 16, so the decrypting side always finds a
    // count to read.
    const std::size_t padding = AesBlockSize - plain.Size() % AesBlockSize; // 1..16
    // The whole buffer is filled with random bytes, then the text is copied over its front and the
    // count over its last byte; what remains between is the random padding.
    std::optional<Bytes> padded = RandomBytes(plain.Size() + padding);
    if (!padded) return std::nullopt;
    std::copy(plain.Data(), plain.Data() + plain.Size(), padded->begin());
    padded->back() = static_cast<std::uint8_t>(padding);
    return RunCipher(place, EVP_aes_128_cbc(), true, key, iv.Data(), *padded);
}

std::optional<Bytes> Crypto::AesCbcDecryptIso10126(ByteView key, ByteView iv, ByteView cipher)
{
    constexpr const char* place = "Crypto.AesCbcDecryptIso10126";
    if (!CheckKey(place, key) || !CheckIv(place, iv) || !CheckAligned(place, cipher, false))
        return std::nullopt;

    std::optional<Bytes> plain = RunCipher(place, EVP_aes_128_cbc(), false, key, iv.Data(), cipher);
    if (!plain) return std::nullopt;
    // Reading the last byte is valid because empty cipher text was refused above. A count of at
    // most 16 cannot exceed the length, so the subtraction below does not wrap.
    const std::size_t padding = plain->back();
    if (padding < 1 || padding > AesBlockSize)
    {
        Log::Error(place + std::string(": bad padding length ") + std::to_string(padding));
        return std::nullopt;
    }
    plain->resize(plain->size() - padding);
    return plain;
}

std::optional<Bytes> Crypto::AesEcbEncryptZeroPad(ByteView key, ByteView plain)
{
    constexpr const char* place = "Crypto.AesEcbEncryptZeroPad";
    if (!CheckKey(place, key)) return std::nullopt;

    // 20 bytes leave a remainder of 4 and grow to 32. The original length is not recorded, so a
    // caller must know it to tell padding from trailing zeros in the data.
    const std::size_t remainder = plain.Size() % AesBlockSize;
    Bytes padded(plain.Data(), plain.Data() + plain.Size());
    if (remainder != 0) padded.resize(plain.Size() + AesBlockSize - remainder, 0);
    return RunCipher(place, EVP_aes_128_ecb(), true, key, nullptr, padded);
}

std::optional<Bytes> Crypto::AesEcbDecryptZeroPad(ByteView key, ByteView cipher)
{
    constexpr const char* place = "Crypto.AesEcbDecryptZeroPad";
    // Empty input is allowed because encrypting an empty text adds no padding and yields an empty
    // result.
    if (!CheckKey(place, key) || !CheckAligned(place, cipher, true)) return std::nullopt;
    return RunCipher(place, EVP_aes_128_ecb(), false, key, nullptr, cipher);
}

std::string Crypto::Md5Hex(ByteView bytes)
{
    return DigestHex("Crypto.Md5Hex", EVP_md5(), bytes);
}

std::string Crypto::Sha256Hex(ByteView bytes)
{
    return DigestHex("Crypto.Sha256Hex", EVP_sha256(), bytes);
}

std::optional<Bytes> Crypto::RandomBytes(std::size_t count)
{
    Bytes out(count);
    std::size_t offset = 0;
    while (offset < count)
    {
        // RAND_bytes takes its count as int, so larger requests are filled in pieces. If one
        // fails, nothing is returned, not even the bytes already drawn.
        const std::size_t slice = std::min<std::size_t>(count - offset, INT_MAX);
        if (RAND_bytes(out.data() + offset, static_cast<int>(slice)) != 1)
        {
            Log::Error("Crypto.RandomBytes: the system generator failed");
            return std::nullopt;
        }
        offset += slice;
    }
    return out;
}

} // namespace engine
