/*
 * Round-trips texts through AESEncrypt and AESDecrypt, checks the shape of the cipher text and the
 * empty answer for refused input, then trades cipher texts with the openssl command line in both
 * directions. The tests share one 16-byte Key, which openssl is given as both key and
 * initialisation vector. Tests that provoke errors hold a LogCapture, and two of the expected
 * messages are checked through it.
 */
#include "core/save/AES.h"

#include "engine/net/Crypto.h"

#include "OpensslCommand.h"
#include "support/TempFolder.h"
#include "support/LogCapture.h"

#include <string>

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::AES;
using save_test::OpensslCommand;

// The backend key has this form: four lower-case letters, a colon and eleven digits.
const std::string Key = "abcd:12345678901";

TEST(AESTest, DecryptingAnEncryptionGivesTheTextBack)
{
    // The lengths 15, 16 and 17 sit on either side of a block edge, where a padding mistake would
    // show.
    for (const std::string& text :
         {std::string(), std::string("a"), std::string(15, 'x'), std::string(16, 'y'), std::string(17, 'z'),
          std::string(R"({"url":"getUserInfo","guid":"ab12","netType":3})"),
          std::string("勇者の剣 ⚔ \"q\" \\ \n"), std::string(10000, 'r')})
    {
        const std::string cipher = AES::AESEncrypt(text, Key);
        ASSERT_FALSE(cipher.empty());
        EXPECT_EQ(cipher.size() % 4, 0u);
        const auto bytes = engine::Crypto::Base64Decode(cipher);
        ASSERT_TRUE(bytes);
        // The division rounds down before the 1 is added: 15 bytes give 16, but 16 bytes give 32,
        // because a text that fills its blocks still gets a whole block of padding.
        EXPECT_EQ(bytes->size(), (text.size() / 16 + 1) * 16) << "ISO 10126 adds 1 to 16 bytes";
        EXPECT_EQ(AES::AESDecrypt(cipher, Key), text);
    }
}

TEST(AESTest, TwoEncryptionsOfOneTextDifferAndBothDecrypt)
{
    const std::string text = R"({"imei":"dev-1"})";
    const std::string first = AES::AESEncrypt(text, Key);
    const std::string second = AES::AESEncrypt(text, Key);
    EXPECT_NE(first, second) << "the padding bytes are random";
    // The padded length depends on the text length alone: these 16 bytes become 32, whatever the
    // random bytes are.
    EXPECT_EQ(first.size(), second.size());
    EXPECT_EQ(AES::AESDecrypt(first, Key), text);
    EXPECT_EQ(AES::AESDecrypt(second, Key), text);
}

TEST(AESTest, InputThatIsNotACipherTextGivesTheEmptyText)
{
    testing_support::LogCapture log;
    EXPECT_EQ(AES::AESDecrypt("not base64 at all!", Key), "");
    EXPECT_EQ(AES::AESDecrypt("QUJD", Key), "") << "three bytes: not whole blocks";
    // Valid Base64 this time, but 20 bytes are one block and 4 bytes over.
    EXPECT_EQ(AES::AESDecrypt(engine::Crypto::Base64Encode(std::string(20, 'q')), Key), "");
    EXPECT_EQ(AES::AESDecrypt("", Key), "");
    const std::string cipher = AES::AESEncrypt("text", Key);
    // Only inequality is required, so an empty answer and garbled text both pass.
    EXPECT_NE(AES::AESDecrypt(cipher, "zzzz:99999999999"), "text") << "another key does not read it";
}

TEST(AESTest, AKeyThatIsNot16BytesIsRefused)
{
    testing_support::LogCapture log;
    EXPECT_EQ(AES::AESEncrypt("text", "short"), "");
    // The inner call uses the good key, so a valid cipher text arrives and only the decrypting key
    // can be the cause of the refusal.
    EXPECT_EQ(AES::AESDecrypt(AES::AESEncrypt("text", Key), "short"), "");
    EXPECT_TRUE(log.HasError("AES.AESEncrypt: the key text must be 16 bytes, got 5"));
    EXPECT_TRUE(log.HasError("AES.AESDecrypt"));
}

TEST(AESTest, AgreesWithTheOpensslCommandLine)
{
    if (!OpensslCommand::Available()) GTEST_SKIP() << "no openssl command line";
    testing_support::TempFolder dir;
    const std::string hex = "-K " + OpensslCommand::Hex(Key) + " -iv " + OpensslCommand::Hex(Key);
    const std::string text = R"({"Value":7,"Text":"勇者 \"x\""})";

    // openssl pads with PKCS#7, which is one of the paddings ISO 10126 allows.
    OpensslCommand::Write(dir / "plain.txt", text);
    ASSERT_TRUE(OpensslCommand::Run("enc -aes-128-cbc " + hex + " -base64 -A -in '" +
                                    (dir / "plain.txt").string() + "' -out '" +
                                    (dir / "theirs.txt").string() + "'"));
    std::string theirs = OpensslCommand::Read(dir / "theirs.txt");
    // Line ends are stripped so that AESDecrypt gets nothing but Base64 characters.
    while (!theirs.empty() && (theirs.back() == '\n' || theirs.back() == '\r'))
        theirs.pop_back();
    EXPECT_EQ(AES::AESDecrypt(theirs, Key), text);

    // Ours, read by openssl without padding checks: the text, then random bytes ending in the count.
    OpensslCommand::Write(dir / "ours.txt", AES::AESEncrypt(text, Key));
    ASSERT_TRUE(OpensslCommand::Run("enc -d -aes-128-cbc " + hex + " -nopad -base64 -A -in '" +
                                    (dir / "ours.txt").string() + "' -out '" + (dir / "ours.bin").string() +
                                    "'"));
    const std::string plain = OpensslCommand::Read(dir / "ours.bin");
    ASSERT_EQ(plain.size() % 16, 0u);
    // Strictly greater, since even the shortest padding adds one byte.
    ASSERT_GT(plain.size(), text.size());
    const auto padding = static_cast<unsigned char>(plain.back());
    // The text is 33 bytes long and is padded to 48, so the last byte must be 15 and 48 - 15 gives
    // 33 again.
    EXPECT_EQ(plain.size() - padding, text.size());
    EXPECT_EQ(plain.substr(0, text.size()), text);
}

} // namespace
