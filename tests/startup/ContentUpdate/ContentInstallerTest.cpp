/*
 * Tests the parts beneath the update manager without a running host: reading and refusing
 * catalogs, encoding request paths, and installing files. The installer tests work on real folders
 * under the app's data directory. Files are staged first, the new content is built in
 * ContentCache.new, and ContentCache.old holds the former content during the swap, so the tests
 * set up or look for these folders to see what an interrupted or refused install leaves.
 */
#include "startup/ContentUpdate/ContentInstaller.h"

#include "startup/ContentUpdate/ContentHost.h"
#include "startup/ContentUpdate/RemoteCatalog.h"
#include "ContentHostServer.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;

// A safe path has segments parted by single forward slashes, none of them empty, "." or "..", and
// holds no backslash or line break. Spaces are allowed. "a/../../x" is refused even though it
// starts with a harmless segment.
TEST(RemoteCatalogTest, SafePathsAreRelativeAndPlain)
{
    struct Case
    {
        const char* path;
        bool safe;
    };
    for (const Case& c :
         {Case{"a.txt", true}, Case{"CN/CN Atlas.mat", true}, Case{"deep/er/x.json", true}, Case{"", false},
          Case{"/etc/passwd", false}, Case{"../x", false}, Case{"a/../../x", false}, Case{"a//b", false},
          Case{"./a", false}, Case{"a/", false}, Case{"a\\b", false}, Case{"a\nb", false}})
        EXPECT_EQ(RemoteCatalog::IsSafeRelativePath(c.path), c.safe) << c.path;
}

TEST(RemoteCatalogTest, ReadsEntriesInOrderWithTheirDigests)
{
    const std::string text = update_test::HostCatalogJson({{"z", "z.txt", "zz"}, {"a", "a.txt", "a"}});
    const auto catalog = RemoteCatalog::Parse(text, "test");
    ASSERT_NE(catalog, nullptr);
    // z comes before a, as in the list: keys are not sorted. Grouped downloads rely on this order.
    EXPECT_EQ(catalog->Keys(), (std::vector<std::string>{"z", "a"}));
    ASSERT_NE(catalog->Find("z"), nullptr);
    EXPECT_EQ(catalog->Find("z")->size, 2u);
    EXPECT_TRUE(catalog->Find("z")->hash.Matches("zz"));
    EXPECT_EQ(catalog->Find("q"), nullptr);
}

TEST(RemoteCatalogTest, AcceptsMd5AndTheKnownConverterOnly)
{
    testing_support::LogCapture log;
    const std::string md5 = R"({"entries": {"s": {"file": "s.bin", "type": "Json", "bundle": true,
        "converter": "VeskoStreamProcessor", "size": 2, "md5": "C4CA4238A0B923820DCC509A6F75849B"}}})";
    const auto catalog = RemoteCatalog::Parse(md5, "md5");
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->Converter(), "VeskoStreamProcessor");
    // The digest is given in capitals and still matches, so case does not matter. Matches looks at
    // the bytes alone: the entry says size 2, and the one byte "1" passes.
    EXPECT_TRUE(catalog->Find("s")->hash.Matches("1"));

    // Two entries name one file with different digests; a single file could not satisfy both.
    const std::string twoFiles = R"({"entries": {
        "a": {"file": "x.txt", "type": "Text", "size": 1, "md5": "c4ca4238a0b923820dcc509a6f75849b"},
        "b": {"file": "x.txt", "type": "Text", "size": 1, "md5": "c81e728d9d4c2f636f067f89cc14862c"}}})";
    EXPECT_EQ(RemoteCatalog::Parse(twoFiles, "shared"), nullptr);
    EXPECT_TRUE(log.HasError("shares the file 'x.txt'"));
    // Valid JSON that is not an object, and text that breaks off, both give null and do not throw.
    EXPECT_EQ(RemoteCatalog::Parse("[1, 2]", "array"), nullptr);
    EXPECT_EQ(RemoteCatalog::Parse("{", "broken"), nullptr);
}

TEST(ContentHostTest, EncodesEachPathSegment)
{
    // Slashes between segments stay, while a space becomes %20 and not a plus sign.
    EXPECT_EQ(ContentHost::EncodePath("CN/CN Atlas.mat"), "CN/CN%20Atlas.mat");
    EXPECT_EQ(ContentHost::EncodePath("a+b?c#d"), "a%2Bb%3Fc%23d");
    // One character, but three UTF-8 bytes, each escaped on its own.
    EXPECT_EQ(ContentHost::EncodePath("文"), "%E6%96%87");
    testing_support::LogCapture log;
    EXPECT_FALSE(ContentHost("ftp://host/x").IsValid());
    EXPECT_TRUE(ContentHost("http://127.0.0.1:1/content/").IsValid());
    // The slash at the end is dropped, so adding "/" and a path does not give two in a row.
    EXPECT_EQ(ContentHost("http://127.0.0.1:1/content/").BaseUrl(), "http://127.0.0.1:1/content");
}

class ContentInstallerTest : public ::testing::Test
{
protected:
    static void Write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, so tests that care about existence ask for it
    // separately.
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testing_support::HeadlessApp m_App;
    fs::path Data() const { return m_App.DataDir(); }
};

// The setup is a swap cut off after the old content was moved away and before the new took its
// place, so there is no ContentCache. Recover has to bring the old content back and discard the
// new folder, which may be incomplete.
TEST_F(ContentInstallerTest, RecoverPutsBackContentMovedAsideByACutOffSwap)
{
    Write(Data() / "ContentCache.old/catalog.json", "old catalog");
    Write(Data() / "ContentCache.new/catalog.json", "half built");
    ContentInstaller installer(Data());
    installer.Recover();
    EXPECT_EQ(Read(Data() / "ContentCache/catalog.json"), "old catalog");
    EXPECT_FALSE(fs::exists(Data() / "ContentCache.new"));
    EXPECT_FALSE(fs::exists(Data() / "ContentCache.old"));
    EXPECT_EQ(ContentInstaller::ActiveRoot(Data(), "/shipped"), Data() / "ContentCache");
}

TEST_F(ContentInstallerTest, InstallRefusesAMissingFileAndKeepsWhatIsInstalled)
{
    testing_support::LogCapture log;
    Write(Data() / "ContentCache/catalog.json", "installed");
    // a needs its five bytes from somewhere; e is empty and can be created without a download.
    const auto catalog = RemoteCatalog::Parse(
        update_test::HostCatalogJson({{"a", "a.txt", "alpha"}, {"e", "e.txt", ""}}), "t");
    ASSERT_NE(catalog, nullptr);
    ContentInstaller installer(Data());
    // The folder "nowhere" does not exist, so there is nothing to copy from and a.txt is missing.
    // The refusal must come before the installed content is touched.
    EXPECT_FALSE(installer.Install(*catalog, Data() / "nowhere", "digest"));
    EXPECT_TRUE(log.HasError("'a.txt' of 'a' is neither downloaded nor installed"));
    EXPECT_EQ(Read(Data() / "ContentCache/catalog.json"), "installed");
    EXPECT_FALSE(fs::exists(Data() / "ContentCache.new"));

    // Staged, it installs; the empty file needs no download.
    ASSERT_TRUE(installer.Stage(catalog->Entries()[0], "alpha"));
    ASSERT_TRUE(installer.Install(*catalog, Data() / "nowhere", "digest"));
    EXPECT_EQ(Read(Data() / "ContentCache/a.txt"), "alpha");
    EXPECT_TRUE(fs::exists(Data() / "ContentCache/e.txt"));
    // The digest passed to Install is written beside the catalog as given.
    EXPECT_EQ(Read(Data() / "ContentCache/catalog.hash"), "digest");
    EXPECT_FALSE(fs::exists(installer.StagingRoot()));
}

TEST_F(ContentInstallerTest, AFileWithTheWrongDigestDoesNotCount)
{
    const auto catalog = RemoteCatalog::Parse(update_test::HostCatalogJson({{"a", "a.txt", "alpha"}}), "t");
    ASSERT_NE(catalog, nullptr);
    // Same length as "alpha" and different in the last letter, so the size alone would accept it.
    Write(Data() / "root/a.txt", "alphA");
    ContentInstaller installer(Data());
    EXPECT_FALSE(installer.HasFile(Data() / "root", catalog->Entries()[0]));
    Write(Data() / "root/a.txt", "alpha");
    // A new installer is asked, so nothing the first one may have remembered about the file plays
    // a part.
    EXPECT_TRUE(ContentInstaller(Data()).HasFile(Data() / "root", catalog->Entries()[0]));
}

} // namespace
