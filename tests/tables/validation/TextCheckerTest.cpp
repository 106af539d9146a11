/*
 * Feeds TextChecker rows and a template tree built in memory and compares the reported problems
 * with the expected ones. The row tests go through CheckRows, which gives each call a fresh
 * report. The template test builds its nodes with Text and passes the set of known text ids
 * itself. Where a test also counts the problems, the count proves that the remaining inputs were
 * accepted.
 */
#include "engine/content/TemplateNode.h"
#include "tables/validation/TextChecker.h"
#include "tables/validation/ValidationReport.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

std::string Describe(const ValidationReport& report)
{
    std::ostringstream text;
    report.Print(text);
    return text.str();
}

// The path is what the problems start with, as in "Jsons/LanguagesTable.json: row 62112 TW". The
// values of a row are its id and then the CN, TW, EN and KR texts.
ValidationReport CheckRows(const std::vector<TextChecker::LanguageRow>& rows)
{
    ValidationReport report;
    TextChecker::CheckLanguageRows(rows, "Jsons/LanguagesTable.json", report);
    return report;
}

TEST(TextChecker, RowsInTheirOwnScriptsPass)
{
    // Rows 3, 5 and 4 repeat one text in all four columns and still pass, unlike a row where just
    // some of the columns agree.
    const ValidationReport report = CheckRows({{1, "设置", "設定", "Settings", "설정"},
                                               {2, "{0}级", "{0}級", "Lv {0}", "{0}레벨"},
                                               // A language's own name is the same in every language.
                                               {3, "English", "English", "English", "English"},
                                               {5, "简体中文", "简体中文", "简体中文", "简体中文"},
                                               // Numbers and symbols are no language's text.
                                               {4, "x{0}", "x{0}", "x{0}", "x{0}"}});
    EXPECT_TRUE(report.Ok()) << Describe(report);
}

TEST(TextChecker, SimplifiedCharactersInTraditionalRowsAreReported)
{
    const ValidationReport report =
        CheckRows({{62112, "免广告特权", "免廣告特权", "No more ads", "광고 제거"},
                   // 只 and 后 are written alike in both scripts.
                   {7, "只在之后", "只在之後", "Only after", "이후에만"}});
    // In the TW text 廣 is already traditional and 权 is not, so 权 is the only character listed.
    EXPECT_TRUE(report.HasProblem("Jsons/LanguagesTable.json: row 62112 TW: simplified characters 权"))
        << Describe(report);
    // The single problem belongs to row 62112, which shows that row 7 passes with 只 in its TW
    // text.
    EXPECT_EQ(report.Problems().size(), 1u) << Describe(report);
}

TEST(TextChecker, AColumnCopyingAnotherLanguageIsReported)
{
    struct Case
    {
        TextChecker::LanguageRow row;
        const char* expected;
    };
    // In the last row EN equals both CN and TW, and the message names CN. Its KR text differs, so
    // it isn't a name shared by every language.
    const std::vector<Case> cases = {
        {{60001, "普通", "普通", "Normal", "Normal"}, "row 60001 KR: copies the EN text \"Normal\""},
        {{60002, "困难", "困難", "困难", "어려움"}, "row 60002 EN: copies the CN text \"困难\""},
        {{60003, "噩梦", "噩夢", "Nightmare", "噩夢"}, "row 60003 KR: copies the TW text \"噩夢\""},
        {{60004, "Hell", "Hell", "Hell", "지옥"}, "row 60004 EN: copies the CN text \"Hell\""},
    };
    for (const Case& c : cases)
    {
        // One report per row, so a problem found in one case can't satisfy the expectation of
        // another. Further problems in the same row would not fail the case.
        const ValidationReport report = CheckRows({c.row});
        EXPECT_TRUE(report.HasProblem(c.expected)) << Describe(report);
    }
}

// The path is put together by hand, since the node is not attached to a parent when it is made.
// Problems quote this path, which is why they read "Panel/Lost" although the root is named
// SettingPanel.
engine::TemplateNode Text(const std::string& name, nlohmann::ordered_json settings)
{
    engine::TemplateNode node;
    node.name = name;
    node.path = "Panel/" + name;
    node.components.push_back({"MyText", true, std::move(settings)});
    return node;
}

TEST(TextChecker, TemplatesShowCaptionsThroughKnownTextIds)
{
    engine::TemplateNode root;
    root.name = "SettingPanel";
    root.children = {
        Text("Title", {{"text", "設定"}, {"m_LanguageId", 12041}}),
        Text("Lost", {{"text", "設定"}, {"m_LanguageId", 99999}}),
        Text("Music", {{"text", "Music"}}),
        Text("Daily", {{"text", "日常"}}),
        Text("Korean", {{"text", "음악"}}),
        // Filled by the code, or a symbol: no caption.
        Text("Count", {{"text", "x11  500"}}),
        Text("Close", {{"text", "X"}}),
        Text("Empty", {{"text", ""}}),
        Text("Colour", {{"text", "<color=#FF0000>12</color>"}}),
    };
    ValidationReport report;
    // Only 12041 is known, so Title passes and Lost, with 99999, is reported.
    TextChecker::CheckTemplate(root, "templates/SettingPanel.json", {12041}, report);
    EXPECT_TRUE(
        report.HasProblem("templates/SettingPanel.json: Panel/Lost MyText m_LanguageId: text id 99999 is not "
                          "in the language table"))
        << Describe(report);
    for (const char* literal : {"Panel/Music MyText text: the literal caption \"Music\"",
                                "Panel/Daily MyText text: the literal caption \"日常\"",
                                "Panel/Korean MyText text: the literal caption \"음악\""})
        EXPECT_TRUE(report.HasProblem(literal)) << literal << "\n" << Describe(report);
    // One unknown id and three literal captions. The other five nodes add nothing, and Lost is not
    // reported a second time for its literal text.
    EXPECT_EQ(report.Problems().size(), 4u) << Describe(report);
}

} // namespace
