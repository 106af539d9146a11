/*
 * Checks the on-disk cache for downloaded content, using a temporary data folder for each test. A
 * download is first staged, after its size and digest match the catalog; Install then builds a
 * complete new folder from staged and already present files and swaps it in for the old one.
 * Recover repairs a swap that was cut off, judging by which of the folders ContentCache,
 * ContentCache.new and ContentCache.old exist. The tests write and read these folders directly, so
 * their names and layout are part of what is checked.
 */
#include "engine/content/ContentCache.h"

#include "engine/net/Crypto.h"
#include "support/TempFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using engine::ContentCache;
using engine::ContentCacheFile;
using engine::ContentHash;

// Describes a file as the catalog would, with size and digest both taken from the given bytes. A
// test gets a mismatch by staging or writing different bytes under this description.
ContentCacheFile Sha256File(const std::string& address, const std::string& file, const std::string& bytes)
{
    return {address, file, bytes.size(),
            ContentHash(ContentHash::Kind::Sha256, engine::Crypto::Sha256Hex(bytes))};
}

class ContentCacheTest : public ::testing::Test
{
protected:
    // Binary mode keeps the byte count equal to the text's length on every platform, which the
    // size checks need. The stream is a temporary, so the file is flushed and closed when the
    // statement ends.
    static void Write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& file) { return ContentCache::ReadWhole(file); }

    fs::path Data() const { return m_Data.Path(); }
    fs::path Cache() const { return Data() / "ContentCache"; }
    fs::path Staging() const { return Data() / "ContentStaging"; }

    testing_support::TempFolder m_Data{"content-cache"};
};

TEST_F(ContentCacheTest, FoldersLieInTheDataFolder)
{
    ContentCache cache(Data());
    EXPECT_EQ(cache.CacheRoot(), Cache());
    EXPECT_EQ(cache.StagingRoot(), Staging());
    EXPECT_EQ(ContentCache::ActiveRoot(Data(), "/shipped", "catalog.json"), fs::path("/shipped"));
    Write(Cache() / "catalog.json", "installed");
    // Once the cache holds a catalog of that name, it takes the place of the shipped folder;
    // before that the shipped one is returned.
    EXPECT_EQ(ContentCache::ActiveRoot(Data(), "/shipped", "catalog.json"), Cache());
}

// Runs a table of downloads, two accepted and four refused, and looks at the staging folder after
// each. The cases share that folder, so every case needs a file name of its own; otherwise a file
// staged earlier would break the check that a refused one is not written.
TEST_F(ContentCacheTest, StagesOnlyADownloadWithTheCatalogsSizeAndDigest)
{
    struct Case
    {
        const char* name;
        ContentCacheFile file;
        std::string bytes;
        const char* refusal; // nullptr: staged
    };
    // Serves both the accepted "gamma" and the refused "gammA", which has the same 5 bytes of
    // length and so can fail on the digest alone.
    const std::string md5 = engine::Crypto::Md5Hex("gamma");
    const Case cases[] = {
        {"sha256", Sha256File("a", "a.txt", "alpha"), "alpha", nullptr},
        {"md5, deeper", {"c", "texts/c.txt", 5, ContentHash(ContentHash::Kind::Md5, md5)}, "gamma", nullptr},
        {"short", Sha256File("b", "b.txt", "beta!"), "beta", "it has 4 bytes, the catalog says 5"},
        {"same size, other bytes", Sha256File("d", "d.txt", "delta"), "delts",
         "its sha256 digest is not the catalog's"},
        {"md5 mismatch",
         {"e", "e.txt", 5, ContentHash(ContentHash::Kind::Md5, md5)},
         "gammA",
         "its md5 digest is not the catalog's"},
        {"no digest at all", {"f", "f.txt", 0, ContentHash()}, "", "its sha256 digest is not the catalog's"},
    };
    for (const Case& c : cases)
    {
        ContentCache cache(Data());
        const engine::ContentStageResult result = cache.Stage(c.file, c.bytes);
        if (c.refusal == nullptr)
        {
            EXPECT_TRUE(result) << c.name << ": " << result.Error;
            EXPECT_EQ(Read(Staging() / c.file.file), c.bytes) << c.name;
            // Staging and lookup have to agree: what was just staged is found again under the
            // staging root.
            EXPECT_TRUE(cache.HasFile(Staging(), c.file)) << c.name;
            // No file under the temporary ".part" name may be left beside the finished one.
            EXPECT_FALSE(fs::exists(Staging() / (c.file.file + ".part"))) << c.name;
        }
        else
        {
            EXPECT_FALSE(result) << c.name;
            // The exact reason is compared. In the "short" case size and digest are both wrong,
            // yet the message speaks of the size, so the size is checked first. A description
            // without a digest is refused even when the size fits.
            EXPECT_EQ(result.Error, c.refusal) << c.name;
            EXPECT_FALSE(fs::exists(Staging() / c.file.file))
                << c.name << ": a refused download is not written";
        }
    }
}

TEST_F(ContentCacheTest, AStagingFileErrorIsARefusal)
{
    testing_support::LogCapture log;
    // A file where the staging folder should be: nothing can be written under it.
    Write(Staging(), "in the way");
    ContentCache cache(Data());
    const engine::ContentStageResult result = cache.Stage(Sha256File("a", "a.txt", "alpha"), "alpha");
    EXPECT_FALSE(result);
    // The caller gets a general reason, while the log holds the detail about the folder.
    EXPECT_EQ(result.Error, "it cannot be staged");
    EXPECT_TRUE(log.HasError("ContentCache: cannot make the folder"));
}

TEST_F(ContentCacheTest, AFileWithTheWrongDigestDoesNotCount)
{
    const ContentCacheFile file = Sha256File("a", "a.txt", "alpha");
    // Same length as "alpha", so the size cannot give the file away and the digest has to be
    // computed.
    Write(Data() / "root/a.txt", "alphA");
    ContentCache cache(Data());
    EXPECT_FALSE(cache.HasFile(Data() / "root", file));
    // A missing folder and an empty root path are plain "no" answers, not errors.
    EXPECT_FALSE(cache.HasFile(Data() / "elsewhere", file));
    EXPECT_FALSE(cache.HasFile({}, file));
    // The remembered digest is dropped once the file changes (same size, later time).
    const fs::file_time_type written = fs::last_write_time(Data() / "root/a.txt");
    Write(Data() / "root/a.txt", "alpha");
    // Set by hand, because two quick writes may get the same time stamp. With the size also
    // unchanged at 5 bytes, the cache would then have no sign that its remembered digest is out of
    // date.
    fs::last_write_time(Data() / "root/a.txt", written + std::chrono::seconds(5));
    EXPECT_TRUE(cache.HasFile(Data() / "root", file));
    // A new cache object remembers nothing and must reach the same answer from the file itself.
    EXPECT_TRUE(ContentCache(Data()).HasFile(Data() / "root", file));
}

TEST_F(ContentCacheTest, InstallRefusesAMissingFileAndKeepsWhatIsInstalled)
{
    testing_support::LogCapture log;
    Write(Cache() / "catalog.json", "installed");
    // The first file has content and must come from somewhere; the second is the empty one.
    const std::vector<ContentCacheFile> files = {Sha256File("a", "a.txt", "alpha"),
                                                 Sha256File("e", "e.txt", "")};
    // The catalog's own files are handed over as name and text, not staged, and are written into
    // the new folder along with the content.
    const std::vector<std::pair<std::string, std::string>> catalog = {{"catalog.json", "new catalog"},
                                                                      {"catalog.hash", "digest"}};
    ContentCache cache(Data());
    // Nothing is staged and the folder for unchanged files does not exist, so a.txt has no source.
    // The refusal must leave the installed catalog as it was and no half-built ContentCache.new
    // behind.
    EXPECT_FALSE(cache.Install(files, Data() / "nowhere", catalog));
    EXPECT_TRUE(log.HasError("'a.txt' of 'a' is neither downloaded nor installed"));
    EXPECT_EQ(Read(Cache() / "catalog.json"), "installed");
    EXPECT_FALSE(fs::exists(Data() / "ContentCache.new"));

    // Staged, it installs; the empty file needs no download.
    ASSERT_TRUE(cache.Stage(files[0], "alpha"));
    ASSERT_TRUE(cache.Install(files, Data() / "nowhere", catalog));
    EXPECT_EQ(Read(Cache() / "a.txt"), "alpha");
    EXPECT_TRUE(fs::exists(Cache() / "e.txt"));
    EXPECT_EQ(Read(Cache() / "catalog.json"), "new catalog");
    EXPECT_EQ(Read(Cache() / "catalog.hash"), "digest");
    // A successful install uses up the staging folder.
    EXPECT_FALSE(fs::exists(Staging()));
}

TEST_F(ContentCacheTest, InstallSwapsInStagedAndUnchangedFilesAsAWhole)
{
    // Installed: a and b. The update changes b, keeps a, drops old.txt, adds c.
    Write(Cache() / "a.txt", "alpha");
    Write(Cache() / "b.txt", "beta");
    Write(Cache() / "old.txt", "gone after the swap");
    const std::vector<ContentCacheFile> files = {Sha256File("a", "a.txt", "alpha"),
                                                 Sha256File("b", "b.txt", "beta 2"),
                                                 Sha256File("c", "deep/c.txt", "gamma")};
    ContentCache cache(Data());
    ASSERT_TRUE(cache.Stage(files[1], "beta 2"));
    ASSERT_TRUE(cache.Stage(files[2], "gamma"));
    // The second argument is where files that were not staged are taken from. Here a.txt comes
    // from the installed cache itself, so it has to be carried over before that folder is
    // replaced.
    ASSERT_TRUE(cache.Install(files, Cache(), {{"catalog.json", "v2"}}));

    EXPECT_EQ(Read(Cache() / "a.txt"), "alpha");
    EXPECT_EQ(Read(Cache() / "b.txt"), "beta 2");
    EXPECT_EQ(Read(Cache() / "deep/c.txt"), "gamma");
    EXPECT_EQ(Read(Cache() / "catalog.json"), "v2");
    // old.txt is not in the list, and as the folder is replaced as a whole it does not survive.
    EXPECT_FALSE(fs::exists(Cache() / "old.txt"));
    for (const char* leftover : {"ContentCache.new", "ContentCache.old", "ContentStaging"})
        EXPECT_FALSE(fs::exists(Data() / leftover)) << leftover;
    // The same cache object now has to accept "beta 2" under a path that held "beta" before the
    // swap.
    EXPECT_TRUE(cache.HasFile(Cache(), files[1]));
}

// Lays out the folders as an interrupted install would leave them, then recovers. An installed
// ContentCache wins; if it is missing, ContentCache.old gets its name back. ContentCache.new may
// be incomplete, marked by the text "half", and is thrown away in either case.
TEST_F(ContentCacheTest, RecoverFinishesOrUndoesACutOffSwap)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> before; // file under the data folder, text
        const char* cacheCatalog; // ContentCache/catalog.json afterwards (nullptr: no cache)
    };
    const Case cases[] = {
        // Cut off after the old folder stepped aside, before the new took its name.
        {"old aside",
         {{"ContentCache.old/catalog.json", "old catalog"}, {"ContentCache.new/catalog.json", "half"}},
         "old catalog"},
        // Cut off after the swap, before the old folder went.
        {"swapped",
         {{"ContentCache/catalog.json", "new catalog"}, {"ContentCache.old/catalog.json", "old"}},
         "new catalog"},
        // Cut off while building: the installed content is untouched.
        {"building",
         {{"ContentCache/catalog.json", "installed"}, {"ContentCache.new/catalog.json", "half"}},
         "installed"},
        {"first install cut off while building", {{"ContentCache.new/catalog.json", "half"}}, nullptr},
    };
    for (const Case& c : cases)
    {
        // The cases share one data folder, so the three folders of the previous round have to go
        // first.
        for (const char* folder : {"ContentCache", "ContentCache.new", "ContentCache.old"})
            fs::remove_all(Data() / folder);
        for (const auto& [file, text] : c.before)
            Write(Data() / file, text);
        // A new object without any earlier state, so the decision rests on the folders alone, as
        // it would after a restart.
        ContentCache(Data()).Recover();
        if (c.cacheCatalog != nullptr)
            EXPECT_EQ(Read(Cache() / "catalog.json"), c.cacheCatalog) << c.name;
        else
            EXPECT_FALSE(fs::exists(Cache())) << c.name;
        EXPECT_FALSE(fs::exists(Data() / "ContentCache.new")) << c.name;
        EXPECT_FALSE(fs::exists(Data() / "ContentCache.old")) << c.name;
    }
}

TEST_F(ContentCacheTest, TheCatalogBackupCopiesAndClearsTopFilesOnly)
{
    Write(Cache() / "catalog.json", "catalog");
    Write(Cache() / "catalog.hash", "digest");
    Write(Cache() / "texts/a.txt", "not a catalog");
    const fs::path backup = Data() / "copy";

    // A missing source gives the same result as the successful copy below and does not create the
    // target folder.
    EXPECT_EQ(ContentCache::CopyTopFiles(Data() / "missing", backup), "");
    EXPECT_FALSE(fs::exists(backup));
    ContentCache::MakeFolder(backup);
    // An existing but empty folder has no top files, so the folder's presence alone does not count
    // as a backup.
    EXPECT_FALSE(ContentCache::HasTopFiles(backup));

    EXPECT_EQ(ContentCache::CopyTopFiles(Cache(), backup), "");
    EXPECT_TRUE(ContentCache::HasTopFiles(backup));
    EXPECT_EQ(Read(backup / "catalog.json"), "catalog");
    EXPECT_EQ(Read(backup / "catalog.hash"), "digest");
    // Subfolders are not copied, so content below the top level stays out of the backup.
    EXPECT_FALSE(fs::exists(backup / "texts"));

    // Clears the files at the top and leaves the subfolder with its text in place.
    ContentCache::RemoveTopFiles(Cache());
    EXPECT_FALSE(ContentCache::HasTopFiles(Cache()));
    EXPECT_EQ(Read(Cache() / "texts/a.txt"), "not a catalog");

    ContentCache::RemoveFolder(backup);
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_EQ(ContentCache::ReadWhole(backup / "catalog.json"), "");
}

} // namespace
