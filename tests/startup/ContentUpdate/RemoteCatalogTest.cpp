/*
 * Checks how a downloaded content catalogue is judged before its entries are used, and how request
 * paths are built for the host that serves it. Parse turns JSON text into a catalogue or returns
 * null, so one bad entry rejects the whole text. The path check and EncodePath are called without
 * a catalogue or a server.
 */
#include "startup/ContentUpdate/RemoteCatalog.h"

#include "startup/ContentUpdate/ContentHost.h"
#include "ContentHostServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

TEST(RemoteCatalogTest, SafePathsAreRelativeAndPlain)
{
    struct Case
    {
        const char* path;
        bool safe;
    };
    // The refused paths cover an absolute path, parent steps at the start and in the middle, empty
    // and "." segments, a trailing slash, a backslash and a control character. A space inside a
    // segment is allowed.
    for (const Case& c :
         {Case{"a.txt", true}, Case{"CN/CN Atlas.mat", true}, Case{"deep/er/x.json", true}, Case{"", false},
          Case{"/etc/passwd", false}, Case{"../x", false}, Case{"a/../../x", false}, Case{"a//b", false},
          Case{"./a", false}, Case{"a/", false}, Case{"a\\b", false}, Case{"a\nb", false}})
        EXPECT_EQ(RemoteCatalog::IsSafeRelativePath(c.path), c.safe) << c.path;
}

TEST(RemoteCatalogTest, ReadsEntriesInOrderWithTheirDigests)
{
    // The keys are given as z then a, so a catalogue that sorted them would fail the order check
    // below.
    const std::string text = update_test::HostCatalogJson({{"z", "z.txt", "zz"}, {"a", "a.txt", "a"}});
    const auto catalog = RemoteCatalog::Parse(text, "test");
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->Keys(), (std::vector<std::string>{"z", "a"}));
    ASSERT_NE(catalog->Find("z"), nullptr);
    EXPECT_EQ(catalog->Find("z")->size, 2u);
    EXPECT_TRUE(catalog->Find("z")->hash.Matches("zz"));
    EXPECT_EQ(catalog->Find("q"), nullptr);
}

TEST(RemoteCatalogTest, AcceptsMd5AndTheKnownConverterOnly)
{
    testing_support::LogCapture log;
    // The digest is in upper-case hex and must still match. The size says 2 although the matched
    // text "1" has one byte, so Matches compares content only.
    const std::string md5 = R"({"entries": {"s": {"file": "s.bin", "type": "Json", "bundle": true,
        "converter": "VeskoStreamProcessor", "size": 2, "md5": "C4CA4238A0B923820DCC509A6F75849B"}}})";
    const auto catalog = RemoteCatalog::Parse(md5, "md5");
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->Converter(), "VeskoStreamProcessor");
    EXPECT_TRUE(catalog->Find("s")->hash.Matches("1"));

    // Two keys name one file with different digests, which no single download could satisfy, so
    // the result is null.
    const std::string twoFiles = R"({"entries": {
        "a": {"file": "x.txt", "type": "Text", "size": 1, "md5": "c4ca4238a0b923820dcc509a6f75849b"},
        "b": {"file": "x.txt", "type": "Text", "size": 1, "md5": "c81e728d9d4c2f636f067f89cc14862c"}}})";
    EXPECT_EQ(RemoteCatalog::Parse(twoFiles, "shared"), nullptr);
    EXPECT_TRUE(log.HasError("shares the file 'x.txt'"));
    // Valid JSON of the wrong shape is refused just like the broken text after it.
    EXPECT_EQ(RemoteCatalog::Parse("[1, 2]", "array"), nullptr);
    EXPECT_EQ(RemoteCatalog::Parse("{", "broken"), nullptr);
}

TEST(ContentHostTest, EncodesEachPathSegment)
{
    // The slash stays as a separator while the space becomes %20.
    EXPECT_EQ(ContentHost::EncodePath("CN/CN Atlas.mat"), "CN/CN%20Atlas.mat");
    EXPECT_EQ(ContentHost::EncodePath("a+b?c#d"), "a%2Bb%3Fc%23d");
    // Encoding works on UTF-8 bytes, so this one character becomes three escapes.
    EXPECT_EQ(ContentHost::EncodePath("文"), "%E6%96%87");
    testing_support::LogCapture log;
    EXPECT_FALSE(ContentHost("ftp://host/x").IsValid());
    EXPECT_TRUE(ContentHost("http://127.0.0.1:1/content/").IsValid());
    // The trailing slash is dropped from the base.
    EXPECT_EQ(ContentHost("http://127.0.0.1:1/content/").BaseUrl(), "http://127.0.0.1:1/content");
}

} // namespace
