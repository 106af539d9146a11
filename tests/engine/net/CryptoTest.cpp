/*
 * Checks Base64, AES in CBC and ECB mode, digests and random bytes against known values, round
 * trips and the openssl command line. Helpers supply repeatable input, and one key of 16 bytes
 * doubles as the initialisation vector in the CBC round trips. Refused input must give an empty
 * optional, and most such checks also look for the logged error. The tests against the tool pass
 * data through files in a temporary folder and are skipped where openssl is not installed.
 */
#include "engine/net/Crypto.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

using engine::Bytes;
using engine::Crypto;

namespace
{

// The save client's key shape: four letters, a colon, eleven digits; key and IV at once.
const std::string kKey = "abcd:12345678901";

// Gives 3, 10, 17 and so on, wrapping at 256. The content depends only on the position, so a
// shorter sequence is always the start of a longer one, and neighbouring blocks differ.
Bytes Sequence(std::size_t count)
{
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

// Writes the high four bits first, so 0x61 becomes "61", the form in which openssl takes its key.
std::string Hex(const Bytes& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes)
    {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

TEST(CryptoBase64, EncodesTheStandardVectors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, encoded] : cases)
    {
        EXPECT_EQ(Crypto::Base64Encode(plain), encoded) << plain;
        const auto decoded = Crypto::Base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(Crypto::ToText(*decoded), plain);
    }
}

TEST(CryptoBase64, RoundTripsEveryByteValue)
{
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // Covers each remainder of division by three, and with it no, two and one padding characters,
    // for short and for long input.
    for (std::size_t length : {0u, 1u, 2u, 3u, 255u, 256u})
    {
        const Bytes part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string text = Crypto::Base64Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Crypto::Base64Decode(text), part);
    }
}

TEST(CryptoBase64, RejectsMalformedText)
{
    const char* cases[] = {
        "Zg=",      // length not a multiple of 4
        "Zg",       // unpadded
        "Z===",     // three padding characters
        "====",     // nothing but padding
        "Zm=v",     // padding in the middle
        "Zg==Zg==", // padding before the end
        "Zm9v!A==", // outside the alphabet
        "Zm 9",     // whitespace
        "Zm9v\n",   // line break
        "-_8=",     // the URL-safe alphabet
        "Zm9\xc3",  // a non-ASCII byte
    };
    for (const char* text : cases)
    {
        // Captures afresh for each text, so every refusal has to log its own error.
        testing_support::LogCapture log;
        EXPECT_FALSE(Crypto::Base64Decode(text).has_value()) << text;
        EXPECT_TRUE(log.HasError("Crypto.Base64Decode")) << text;
    }
}

// The bits that the padding cuts off the last character are zero in canonical text; any other
// text would decode to the same bytes as a canonical one, so it is refused.
TEST(CryptoBase64, RequiresZeroPaddingBits)
{
    // Two characters carry 12 bits, of which one byte uses 8. 'Q' is 16, or 010000: its first two
    // bits complete the byte and the last four are cut off. 'R' is 17, or 010001, and leaves a 1
    // behind.
    const struct
    {
        const char* text;
        bool accepted;
    } cases[] = {
        {"QQ==", true},      // "A": 'Q' leaves 0000
        {"QR==", false},     // 'R' leaves 0001
        {"QY==", false},     // 'Y' leaves 1000
        {"Zg==", true},      // "f"
        {"Zh==", false},     // 'h' leaves 0001
        {"Zm8=", true},      // "fo": '8' leaves 00
        {"Zm9=", false},     // '9' leaves 01
        {"Zm/=", false},     // '/' leaves 11
        {"Zm9vYg==", true},  // "foob"
        {"Zm9vYh==", false}, // the same fault in a later group
        {"Zm9vYmE=", true},  // "fooba"
        {"Zm9vYmF=", false}, // 'F' leaves 01
        {"+/8=", true},      // "\xfb\xff"
        {"+/9=", false},
    };
    for (const auto& c : cases)
    {
        testing_support::LogCapture log;
        const auto decoded = Crypto::Base64Decode(c.text);
        EXPECT_EQ(decoded.has_value(), c.accepted) << c.text;
        EXPECT_EQ(log.HasError("Crypto.Base64Decode"), !c.accepted) << c.text;
        if (decoded)
        {
            // Encoding the bytes again must give the very same text, which shows that the accepted
            // form is the canonical one.
            EXPECT_EQ(Crypto::Base64Encode(*decoded), c.text);
        }
    }
}

TEST(CryptoCbc, RoundTripsEveryLengthAroundTheBlock)
{
    // The lengths sit on both sides of block limits: 15 bytes fit one block with a single byte of
    // padding, while 16 need a second block, giving 32.
    for (std::size_t length : {0u, 1u, 14u, 15u, 16u, 17u, 31u, 32u, 100u, 4096u})
    {
        const Bytes plain = Sequence(length);
        const auto cipher = Crypto::AesCbcEncryptIso10126(kKey, kKey, plain);
        ASSERT_TRUE(cipher.has_value());
        // Always padded, so aligned input gains a whole block.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(Crypto::AesCbcDecryptIso10126(kKey, kKey, *cipher), plain) << length;
    }
}

TEST(CryptoCbc, TwoEncryptionsDifferAndBothDecrypt)
{
    const std::string text = "{\"guid\":\"玩家\"}"; // 18 bytes: 14 bytes of padding, 13 random
    // Key, vector and text are the same in both calls, so only the random filler in the padding
    // can make the results differ.
    const auto first = Crypto::AesCbcEncryptIso10126(kKey, kKey, text);
    const auto second = Crypto::AesCbcEncryptIso10126(kKey, kKey, text);
    ASSERT_TRUE(first && second);
    const std::string firstText = Crypto::Base64Encode(*first);
    const std::string secondText = Crypto::Base64Encode(*second);
    EXPECT_NE(firstText, secondText);
    EXPECT_EQ(firstText.size(), secondText.size());
    for (const std::string& encoded : {firstText, secondText})
    {
        const auto cipher = Crypto::Base64Decode(encoded);
        ASSERT_TRUE(cipher.has_value());
        const auto plain = Crypto::AesCbcDecryptIso10126(kKey, kKey, *cipher);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(Crypto::ToText(*plain), text);
    }
}

// A cipher text whose last plain block ends in the given byte: CBC of one block is ECB of the
// block XOR the IV.
Bytes CbcBlockEndingIn(std::uint8_t last)
{
    // Decryption XORs the block with the vector, which is the key here, and so undoes the XOR
    // below. What remains is fifteen 'a' and the chosen byte. The block is exactly 16 bytes, so
    // zero padding adds nothing to it.
    Bytes block(16, 'a');
    block[15] = last;
    for (std::size_t i = 0; i < 16; ++i)
        block[i] ^= static_cast<std::uint8_t>(kKey[i]);
    return *Crypto::AesEcbEncryptZeroPad(kKey, block);
}

TEST(CryptoCbc, PaddingLengthMustBeOneToSixteen)
{
    // 0 and 17 lie just outside the range. 0x80 and 0xff have the top bit set and would turn
    // negative if the byte were read as signed.
    for (int last : {0, 17, 0x80, 0xff})
    {
        testing_support::LogCapture log;
        EXPECT_FALSE(
            Crypto::AesCbcDecryptIso10126(kKey, kKey, CbcBlockEndingIn(static_cast<std::uint8_t>(last))))
            << last;
        EXPECT_TRUE(log.HasError("bad padding length")) << last;
    }
    // A padding of 16 is the whole block, so the result is present but empty, which differs from a
    // failure. A padding of 1 removes only the length byte and keeps fifteen letters.
    const auto whole = Crypto::AesCbcDecryptIso10126(kKey, kKey, CbcBlockEndingIn(16));
    ASSERT_TRUE(whole.has_value());
    EXPECT_TRUE(whole->empty());
    const auto one = Crypto::AesCbcDecryptIso10126(kKey, kKey, CbcBlockEndingIn(1));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(Crypto::ToText(*one), std::string(15, 'a'));
}

TEST(CryptoCbc, RejectsMisalignedEmptyAndWrongSizedInput)
{
    const Bytes cipher = *Crypto::AesCbcEncryptIso10126(kKey, kKey, "record");
    // "record" encrypts to a single block, so this leaves 15 bytes.
    Bytes cut = cipher;
    cut.pop_back();
    testing_support::LogCapture log;
    EXPECT_FALSE(Crypto::AesCbcDecryptIso10126(kKey, kKey, cut));
    // Even an empty text encrypts to one block of padding, so an empty cipher text cannot be
    // genuine and is refused.
    EXPECT_FALSE(Crypto::AesCbcDecryptIso10126(kKey, kKey, Bytes{}));
    EXPECT_TRUE(log.HasError("not a whole number of 16-byte blocks"));
    EXPECT_FALSE(Crypto::AesCbcEncryptIso10126("short", kKey, "record"));
    // One byte too many is refused just like a short key; keys are neither cut nor filled up.
    EXPECT_FALSE(Crypto::AesCbcDecryptIso10126(kKey + "x", kKey, cipher));
    EXPECT_TRUE(log.HasError("the key must be 16 bytes, got 5"));
    EXPECT_FALSE(Crypto::AesCbcEncryptIso10126(kKey, "iv", "record"));
    EXPECT_TRUE(log.HasError("the initialisation vector must be 16 bytes, got 2"));
}

TEST(CryptoEcb, ZeroPaddingStaysOnDecrypt)
{
    const Bytes whole = Sequence(32);
    // Whole blocks gain no padding here, unlike in CBC: 32 bytes stay 32.
    const auto wholeCipher = Crypto::AesEcbEncryptZeroPad(kKey, whole);
    ASSERT_TRUE(wholeCipher.has_value());
    EXPECT_EQ(wholeCipher->size(), 32u);
    EXPECT_EQ(Crypto::AesEcbDecryptZeroPad(kKey, *wholeCipher), whole);

    const Bytes twenty = Sequence(20);
    const auto cipher = Crypto::AesEcbEncryptZeroPad(kKey, twenty);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher->size(), 32u);
    // Filler zeros cannot be told from zeros in the data, so decryption returns all 32 bytes. A
    // caller who needs the original 20 has to know that length.
    Bytes expected = twenty;
    expected.resize(32, 0);
    EXPECT_EQ(Crypto::AesEcbDecryptZeroPad(kKey, *cipher), expected);

    EXPECT_EQ(Crypto::AesEcbEncryptZeroPad(kKey, Bytes{}), Bytes{});
}

TEST(CryptoEcb, SameBlockAtTwoPositionsGivesTheSameCipherBlock)
{
    Bytes plain = Sequence(16);
    const Bytes other(16, 0x42);
    plain.insert(plain.end(), other.begin(), other.end());
    plain.insert(plain.end(), plain.begin(), plain.begin() + 16);
    const auto cipher = Crypto::AesEcbEncryptZeroPad("Qm7vWx2rYb9KzLpN", plain);
    ASSERT_TRUE(cipher.has_value());
    // ECB encrypts each block on its own, so the equal first and third blocks match, while the
    // block of 0x42 between them does not.
    EXPECT_TRUE(std::equal(cipher->begin(), cipher->begin() + 16, cipher->begin() + 32));
    EXPECT_FALSE(std::equal(cipher->begin(), cipher->begin() + 16, cipher->begin() + 16));
}

TEST(CryptoEcb, RejectsMisalignedInputAndBadKey)
{
    testing_support::LogCapture log;
    EXPECT_FALSE(Crypto::AesEcbDecryptZeroPad(kKey, Sequence(20)));
    // AES as such also allows keys of 24 bytes, but this function takes only 16.
    EXPECT_FALSE(Crypto::AesEcbEncryptZeroPad(Sequence(24), Sequence(20)));
    EXPECT_EQ(log.ErrorCount(), 2u);
}

TEST(CryptoDigest, Md5HexMatchesKnownDigests)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"你好，世界", "dbefd3ada018615b35588a01e216ae6e"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(Crypto::Md5Hex(text), digest) << text;
}

TEST(CryptoDigest, Sha256HexMatchesKnownDigests)
{
    // The first member is a std::string because the last text, a million letters, is built at run
    // time. The text of 56 letters needs two blocks because 56 bytes, one marker byte and the
    // 8-byte length come to 65, one more than a block holds.
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // Two blocks: the padding spills into a second one.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"The quick brown fox jumps over the lazy dog",
         "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"},
        {"你好，世界", "46932f1e6ea5216e77f58b1908d72ec9322ed129318c6d4bd4450b5eaab9d7e7"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Shortens the failure message, which would otherwise print a million letters.
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(Crypto::Sha256Hex(text), digest) << text.substr(0, 60);

    // Every byte value, NUL included: the digest is of bytes, not of a C string.
    Bytes everyByte(256);
    for (std::size_t i = 0; i < everyByte.size(); ++i)
        everyByte[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Crypto::Sha256Hex(everyByte),
              "40aff2e9d2d8922e47afd4648e6967497158785fbd1da870e7110266bf944880");
}

TEST(CryptoRandom, GivesTheCountAskedAndDiffersBetweenDraws)
{
    const auto first = Crypto::RandomBytes(32);
    const auto second = Crypto::RandomBytes(32);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 32u);
    // Two honest draws of 32 bytes agree with a chance of 1 in 2^256, so equal results mean that
    // the source repeats itself.
    EXPECT_NE(*first, *second);
    // Asking for nothing succeeds with an empty result instead of failing.
    EXPECT_EQ(Crypto::RandomBytes(0), Bytes{});
}

// Interoperability with the openssl command line, which the server side can be assumed to match.
class CryptoOpenSslTool : public testing::Test
{
protected:
    void SetUp() override
    {
        // The shell's exit code tells whether the tool can be run. A skip in SetUp also keeps the
        // test body from running.
        if (std::system("openssl version > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "openssl command line not installed";
    }

    std::string PathOf(const char* name) const { return (m_Dir / name).string(); }

    // Binary mode and an explicit length keep zero bytes and line ends as they are. The stream
    // closes when the function returns, so the data is on file before openssl opens it.
    void Write(const char* name, const Bytes& bytes) const
    {
        std::ofstream out(PathOf(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Stream buffer iterators deliver raw bytes without skipping whitespace. A file that cannot be
    // opened reads as empty.
    Bytes Read(const char* name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Runs `openssl enc` with our key (and the key as IV for CBC).
    void Enc(const std::string& options, const char* in, const char* out) const
    {
        // The tool wants key and vector in hexadecimal. ECB has no vector, so -iv is added only
        // when the options name a cbc cipher.
        const std::string hex = Hex(Crypto::ToBytes(kKey));
        const std::string command = "openssl enc " + options + " -K " + hex +
                                    (options.find("cbc") != std::string::npos ? " -iv " + hex : "") +
                                    " -in '" + PathOf(in) + "' -out '" + PathOf(out) + "' 2>/dev/null";
        // The tool's own messages are discarded, so the command is printed on failure and can be
        // repeated by hand.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // googletest builds a new fixture for each test, so every test has its own folder object
    // behind the fixed names "plain" and "cipher".
    testing_support::TempFolder m_Dir{"crypto-test"};
};

// PKCS#7 fills the padding with its length, while ISO 10126 fixes only the last byte. An unpad
// that trusts the last byte alone reads both: 5 bytes of text get eleven bytes of 11, and the last
// one says how many to drop.
TEST_F(CryptoOpenSslTool, ItsPkcs7CbcOutputDecryptsWithOurUnpad)
{
    for (std::size_t length : {0u, 5u, 16u, 33u})
    {
        const Bytes plain = Sequence(length);
        Write("plain", plain);
        Enc("-aes-128-cbc", "plain", "cipher");
        EXPECT_EQ(Crypto::AesCbcDecryptIso10126(kKey, kKey, Read("cipher")), plain) << length;
    }
}

TEST_F(CryptoOpenSslTool, OurCbcOutputDecryptsWithIt)
{
    for (std::size_t length : {0u, 5u, 16u, 33u})
    {
        const Bytes plain = Sequence(length);
        Write("cipher", *Crypto::AesCbcEncryptIso10126(kKey, kKey, plain));
        // With -nopad the tool hands back the padding as well. Otherwise it would expect PKCS#7
        // and reject the random filler.
        Enc("-d -aes-128-cbc -nopad", "cipher", "plain");
        Bytes padded = Read("plain");
        // Guards the call to back(), which needs at least one byte.
        ASSERT_FALSE(padded.empty());
        const std::size_t padding = padded.back();
        ASSERT_GE(padding, 1u);
        ASSERT_LE(padding, 16u);
        // Length 5 gives 11, 33 gives 15, and the aligned lengths 0 and 16 give a whole block of
        // 16.
        EXPECT_EQ(padding, 16 - length % 16);
        padded.resize(padded.size() - padding);
        EXPECT_EQ(padded, plain) << length;
    }
}

TEST_F(CryptoOpenSslTool, EcbZeroPadMatchesItsNopadCipher)
{
    Bytes padded = Sequence(20);
    // The zeros are added by hand because -nopad accepts only whole blocks. Our side gets the bare
    // 20 bytes and must arrive at the same cipher text.
    padded.resize(32, 0);
    Write("plain", padded);
    Enc("-aes-128-ecb -nopad", "plain", "cipher");
    EXPECT_EQ(Crypto::AesEcbEncryptZeroPad(kKey, Sequence(20)), Read("cipher"));
}

} // namespace
