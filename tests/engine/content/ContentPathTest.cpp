/*
 * Checks which files the content system agrees to read for an address, first through ContentSystem
 * and then through ContentRoot directly. A path is judged by where it finally leads, so links and
 * ".." are followed before it is accepted, and a refusal gives no result but logs an error naming
 * the address and the reason. Tests use either the checked-in "basic" fixture or a temporary
 * folder, whose catalog must be written before Initialize. The bundle tests also install a stream
 * processor, which is shared state and has to be cleared again after the load.
 */
#include "ContentTestSupport.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/IStreamProcessor.h"
#include "engine/content/JsonAsset.h"
#include "engine/content/TextAsset.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using content_test::FixtureRoot;
using content_test::TempContent;
using engine::ContentStatus;
using engine::ContentSystem;
using engine::TextAsset;

// ContentSystem is used through static calls, so the root and processor set by one test would
// carry into the next without the base's TearDown.
class ContentPathTest : public content_test::ContentSystemTestBase
{
};

// Loads the address asynchronously and expects a logged failure that names it.
void ExpectRefused(const std::string& address, const std::string& why)
{
    SCOPED_TRACE(address);
    // A fresh capture for each call keeps an error logged for an earlier address from satisfying
    // the checks below.
    testing_support::LogCapture log;
    auto handle = ContentSystem::LoadAsync<TextAsset>(address);
    // A single Pump must finish the load, since a failed handle also has to become done.
    ContentSystem::Pump();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), ContentStatus::Failed);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_TRUE(log.HasError("address '" + address + "'")) << "errors: " << log.ErrorCount();
    EXPECT_TRUE(log.HasError(why));
    // The handle is still in scope here, so this shows that a failed load holds no reference even
    // while its handle lives.
    EXPECT_EQ(ContentSystem::ReferenceCount(address), 0);
}

TEST_F(ContentPathTest, EntriesPointingOutsideTheContentFolderFail)
{
    ASSERT_TRUE(ContentSystem::Initialize(FixtureRoot("basic")));
    // ../outside.txt exists, so these fail for where they point, not for being absent.
    ASSERT_TRUE(std::filesystem::exists(FixtureRoot("outside.txt")));
    // Each kind of refusal has its own wording, so matching the text proves which rule stopped the
    // load and not merely that it failed.
    ExpectRefused("Escape", "is outside the content folder");
    ExpectRefused("EscapeDeep", "is outside the content folder");
    ExpectRefused("Absolute", "is an absolute path");
    ExpectRefused("Missing", "does not exist");
    ExpectRefused("Folder", "is not a regular file");
}

TEST_F(ContentPathTest, SymlinkLeavingTheFolderFailsOneStayingInsideLoads)
{
    TempContent content;
    TempContent::Write(content.Outside() / "secret.txt", "outside");
    content.WriteFile("text/real.txt", "inside");
    // WriteFile makes parent folders for files, but the links are created directly and need their
    // folder to exist first.
    std::filesystem::create_directories(content.Root() / "links");
    std::filesystem::create_symlink(content.Outside() / "secret.txt", content.Root() / "links/out.txt");
    // Here the link is a folder in the middle of the path: "links/outdir/secret.txt" has no link
    // as its last part, yet it ends in the outside folder.
    std::filesystem::create_directory_symlink(content.Outside(), content.Root() / "links/outdir");
    std::filesystem::create_symlink(content.Root() / "text/real.txt", content.Root() / "links/in.txt");
    content.WriteCatalog(R"("LinkOut": { "file": "links/out.txt", "type": "Text" },
                            "LinkDir": { "file": "links/outdir/secret.txt", "type": "Text" },
                            "LinkIn": { "file": "links/in.txt", "type": "Text" })");
    ASSERT_TRUE(ContentSystem::Initialize(content.Root()));

    ExpectRefused("LinkOut", "is outside the content folder");
    ExpectRefused("LinkDir", "is outside the content folder");
    // This link leads to text/real.txt under the root, so being a link is no ground for refusal;
    // only the destination counts.
    auto inside = ContentSystem::LoadSync<TextAsset>("LinkIn");
    ASSERT_TRUE(inside.Succeeded());
    EXPECT_EQ(inside.Result()->Text(), "inside");
}

TEST_F(ContentPathTest, ContentRootGivenThroughASymlinkStillContainsItsFiles)
{
    TempContent content;
    content.WriteFile("a.txt", "A");
    content.WriteCatalog(R"("A": { "file": "./a.txt", "type": "Text" })");
    // The link sits beside the root, so the path given to Initialize and the real path of a.txt
    // share no content folder. Comparing outside/root-link with content/a.txt as text would refuse
    // the file; the root itself has to be resolved first.
    const auto link = content.Outside() / "root-link";
    std::filesystem::create_directory_symlink(content.Root(), link);
    ASSERT_TRUE(ContentSystem::Initialize(link));
    auto handle = ContentSystem::LoadSync<TextAsset>("A");
    ASSERT_TRUE(handle.Succeeded());
    EXPECT_EQ(handle.Result()->Text(), "A");
}

TEST_F(ContentPathTest, ReadFileAppliesTheSameRule)
{
    ASSERT_TRUE(ContentSystem::Initialize(FixtureRoot("basic")));
    testing_support::LogCapture log;
    // The second argument is the address that the error message reports; the path comes from the
    // caller and not from a catalog entry.
    EXPECT_TRUE(ContentSystem::ReadFile("Jsons/Config.json", "Atlas1").has_value());
    EXPECT_FALSE(ContentSystem::ReadFile("../outside.txt", "Atlas1").has_value());
    EXPECT_TRUE(log.HasError("address 'Atlas1' file '../outside.txt' is outside the content folder"));
    // ResolveFile refuses by returning no value, so a caller has to check it before using the
    // path.
    EXPECT_FALSE(ContentSystem::ResolveFile("/etc/passwd", "Atlas1").has_value());
}

TEST_F(ContentPathTest, FailuresAreNotCachedSoALaterLoadTriesAgain)
{
    TempContent content;
    content.WriteCatalog(R"("Late": { "file": "late.txt", "type": "Text" })");
    ASSERT_TRUE(ContentSystem::Initialize(content.Root()));
    {
        // The capture is limited to the load that is expected to fail.
        testing_support::LogCapture log;
        EXPECT_FALSE(ContentSystem::LoadSync<TextAsset>("Late").Succeeded());
    }
    // The file appears without another Initialize, so the second load succeeds only if the first
    // failure was not kept as the answer for "Late".
    content.WriteFile("late.txt", "arrived");
    auto handle = ContentSystem::LoadSync<TextAsset>("Late");
    ASSERT_TRUE(handle.Succeeded());
    EXPECT_EQ(handle.Result()->Text(), "arrived");
}

// Stand-in cipher: XOR with one byte; refuses data that starts with 0xFF.
class XorProcessor final : public engine::IStreamProcessor
{
public:
    // XOR with the same byte undoes itself, so one Flip serves both directions: 'h' is 0x68,
    // becomes 0x32, and 0x32 becomes 0x68 again.
    std::optional<engine::Bytes> Encode(engine::ByteView plain, std::string_view) override
    {
        return Flip(plain);
    }
    std::optional<engine::Bytes> Decode(engine::ByteView stored, std::string_view id) override
    {
        // The id is recorded before the refusal check, so it is set even when decoding fails. It
        // is copied because a string_view does not own its characters.
        lastId = std::string(id);
        // The empty check must come first, as there is no byte 0 to read otherwise. Empty input is
        // not refused; it decodes to empty bytes, while nullopt means failure.
        if (!stored.Empty() && stored.Data()[0] == 0xFF) return std::nullopt;
        return Flip(stored);
    }
    std::string lastId;

private:
    static engine::Bytes Flip(engine::ByteView bytes)
    {
        // The view does not own its bytes, so the flip works on a copy and leaves the input as it
        // was.
        engine::Bytes out(bytes.Data(), bytes.Data() + bytes.Size());
        for (auto& b : out)
            b ^= 0x5A;
        return out;
    }
};

TEST_F(ContentPathTest, BundlesAreReadThroughTheStreamProcessor)
{
    ASSERT_TRUE(ContentSystem::Initialize(FixtureRoot("basic")));
    {
        testing_support::LogCapture log;
        // Clearing the processor explicitly makes this half independent of whatever was set
        // before.
        ContentSystem::SetStreamProcessor(nullptr);
        EXPECT_FALSE(ContentSystem::LoadSync<TextAsset>("Secret").Succeeded());
        EXPECT_TRUE(log.HasError("'Secret' is an enciphered bundle and no stream processor is set"));
    }
    // The test keeps its own shared pointer so that lastId can still be read after the processor
    // is cleared.
    auto processor = std::make_shared<XorProcessor>();
    ContentSystem::SetStreamProcessor(processor);
    auto handle = ContentSystem::LoadSync<TextAsset>("Secret");
    // Cleared before the ASSERT, which returns from the test when it fails and would skip any
    // clean-up placed after it.
    ContentSystem::SetStreamProcessor(nullptr);
    ASSERT_TRUE(handle.Succeeded());
    EXPECT_EQ(handle.Result()->Text(), "hidden text");
    EXPECT_EQ(processor->lastId, "Secret");
}

// An enciphered bundle is not made ahead: its load deciphers it, on this thread, as always.
TEST_F(ContentPathTest, ABundleAskedAheadIsDecipheredByItsLoad)
{
    ASSERT_TRUE(ContentSystem::Initialize(FixtureRoot("basic")));
    const auto ahead = ContentSystem::LoadAhead<TextAsset>("Secret");
    // No processor is set yet and no load has run, so the handle must still be pending.
    EXPECT_FALSE(ahead.IsDone());
    auto processor = std::make_shared<XorProcessor>();
    // Setting the processor after LoadAhead is early enough, because the bytes are deciphered only
    // when LoadSync runs.
    ContentSystem::SetStreamProcessor(processor);
    const auto handle = ContentSystem::LoadSync<TextAsset>("Secret");
    ContentSystem::SetStreamProcessor(nullptr);
    ASSERT_TRUE(handle.Succeeded());
    EXPECT_EQ(handle.Result()->Text(), "hidden text");
    EXPECT_EQ(processor->lastId, "Secret");
    // The early handle is kept across the whole load and given back only here, so the two requests
    // for "Secret" overlap.
    ahead.Release();
}

TEST_F(ContentPathTest, BundleTheProcessorCannotDecodeFails)
{
    TempContent content;
    // The leading 0xFF is the byte XorProcessor refuses, so the file is found and read but Decode
    // returns nullopt.
    content.WriteFile("bad.bin", "\xFF\x01\x02");
    content.WriteCatalog(R"("Bad": { "file": "bad.bin", "type": "Text", "bundle": true })");
    ASSERT_TRUE(ContentSystem::Initialize(content.Root()));
    ContentSystem::SetStreamProcessor(std::make_shared<XorProcessor>());
    testing_support::LogCapture log;
    EXPECT_FALSE(ContentSystem::LoadSync<TextAsset>("Bad").Succeeded());
    ContentSystem::SetStreamProcessor(nullptr);
    EXPECT_TRUE(log.HasError("'Bad' could not be deciphered"));
}

} // namespace

namespace
{

// The root's listing answers plain paths; everything else gets the same answer as before.
TEST(ContentRootTest, ListedPathsResolveAsTheFileSystemDoes)
{
    content_test::TempContent content;
    content.WriteFile("a.txt", "A");
    content.WriteFile("text/deep/b.txt", "B");
    std::filesystem::create_symlink(content.Root() / "text/deep/b.txt", content.Root() / "link.txt");
    engine::ContentRoot root;
    ASSERT_TRUE(root.Set(content.Root()));
    // Resolve returns real paths, so the expected ones need the canonical root; they would differ
    // if the temporary folder were itself reached through a link.
    const auto folder = std::filesystem::canonical(content.Root());
    testing_support::LogCapture log;
    EXPECT_EQ(root.Resolve("a.txt", "A"), folder / "a.txt");
    EXPECT_EQ(root.Resolve("./a.txt", "A"), folder / "a.txt");
    EXPECT_EQ(root.Resolve("text//deep/./b.txt", "B"), folder / "text/deep/b.txt");
    // The ".." cancels "deep", which is a real folder, so the path is the same file as
    // text/deep/b.txt.
    EXPECT_EQ(root.Resolve("text/deep/../deep/b.txt", "B"), folder / "text/deep/b.txt");
    // A link yields the path of its target, not its own path.
    EXPECT_EQ(root.Resolve("link.txt", "Link"), folder / "text/deep/b.txt");
    EXPECT_EQ(log.ErrorCount(), 0u);
    // The size is an upper limit: asking for 16 bytes of a one-byte file gives that one byte and
    // no error.
    EXPECT_EQ(root.ReadHead("a.txt", 16, "A"), engine::Bytes{'A'});
}

TEST(ContentRootTest, PathsTheListingCannotAnswerAreStillRefused)
{
    content_test::TempContent content;
    content.WriteFile("a.txt", "inside");
    content.WriteFile("text/b.txt", "B");
    // "sub/../a.txt" reads as "a.txt", but through the link it is the a.txt outside.
    content_test::TempContent::Write(content.Outside() / "deep/x.txt", "x");
    content_test::TempContent::Write(content.Outside() / "a.txt", "outside");
    // "sub" leads to outside/deep, so "sub/.." is the outside folder. Cancelling the two as text
    // would wrongly find the a.txt inside, which is why both files exist.
    std::filesystem::create_directory_symlink(content.Outside() / "deep", content.Root() / "sub");
    engine::ContentRoot root;
    ASSERT_TRUE(root.Set(content.Root()));
    struct Case
    {
        const char* file;
        const char* why;
    };
    // The outside paths name a file that exists. For example "text/../../outside/a.txt" goes from
    // content/text up to content, up to the temporary folder, then down into outside.
    const Case cases[] = {
        {"sub/../a.txt", "is outside the content folder"},
        {"sub/x.txt", "is outside the content folder"},
        {"../outside/a.txt", "is outside the content folder"},
        {"text/../../outside/a.txt", "is outside the content folder"},
        {"missing.txt", "does not exist"},
        {"text/missing.txt", "does not exist"},
        {"text", "is not a regular file"},
        {"text/", "is not a regular file"},
        {"/etc/passwd", "is an absolute path"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        testing_support::LogCapture log;
        EXPECT_FALSE(root.Resolve(c.file, "Probe").has_value());
        EXPECT_FALSE(root.ReadHead(c.file, 4, "Probe").has_value());
        EXPECT_TRUE(log.HasError("address 'Probe' file '" + std::string(c.file) + "' " + c.why));
    }
}

TEST(ContentRootTest, FilesAddedAfterTheListingAreFound)
{
    content_test::TempContent content;
    engine::ContentRoot root;
    ASSERT_TRUE(root.Set(content.Root()));
    // The root was empty when Set ran, so neither the file nor its folder "late" can be in the
    // listing, and Read has to look on disk.
    content.WriteFile("late/c.txt", "C");
    EXPECT_EQ(root.Read("late/c.txt", "Late"), engine::Bytes{'C'});
}

} // namespace
