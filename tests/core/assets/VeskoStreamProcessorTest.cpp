/*
 * Checks a stream processor that enciphers bundles with AES-128 in ECB mode, without padding
 * marks. Writing fills the data with zero bytes up to whole 16-byte blocks, and reading returns
 * those blocks with the filling still there. Results are compared with the plain input and with
 * the openssl command line, so a change of the stored format shows up even if writing and reading
 * still agree with each other. The last tests cover the choice of key and the use of the processor
 * by the content system.
 */
#include "core/assets/VeskoStreamProcessor.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TextAsset.h"
#include "engine/net/Crypto.h"
#include "engine/storage/StoredSettings.h"

#include "core/save/OpensslCommand.h"
#include "support/TempFolder.h"
#include "support/LogCapture.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace
{

using engine::Bytes;
using engine::Crypto;
using save_test::OpensslCommand;

// Makes repeatable test bytes, keeping the low 8 bits of i * 37 + 11: 11, 48, 85 and so on, with
// index 7 giving 270 - 256 = 14. As 37 is odd, no value repeats within 256 bytes, so the blocks of
// a short pattern differ.
Bytes Pattern(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return bytes;
}

TEST(VeskoStreamProcessorTest, ThirtyTwoBytesComeBackAsTheyWere)
{
    VeskoStreamProcessor processor;
    const Bytes plain = Pattern(32);
    const auto stored = processor.CreateWriteStream(plain, "bundle");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 32u);
    EXPECT_NE(*stored, plain);
    // An empty optional never equals the plain bytes, so a failed read fails this check too.
    EXPECT_EQ(processor.CreateReadStream(*stored, "bundle"), plain);
}

// Twenty bytes need two blocks, so 32 - 20 = 12 zero bytes are added. The stored data does not
// carry the plain length; a caller that needs it exactly must keep it elsewhere.
TEST(VeskoStreamProcessorTest, TwentyBytesComeBackFollowedByTwelveZeroBytes)
{
    VeskoStreamProcessor processor;
    const Bytes plain = Pattern(20);
    const auto stored = processor.Encode(plain, "bundle");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 32u);
    Bytes expected = plain;
    expected.resize(32, 0);
    EXPECT_EQ(processor.Decode(*stored, "bundle"), expected);
}

TEST(VeskoStreamProcessorTest, TheSameBlockEnciphersTheSameAtEveryPosition)
{
    VeskoStreamProcessor processor;
    const Bytes block = Pattern(16);
    Bytes plain = block;
    // The middle block is the pattern reversed, so blocks 0 and 2 are equal and block 1 differs.
    // ECB enciphers each block on its own, which makes the stored blocks 0 and 2 equal as well.
    plain.insert(plain.end(), block.rbegin(), block.rend());
    plain.insert(plain.end(), block.begin(), block.end());
    const auto stored = processor.CreateWriteStream(plain, "");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 48u);
    EXPECT_TRUE(std::equal(stored->begin(), stored->begin() + 16, stored->begin() + 32));
    EXPECT_FALSE(std::equal(stored->begin(), stored->begin() + 16, stored->begin() + 16));
}

TEST(VeskoStreamProcessorTest, StoredDataThatIsNotWholeBlocksCannotBeRead)
{
    VeskoStreamProcessor processor;
    testing_support::LogCapture log;
    // Twenty is not a multiple of 16. Writing would fill up such input, but reading refuses it
    // with an error.
    EXPECT_FALSE(processor.CreateReadStream(Pattern(20), "bundle"));
    EXPECT_GE(log.ErrorCount(), 1u);
}

TEST(VeskoStreamProcessorTest, AgreesWithTheOpensslCommandLine)
{
    if (!OpensslCommand::Available()) GTEST_SKIP() << "no openssl command line";
    testing_support::TempFolder dir;
    const Bytes plain = Pattern(32);
    OpensslCommand::Write(dir / "plain.bin", Crypto::ToText(plain));
    // With -nopad openssl adds no block of its own, so the 32 plain bytes give 32 stored bytes on
    // both sides. The key is passed as the hex form of the key text's characters.
    ASSERT_TRUE(OpensslCommand::Run(
        "enc -aes-128-ecb -nopad -K " + OpensslCommand::Hex(VeskoStreamProcessor::DefaultKeyText) + " -in '" +
        (dir / "plain.bin").string() + "' -out '" + (dir / "theirs.bin").string() + "'"));
    VeskoStreamProcessor processor;
    const auto ours = processor.CreateWriteStream(plain, "bundle");
    ASSERT_TRUE(ours);
    EXPECT_EQ(Crypto::ToText(*ours), OpensslCommand::Read(dir / "theirs.bin"));
}

TEST(VeskoStreamProcessorTest, TheKeyIsASettingWithTheBuiltInDefault)
{
    testing_support::TempFolder dir;
    engine::StoredSettings settings;
    ASSERT_TRUE(settings.Open(dir / "settings.db"));
    EXPECT_EQ(VeskoStreamProcessor::KeyFromSettings(settings), "Qm7vWx2rYb9KzLpN");

    ASSERT_TRUE(settings.SetString(VeskoStreamProcessor::KeySettingKey, "Another16CharKey"));
    EXPECT_EQ(VeskoStreamProcessor::KeyFromSettings(settings), "Another16CharKey");

    testing_support::LogCapture log;
    // Five characters cannot serve as a 16-byte key, so the built-in default is used and an error
    // is logged.
    ASSERT_TRUE(settings.SetString(VeskoStreamProcessor::KeySettingKey, "short"));
    EXPECT_EQ(VeskoStreamProcessor::KeyFromSettings(settings), "Qm7vWx2rYb9KzLpN");
    EXPECT_TRUE(log.HasError("VeskoStreamProcessor: the stored key"));

    // Another key makes other bytes, which the default key does not read back.
    VeskoStreamProcessor other("Another16CharKey");
    VeskoStreamProcessor standard;
    const auto stored = other.CreateWriteStream(Pattern(32), "");
    ASSERT_TRUE(stored);
    EXPECT_NE(standard.CreateReadStream(*stored, ""), Pattern(32));
    EXPECT_EQ(other.CreateReadStream(*stored, ""), Pattern(32));
}

TEST(VeskoStreamProcessorTest, AnUnusableKeyFailsEveryCallWithAnError)
{
    testing_support::LogCapture log;
    // This key text has 11 characters. Construction still succeeds; each later call returns an
    // empty optional without logging again.
    VeskoStreamProcessor processor("not sixteen");
    EXPECT_FALSE(processor.CreateWriteStream(Pattern(16), ""));
    EXPECT_FALSE(processor.CreateReadStream(Pattern(16), ""));
    EXPECT_EQ(log.ErrorCount(), 1u) << "said once, when the cipher is made";
    EXPECT_TRUE(log.HasError("the key text must be 16 ASCII characters"));
}

TEST(VeskoStreamProcessorTest, TheContentSystemReadsEncipheredBundlesThroughIt)
{
    testing_support::TempFolder dir;
    auto processor = std::make_shared<VeskoStreamProcessor>();
    // Exactly two blocks long, so no zero bytes are appended and the loaded text can equal this
    // one. A text of another length would come back with trailing zeros.
    const std::string text = "bundle text 32 bytes long, whole";
    ASSERT_EQ(text.size(), 32u);
    OpensslCommand::Write(dir / "secret.bin", Crypto::ToText(*processor->Encode(text, "Secret")));
    OpensslCommand::Write(dir / "catalog.json",
                          R"({"entries":{"Secret":{"file":"secret.bin","type":"Text","bundle":true}}})");
    ASSERT_TRUE(engine::ContentSystem::Initialize(dir.Path()));
    // The processor has to be set before the load, because the catalog marks the entry as a bundle
    // and its file holds enciphered bytes.
    engine::ContentSystem::SetStreamProcessor(processor);
    auto handle = engine::ContentSystem::LoadSync<engine::TextAsset>("Secret");
    // The processor and the content system are global, so both are reset before the assertions: a
    // failing ASSERT returns at once and would leave them set for the next test. The handle keeps
    // its result past the shutdown.
    engine::ContentSystem::SetStreamProcessor(nullptr);
    engine::ContentSystem::Shutdown();
    ASSERT_TRUE(handle.Succeeded());
    EXPECT_EQ(handle.Result()->Text(), text);
}

} // namespace
