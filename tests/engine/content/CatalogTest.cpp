/*
 * Feeds catalog texts to the parser and checks what can be looked up afterwards. Two kinds of
 * trouble are kept apart: a bad entry is logged and dropped while the parse still succeeds, but a
 * text without a usable "entries" object fails as a whole and leaves the catalog empty.
 */
#include "engine/content/Catalog.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

using engine::Catalog;

TEST(CatalogTest, ReadsEntriesWithFileTypeAndBundleFlag)
{
    testing_support::LogCapture log;
    Catalog catalog;
    ASSERT_TRUE(catalog.Parse(R"({ "entries": {
        "UIMgrView": { "file": "templates/UIMgrView.json", "type": "Template" },
        "Jsons/HeroTable.json": { "file": "Jsons/HeroTable.json", "type": "Text" },
        "Secret": { "file": "b/s.bin", "type": "Json", "bundle": true, "extra": 7 } } })",
                              "test"));
    EXPECT_EQ(log.ErrorCount(), 0u);
    ASSERT_EQ(catalog.Size(), 3u);
    const auto* secret = catalog.Find("Secret");
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->file, "b/s.bin");
    EXPECT_EQ(secret->type, "Json");
    EXPECT_TRUE(secret->bundle);
    // A key the catalog has no field for is no error; it stays readable through the entry's
    // settings.
    EXPECT_EQ(secret->settings["extra"], 7);
    // An entry without "bundle" counts as not bundled.
    EXPECT_FALSE(catalog.Find("UIMgrView")->bundle);
    EXPECT_EQ(catalog.Find("Nothing"), nullptr);
    // The addresses come back sorted (J, S, U), not in the order of the text, which starts with
    // UIMgrView.
    EXPECT_EQ(catalog.Addresses(), (std::vector<std::string>{"Jsons/HeroTable.json", "Secret", "UIMgrView"}));
    EXPECT_EQ(catalog.AddressesOfType("Template"), (std::vector<std::string>{"UIMgrView"}));
    EXPECT_TRUE(catalog.AddressesOfType("Atlas").empty());
}

TEST(CatalogTest, MalformedEntriesAreLoggedAndSkippedTheRestKept)
{
    struct Case
    {
        // One member of the "entries" object as raw JSON, its address included.
        const char* entry;
        const char* logged;
    };
    const Case cases[] = {
        {R"("A": "just a text")", "'A' is not an object"},
        {R"("A": { "type": "Text" })", "'A' has no \"file\""},
        {R"("A": { "file": "", "type": "Text" })", "'A' has no \"file\""},
        {R"("A": { "file": "a.txt", "type": 3 })", "'A' has no \"type\""},
        {R"("A": { "file": "a.txt", "type": "Text", "bundle": "yes" })", "\"bundle\" must be true or false"},
        {R"("": { "file": "a.txt", "type": "Text" })", "empty address"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entry);
        // A fresh capture for each round, so an error of an earlier case cannot satisfy this one.
        testing_support::LogCapture log;
        Catalog catalog;
        // The good entry stands before the bad one, as in { "entries": { "Good": {...}, "A": "just
        // a text" } }, so a size of 1 means exactly the bad one was dropped.
        const std::string text =
            std::string(R"({ "entries": { "Good": { "file": "g.txt", "type": "Text" }, )") + c.entry + " } }";
        EXPECT_TRUE(catalog.Parse(text, "cat.json"));
        EXPECT_TRUE(log.HasError(c.logged));
        // The name handed to Parse has to appear in the log, as it tells the reader which catalog
        // is at fault.
        EXPECT_TRUE(log.HasError("cat.json"));
        EXPECT_EQ(catalog.Size(), 1u);
        EXPECT_NE(catalog.Find("Good"), nullptr);
    }
}

TEST(CatalogTest, TextThatIsNoCatalogFails)
{
    // The texts fail at different depths: no JSON, a top level that is an array, "entries" of the
    // wrong kind, and no "entries" at all.
    for (const char* text : {"", "not json", "[1, 2]", R"({ "entries": [] })", R"({ "other": {} })"})
    {
        SCOPED_TRACE(text);
        testing_support::LogCapture log;
        Catalog catalog;
        EXPECT_FALSE(catalog.Parse(text, "broken.json"));
        EXPECT_TRUE(log.HasError("broken.json"));
        EXPECT_EQ(catalog.Size(), 0u);
    }
}

TEST(CatalogTest, MissingFileFailsLogged)
{
    testing_support::LogCapture log;
    Catalog catalog;
    EXPECT_FALSE(catalog.LoadFile("/nonexistent/folder/catalog.json"));
    EXPECT_TRUE(log.HasError("cannot be opened"));
}

} // namespace
