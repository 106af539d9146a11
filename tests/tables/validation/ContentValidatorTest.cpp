/*
 * Runs ContentValidator over the game's content and over copies of it that are broken on purpose,
 * then looks in the report for the expected problem text. In the BrokenContent cases SetUp copies
 * the content to a temporary folder, Edit and Write change files there, and Validate checks the
 * copy, so the real content is never written to. All changes must be on disk before Validate runs,
 * since the validator reads the folder itself. Several faults can share one run, because the
 * report collects problems instead of stopping at the first.
 */
#include "support/HeadlessApp.h"
#include "tables/FixedRows.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "tables/validation/ContentValidator.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The folder is fixed when the tests are built.
fs::path RealContent()
{
    return fs::path(GAME_CONTENT_DIR);
}

// Both the catalog and the table list have to be there. Without them the tests that need real
// content are skipped rather than failed.
bool RealContentPresent()
{
    return fs::is_regular_file(RealContent() / "catalog.json") &&
           fs::is_regular_file(RealContent() / "Jsons" / "TableConfig.json");
}

// Attached to the expectations so that a failure shows everything the validator found, not just
// that one text was absent.
std::string Describe(const ValidationReport& report)
{
    std::ostringstream text;
    report.Print(text);
    return text.str();
}

TEST(ContentValidator, TheCommittedContentPasses)
{
    if (!RealContentPresent()) GTEST_SKIP() << "no content at " << RealContent();
    testing_support::HeadlessApp app;
    const ValidationReport report = ContentValidator::Run(RealContent());
    EXPECT_TRUE(report.Ok()) << Describe(report);
}

TEST(ContentValidator, AFolderWithoutCatalogFails)
{
    // The app's data folder serves as a content folder without a catalog. No real content is
    // needed, so this case isn't skipped.
    testing_support::HeadlessApp app;
    const ValidationReport report = ContentValidator::Run(app.DataDir());
    EXPECT_FALSE(report.Ok());
    EXPECT_TRUE(report.HasProblem("catalog.json")) << Describe(report);
}

// A copy of the committed content in a temporary folder, broken in one place per case.
class BrokenContent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the bodies can rely on the
        // copy being there.
        if (!RealContentPresent()) GTEST_SKIP() << "no content at " << RealContent();
        // A subfolder, so that its parent is temporary as well and a test can put a file just
        // outside the content.
        m_Root = m_App.DataDir() / "content";
        fs::copy(RealContent(), m_Root, fs::copy_options::recursive);
    }

    // ordered_json keeps the members in file order, which FirstRow relies on when it takes the
    // first member of a table file as the row array. A file that is missing or doesn't parse
    // throws and so fails the test.
    ordered_json Read(const std::string& file) const
    {
        std::ifstream in(m_Root / file);
        return ordered_json::parse(in);
    }

    void Write(const std::string& file, const ordered_json& json) const
    {
        // Lets a test write into a folder the content doesn't have yet.
        fs::create_directories((m_Root / file).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any validation reads it.
        std::ofstream(m_Root / file) << json.dump(1);
    }

    // Reads the whole file, lets change alter it in place and writes it back. It is const because
    // only the disk changes, not the fixture.
    void Edit(const std::string& file, const std::function<void(ordered_json&)>& change) const
    {
        ordered_json json = Read(file);
        change(json);
        Write(file, json);
    }

    // The first row of a table file.
    static ordered_json& FirstRow(ordered_json& table) { return table.begin().value().front(); }

    // Leaves the validator's second argument at its default, so unknown component types are not
    // reported; the test that wants them calls Run itself.
    ValidationReport Validate() const { return ContentValidator::Run(m_Root); }

    testing_support::HeadlessApp m_App;
    fs::path m_Root;
};

TEST_F(BrokenContent, AnIdThatNamesNoRowIsReportedWithFileAndMember)
{
    std::int32_t heroId = 0;
    Edit("Jsons/HeroTable.json",
         [&heroId](ordered_json& table)
         {
             // The id is taken from the row, so the expected message doesn't depend on which hero
             // comes first in the table.
             heroId = FirstRow(table)["Id"].get<std::int32_t>();
             FirstRow(table)["Grade"] = 999;
         });
    const ValidationReport report = Validate();
    EXPECT_FALSE(report.Ok());
    EXPECT_TRUE(report.HasProblem("Jsons/HeroTable.json: row " + std::to_string(heroId) +
                                  " Grade: 999 names no row of TraitsGradeTable"))
        << Describe(report);
}

TEST_F(BrokenContent, AMissingTableFileIsReported)
{
    // The catalog entry stays, so it now points at a file that is gone.
    fs::remove(m_Root / "Jsons" / "MonsterTable.json");
    const ValidationReport report = Validate();
    EXPECT_TRUE(report.HasProblem("catalog.json: Jsons/MonsterTable.json")) << Describe(report);
    EXPECT_TRUE(report.HasProblem("Jsons/MonsterTable.json")) << Describe(report);
}

TEST_F(BrokenContent, ATableLeftOutOfTheListIsReported)
{
    // Breaks the list in both directions at once: a table the game has is no longer listed, and a
    // listed name belongs to no table.
    Edit("Jsons/TableConfig.json",
         [](ordered_json& list)
         {
             auto& tables = list["tables"];
             for (auto it = tables.begin(); it != tables.end(); ++it)
                 if (*it == "SignTable")
                 {
                     // Erasing invalidates the iterator, so the loop has to end here. The new name
                     // is added only after the loop for the same reason.
                     tables.erase(it);
                     break;
                 }
             tables.push_back("NoSuchTable");
         });
    const ValidationReport report = Validate();
    EXPECT_TRUE(report.HasProblem("Jsons/TableConfig.json: tables: SignTable is not listed"))
        << Describe(report);
    EXPECT_TRUE(report.HasProblem("NoSuchTable is no table of the game")) << Describe(report);
}

TEST_F(BrokenContent, MalformedFilesWrongTypesDuplicatesAndUnknownMembersAreReported)
{
    // Replaces the file with text that ends inside the array, so it can't be parsed at all. The
    // other faults go into another table, which still parses and can be checked row by row.
    std::ofstream(m_Root / "Jsons" / "SignTable.json") << "{\"SignArray\": [";
    Edit("Jsons/GradeTable.json",
         [](ordered_json& table)
         {
             FirstRow(table)["Name"] = "one";
             FirstRow(table)["Colour"] = 1;
             // A copy of the same row, so its id now occurs twice.
             table.begin().value().push_back(FirstRow(table));
         });
    const ValidationReport report = Validate();
    EXPECT_TRUE(report.HasProblem("Jsons/SignTable.json: does not parse into SignTables"))
        << Describe(report);
    EXPECT_TRUE(report.HasProblem("member Name is text where int32 is expected")) << Describe(report);
    EXPECT_TRUE(report.HasProblem("member Colour is no column of the table")) << Describe(report);
    EXPECT_TRUE(report.HasProblem("the id is given twice")) << Describe(report);
}

TEST_F(BrokenContent, ACatalogFileOutsideTheContentIsReported)
{
    Edit("catalog.json",
         [](ordered_json& catalog) {
             // The .. leads out of the content folder to its parent.
             catalog["entries"]["Escape"] = {{"file", "../outside.json"}, {"type", "Text"}};
         });
    // The file does exist, so the entry can't be reported just because its file is missing.
    std::ofstream(m_Root.parent_path() / "outside.json") << "{}";
    const ValidationReport report = Validate();
    EXPECT_TRUE(report.HasProblem("catalog.json: Escape")) << Describe(report);
}

TEST_F(BrokenContent, AMissingSpriteAndAMissingAnimationAreReported)
{
    // The art row of the first reward, and its icon.
    const ordered_json rewards = Read("Jsons/RewardTable.json");
    // Follows the same path as the data: the reward's ResId names an art row, and that row's
    // IconId, as text, is the name of a sprite in the Icon atlas.
    const std::int32_t art = rewards["RewardArray"].front()["ResId"].get<std::int32_t>();
    std::string icon;
    const ordered_json arts = Read("Jsons/ArtResourceTable.json");
    for (const auto& row : arts["ArtResourceArray"])
        if (row["Id"] == art) icon = std::to_string(row["IconId"].get<std::int32_t>());
    // An empty name would mean the art row was not found. Nothing would then be erased below, and
    // the test would fail for a misleading reason.
    ASSERT_FALSE(icon.empty());
    Edit("atlases/Icon.json",
         [&icon](ordered_json& atlas)
         {
             auto& sprites = atlas["sprites"];
             for (auto it = sprites.begin(); it != sprites.end(); ++it)
                 if ((*it)["name"] == icon)
                 {
                     sprites.erase(it);
                     break;
                 }
         });
    // Only the animation list is changed; the skeleton file stays well formed and in the catalog.
    Edit("skeletons/Hero/11001.json",
         [](ordered_json& skeleton)
         {
             auto& animations = skeleton["animations"];
             for (auto it = animations.begin(); it != animations.end(); ++it)
                 if ((*it)["name"] == "stand")
                 {
                     animations.erase(it);
                     break;
                 }
         });
    const ValidationReport report = Validate();
    EXPECT_TRUE(report.HasProblem("sprite \"" + icon + "\" is not in atlas Icon")) << Describe(report);
    EXPECT_TRUE(report.HasProblem("skeletons/Hero/11001.json: animations: has no animation \"stand\""))
        << Describe(report);
}

TEST_F(BrokenContent, TemplatesWithDanglingReferencesAndUnknownSkeletonsAreReported)
{
    // Three references and two skeletons. closeBtn points at an existing node, missing at a path
    // that isn't there, and wrong at a node that exists but has no Button. The first skeleton is
    // in the catalog but lacks the animation "fly"; the second isn't in the catalog.
    Write("templates/Probe.json", ordered_json::parse(R"({
        "name": "Probe", "ui": true,
        "components": [ { "type": "ProbeView", "settings": {
            "closeBtn": { "ref": "Panel/CloseBtn" },
            "missing": { "ref": "Panel/Nowhere" },
            "wrong": { "ref": "Panel", "component": "Button" } } } ],
        "children": [ { "name": "Panel", "children": [
            { "name": "CloseBtn", "components": [ { "type": "Button" } ] },
            { "name": "Figure", "components": [
                { "type": "SkeletonGraphic", "settings": { "skeleton": "Skeleton/Hero/11001", "animation": "fly" } },
                { "type": "SkeletonGraphic", "settings": { "skeleton": "Skeleton/Hero/none" } } ] } ] } ] })"));
    // Adds the probe to the catalog, so it is part of the content like any other template.
    Edit("catalog.json",
         [](ordered_json& catalog) {
             catalog["entries"]["Probe"] = {{"file", "templates/Probe.json"}, {"type", "Template"}};
         });
    const ValidationReport report = Validate();
    EXPECT_TRUE(
        report.HasProblem("templates/Probe.json: (root).ProbeView.missing: refers to \"Panel/Nowhere\""))
        << Describe(report);
    EXPECT_TRUE(report.HasProblem("(root).ProbeView.wrong: refers to a Button of \"Panel\", which has none"))
        << Describe(report);
    // The valid reference must stay silent, which shows that references are resolved and not
    // merely reported.
    EXPECT_FALSE(report.HasProblem("closeBtn")) << Describe(report);
    EXPECT_TRUE(report.HasProblem(
        "Panel/Figure.SkeletonGraphic.animation: Skeleton/Hero/11001 has no animation \"fly\""))
        << Describe(report);
    EXPECT_TRUE(report.HasProblem("Skeleton/Hero/none is not in the catalog")) << Describe(report);
}

TEST_F(BrokenContent, UnknownComponentTypesAtlasesAndSpritesInATemplateAreReported)
{
    // Each image tries one case: "none" is accepted as no sprite, an unknown name in a known atlas
    // is reported, an unknown atlas is reported as such, and a sprite without an atlas is looked
    // up in the catalog. The root component has an unknown type, so its settings are skipped.
    Write("templates/Probe.json", ordered_json::parse(R"({
        "name": "Probe", "ui": true,
        "components": [ { "type": "NoSuchView", "settings": { "sprite": "nothing" } } ],
        "children": [ { "name": "Panel", "components": [
            { "type": "ProbeImage", "settings": { "atlas": "Icon", "sprite": "none" } },
            { "type": "ProbeImage", "settings": { "atlas": "Icon", "sprite": "no-such-sprite" } },
            { "type": "ProbeImage", "settings": { "atlas": "NoSuchAtlas", "sprite": "none" } },
            { "type": "ProbeImage", "settings": { "sprite": "NoSuchSprite" } } ] } ] })"));
    Edit("catalog.json",
         [](ordered_json& catalog) {
             catalog["entries"]["Probe"] = {{"file", "templates/Probe.json"}, {"type", "Template"}};
         });
    // The registry as the program fills it, here with the one type the probe names.
    struct ProbeImage final : engine::Component
    {
    };
    // Without this the type ProbeImage would be unknown as well, and its settings would not be
    // read.
    ASSERT_TRUE(engine::ComponentRegistry::Register<ProbeImage>("ProbeImage"));
    // The second argument says that the registry is filled, so component types can be judged.
    const ValidationReport report = ContentValidator::Run(m_Root, true);
    // The registry is shared by the whole process, so the type is removed right after the run,
    // before the expectations and the second validation below.
    engine::ComponentRegistry::Unregister("ProbeImage");
    EXPECT_TRUE(
        report.HasProblem("templates/Probe.json: (root).NoSuchView: unknown component type NoSuchView"))
        << Describe(report);
    EXPECT_FALSE(report.HasProblem("nothing")) << "the settings of a skipped component are not read";
    EXPECT_TRUE(report.HasProblem("Panel.ProbeImage.sprite: sprite \"no-such-sprite\" is not in atlas Icon"))
        << Describe(report);
    EXPECT_TRUE(report.HasProblem("Panel.ProbeImage.atlas: the atlas NoSuchAtlas is not in the catalog"))
        << Describe(report);
    EXPECT_TRUE(report.HasProblem("Panel.ProbeImage.sprite: sprite NoSuchSprite is not in the catalog"))
        << Describe(report);
    // Holds for both images with the sprite "none": the one in Icon is fine, and the other is
    // reported for its atlas alone.
    EXPECT_FALSE(report.HasProblem("\"none\"")) << Describe(report);

    // Without the registry filled, component types are not judged.
    EXPECT_FALSE(Validate().HasProblem("unknown component type")) << Describe(report);
}

TEST_F(BrokenContent, ARootCanvasWithoutAScalerIsReported)
{
    // Each probe's outermost canvas, by its settings, and whether it must be scaled.
    struct Case
    {
        const char* name;
        const char* canvas;
        bool scaler;
        bool reported;
    };
    // Overlay and Nested both override sorting, but Overlay names a screen-space render mode and
    // so still counts as a root. Nested gives no render mode and is taken as a part of some other
    // canvas. A world-space canvas needs no scaler.
    const Case cases[] = {
        {"Bare", R"({"sortingOrder": 0})", false, true},
        {"Scaled", R"({"sortingOrder": 0})", true, false},
        {"Overlay", R"({"renderMode": "ScreenSpaceOverlay", "overrideSorting": true})", false, true},
        {"Nested", R"({"overrideSorting": true, "sortingLayer": "UI"})", false, false},
        {"World", R"({"renderMode": "WorldSpace"})", false, false},
    };
    for (const Case& probe : cases)
    {
        ordered_json canvas = {{"type", "Canvas"}, {"settings", ordered_json::parse(probe.canvas)}};
        // The explicit array calls matter: nlohmann json may read a braced list as an object when
        // its elements look like name and value pairs.
        ordered_json components = ordered_json::array({canvas});
        if (probe.scaler) components.push_back({{"type", "CanvasScaler"}});
        // The canvas one level down: a template's root need not be its canvas.
        Write(std::string("templates/") + probe.name + ".json",
              {{"name", probe.name},
               {"ui", true},
               {"children", ordered_json::array(
                                {{{"name", "Panel"},
                                  {"components", components},
                                  {"children", ordered_json::array(
                                                   {{{"name", "Inner"},
                                                     {"components", ordered_json::array({canvas})}}})}}})}});
        // All probes are written and listed before the single Validate below, so one run judges
        // them together.
        Edit("catalog.json",
             [&probe](ordered_json& catalog)
             {
                 catalog["entries"][probe.name] = {{"file", std::string("templates/") + probe.name + ".json"},
                                                   {"type", "Template"}};
             });
    }
    const ValidationReport report = Validate();
    // Comparing with the flag checks both ways: the problem must be there for Bare and Overlay and
    // absent for the other three.
    for (const Case& probe : cases)
        EXPECT_EQ(report.HasProblem(std::string("templates/") + probe.name +
                                    ".json: Panel.Canvas: a root canvas without a CanvasScaler"),
                  probe.reported)
            << probe.name << "\n"
            << Describe(report);
    // No Inner canvas has a scaler, in any of the probes, yet none may be reported.
    EXPECT_FALSE(report.HasProblem("Inner.Canvas")) << "a canvas under another one is no root";
}

TEST_F(BrokenContent, BrokenChainsAndUnevenArraysAreReported)
{
    // Following BigType from row 0 leads to row 1 and back to row 0, so a check that walks the
    // chain must notice the repeat to come to an end.
    Edit("Jsons/FunctionUnlockTable.json",
         [](ordered_json& table)
         {
             auto& rows = table["FunctionUnlockArray"];
             // Two rows that each wait for the other.
             rows[0]["BigType"] = rows[1]["Id"];
             rows[1]["BigType"] = rows[0]["Id"];
         });
    // One extra entry makes RefreshRule longer than the arrays read at the same index.
    Edit("Jsons/MonsterRefreshTable.json",
         [](ordered_json& table) { FirstRow(table)["RefreshRule"].push_back(3); });
    const ValidationReport report = Validate();
    EXPECT_TRUE(report.HasProblem("the chain of BigType leads back")) << Describe(report);
    EXPECT_TRUE(report.HasProblem("arrays that run in step differ in length")) << Describe(report);
}

// Rows the code reads by id, not through another row: nothing else would miss them.
TEST_F(BrokenContent, ARowTheCodeReadsByIdIsRequired)
{
    // The ids come from the constants in FixedRows, so the cases follow when a constant changes.
    // Each case names a different table, so one run can check them all.
    const struct
    {
        const char* table;
        std::int32_t id; // 0: every row goes
    } cases[] = {
        {"GameInitTable", 0},
        {"PlacementTable", FixedRows::PlacementExtra},
        {"LuckyDrawTable", FixedRows::LuckyDraw},
        {"GameAdsTable", FixedRows::HeroScreenAds},
        {"PassesTable", FixedRows::Passes},
        {"BlessingTable", FixedRows::Blessings[2]},
        {"FunctionUnlockTable", FixedRows::SkillSlotUnlocks[5]},
    };
    for (const auto& c : cases)
        Edit(std::string("Jsons/") + c.table + ".json",
             [&c](ordered_json& table)
             {
                 auto& rows = table.begin().value();
                 // erase returns the iterator after the removed row, so the loop steps forward
                 // itself only for rows it keeps. Id 0 removes every row and leaves an empty
                 // array, not a missing one.
                 for (auto it = rows.begin(); it != rows.end();)
                     it = c.id == 0 || (*it)["Id"] == c.id ? rows.erase(it) : std::next(it);
             });
    const ValidationReport report = Validate();
    for (const auto& c : cases)
    {
        // For the emptied table the problem names the one row the code expects there, not 0.
        const std::int32_t id = c.id == 0 ? FixedRows::GameInit : c.id;
        EXPECT_TRUE(report.HasProblem(std::string("Jsons/") + c.table + ".json: row " + std::to_string(id) +
                                      ": is missing; the code reads it by its id"))
            << c.table << "\n"
            << Describe(report);
    }
}

TEST_F(BrokenContent, ARowWithoutIdIsReportedInItsOwnFile)
{
    // The second row, as the index counts from zero. With no id to name it by, the report gives
    // its place in the array.
    Edit("Jsons/HeroTable.json", [](ordered_json& table) { table["HeroArray"][1].erase("Id"); });
    const ValidationReport report = Validate();
    EXPECT_TRUE(report.HasProblem("Jsons/HeroTable.json: HeroArray[1]: the row has no Id"))
        << Describe(report);
}

TEST_F(BrokenContent, AColourChannelOutside0To255IsReported)
{
    Edit("Jsons/GradeTable.json",
         [](ordered_json& table)
         {
             // Sets a known id, since the expected messages name row 1.
             FirstRow(table)["Id"] = 1;
             // 256 and -1 lie one step outside the range on either side. 255 is the highest value
             // allowed and must not be reported.
             FirstRow(table)["RGB"] = {256, -1, 255};
         });
    const ValidationReport report = Validate();
    EXPECT_TRUE(report.HasProblem("Jsons/GradeTable.json: row 1 RGB[0]: 256 is outside 0 to 255"))
        << Describe(report);
    EXPECT_TRUE(report.HasProblem("Jsons/GradeTable.json: row 1 RGB[1]: -1 is outside 0 to 255"))
        << Describe(report);
    EXPECT_FALSE(report.HasProblem("RGB[2]")) << Describe(report);
}

TEST_F(BrokenContent, CaptionsAndLanguageRowsInAnotherLanguageAreReported)
{
    Edit("templates/SettingPanel.json",
         [](ordered_json& panel)
         {
             // The captions sit under the panel's first child, so only its direct children are
             // searched.
             auto& parts = panel["children"].front()["children"];
             for (auto& part : parts)
                 for (auto& component : part["components"])
                 {
                     if (component["type"] != "MyText") continue;
                     // Replaces all settings, leaving a literal caption and no language id.
                     if (part["name"] == "Title") component["settings"] = {{"text", "Settings"}};
                     // Changes the id alone and keeps the other settings; no row of the language
                     // table has this id.
                     if (part["name"] == "AudioLabel") component["settings"]["m_LanguageId"] = 99999;
                 }
         });
    Edit("Jsons/LanguagesTable.json",
         [](ordered_json& table)
         {
             // Gives one row the English text in its KR column as well. The report has to name the
             // row, the column and the copied text.
             for (auto& row : table["LanguagesArray"])
                 if (row["Id"] == 12094) row["KR"] = row["EN"];
         });
    const ValidationReport report = Validate();
    EXPECT_TRUE(report.HasProblem("templates/SettingPanel.json: Panel/Title MyText text: the literal caption "
                                  "\"Settings\""))
        << Describe(report);
    EXPECT_TRUE(
        report.HasProblem("Panel/AudioLabel MyText m_LanguageId: text id 99999 is not in the language table"))
        << Describe(report);
    EXPECT_TRUE(report.HasProblem("Jsons/LanguagesTable.json: row 12094 KR: copies the EN text \"Music\""))
        << Describe(report);
}

} // namespace
