#pragma once

#include "engine/core/ByteView.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

// The ciphers, digests and encodings the save client, the content cipher and the content
// cache build on.
// AES works with padding switched off in the library; the paddings are ours, so their exact
// rules (ISO 10126, zeros) are visible here. Failures are logged and come back as nullopt.
class Crypto
{
public:
    static constexpr std::size_t AesBlockSize = 16;
    static constexpr std::size_t Aes128KeySize = 16;

    // Standard alphabet, "=" padding to a multiple of four characters.
    static std::string Base64Encode(ByteView bytes);
    // Strict: only the standard alphabet, length a multiple of four, at most two "=" and only
    // at the end, and the bits the padding cuts off zero ("QR==" is refused, "QQ==" is "A").
    // No whitespace.
    static std::optional<Bytes> Base64Decode(std::string_view text);

    // AES-128-CBC. Padding: 1..16 bytes, random but for the last, which holds the count, so
    // aligned input gains a whole block.
    static std::optional<Bytes> AesCbcEncryptIso10126(ByteView key, ByteView iv, ByteView plain);
    // Fails on misaligned or empty input and on a last byte outside 1..16. The padding's other
    // bytes are random, so they are not checked (PKCS#7 input is accepted as well).
    static std::optional<Bytes> AesCbcDecryptIso10126(ByteView key, ByteView iv, ByteView cipher);

    // AES-128-ECB, zeros up to the next block boundary (none when already aligned).
    static std::optional<Bytes> AesEcbEncryptZeroPad(ByteView key, ByteView plain);
    // Returns the deciphered blocks as they are, trailing zeros included.
    static std::optional<Bytes> AesEcbDecryptZeroPad(ByteView key, ByteView cipher);

    // Lower-case hexadecimal digests: MD5 (32 characters), SHA-256 (64 characters). Empty
    // (logged) when the library fails, so a failed digest matches no expected one.
    static std::string Md5Hex(ByteView bytes);
    static std::string Sha256Hex(ByteView bytes);

    // Bytes from the system's cryptographic generator (not the game's seedable random).
    static std::optional<Bytes> RandomBytes(std::size_t count);

    static Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
    static std::string ToText(ByteView bytes)
    {
        return std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size());
    }
};

} // namespace engine
