/*
 * Runs FigureChecker over real files in a temporary folder and compares the problems it reports
 * with the expected ones. Each test first writes its skeleton files, then calls Check with the
 * catalog entries that name them. Check starts the content, loads it and hands the loaded assets
 * to the checker. Loading and checking fill the same report, so Check first expects a clean load;
 * what the tests read afterwards is then the checker's own.
 */
#include "engine/backend/sdl/PngFile.h"
#include "support/HeadlessApp.h"
#include "support/TempContentFolder.h"
#include "tables/validation/ContentValidator.h"
#include "tables/validation/FigureChecker.h"
#include "tables/validation/LoadedAssets.h"
#include "tables/validation/ValidationReport.h"

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace
{

// A small content folder: a sheet atlas for figures, the shared parts atlas, and skeletons
// written per case.
class FigureCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before Check starts the content, whose catalog entries name their types as text,
        // "Atlas" and "Skeleton".
        ContentValidator::RegisterAssetTypes();
        engine::PixelImage sheet;
        sheet.width = 4;
        sheet.height = 4;
        // Four bytes for each of the 4 x 4 pixels, 64 in all, every one 200.
        sheet.rgba.assign(4 * 4 * 4, 200);
        std::filesystem::create_directories(m_Content.Root() / "figures");
        // A fatal failure here keeps the test body from running. Both the figure atlas and the
        // parts atlas below refer to this image.
        ASSERT_TRUE(engine::PngFile::Write(m_Content.Root() / "figures" / "sheet.png", sheet));
        m_Content.WriteFile("figures/hero.json", R"({ "name": "Figures/Hero", "texture": "figures/sheet.png",
            "sprites": [ { "name": "body", "rect": [0, 0, 2, 2] }, { "name": "head", "rect": [2, 0, 2, 2] } ] })");
        // part_body is backed by an image and part_glow by a colour alone, so part_glow is the one
        // entry here that can count as colour-only. The atlas is loaded in every test, yet it is
        // reported only where a skeleton draws from it.
        m_Content.WriteFile("parts.json", R"({ "name": "SkeletonParts", "sprites": [
            { "name": "part_body", "file": "figures/sheet.png" },
            { "name": "part_glow", "color": "#FFD040", "width": 10, "height": 10 } ] })");
        m_Content.WriteFile("icons.json", R"({ "name": "Icon", "sprites": [
            { "name": "tile", "color": "#202020", "width": 10, "height": 10 } ] })");
    }

    // A skeleton file: one body bone `bodyY` above the root, showing `sprite` 1 x `height`.
    static std::string Figure(const std::string& atlas, const std::string& sprite, float bodyY = 1.0f,
                              float height = 2.0f)
    {
        // An empty `atlas` leaves the member out altogether instead of writing an empty name. The
        // raw strings break off wherever a value goes in, so the quotes around `sprite` are split
        // between the piece before it and the piece after it.
        return std::string(R"({ )") + (atlas.empty() ? "" : "\"atlas\": \"" + atlas + "\", ") +
               R"("bones": [ { "name": "root" }, { "name": "body", "parent": "root", "y": )" +
               std::to_string(bodyY) + R"( } ],
            "slots": [ { "name": "body", "bone": "body", "attachment": "body" } ],
            "skins": { "default": { "body": { "body": { "sprite": ")" +
               sprite + R"(", "width": 1, "height": )" + std::to_string(height) + R"( } } } } })";
    }

    // `skeletonEntries` continues the JSON list of atlas entries, so it has to begin with a comma.
    // The files it names must have been written already.
    ValidationReport Check(const std::string& skeletonEntries)
    {
        const std::string entries = R"("Figures/Hero": { "file": "figures/hero.json", "type": "Atlas" },
            "SkeletonParts": { "file": "parts.json", "type": "Atlas" },
            "Icon": { "file": "icons.json", "type": "Atlas" })" +
                                    skeletonEntries;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a failure here the rest still runs.
        EXPECT_TRUE(m_Content.Start(entries));
        ValidationReport report;
        LoadedAssets assets;
        assets.Load(report);
        EXPECT_TRUE(report.Ok()) << Describe(report) << "the fixture loads";
        FigureChecker::Check(assets, report);
        return report;
    }

    void WriteSkeleton(const std::string& file, const std::string& text) const
    {
        m_Content.WriteFile(file, text);
    }

    static std::string Describe(const ValidationReport& report)
    {
        std::ostringstream text;
        report.Print(text);
        return text.str();
    }

    // Declared ahead of the folder, so it is constructed before it and destroyed after it.
    testing_support::HeadlessApp m_App;
    testing_support::TempContentFolder m_Content{"figure-checker"};
};

TEST_F(FigureCheckerTest, TexturedFiguresFromTheirOwnSheetPass)
{
    WriteSkeleton("hero.json", Figure("Figures/Hero", "body"));
    // The glow is catalogued under Skeleton/UI, so its body sits at height 0. The hero keeps the
    // default offset of 1, which passes for a battle figure.
    WriteSkeleton("glow.json", Figure("Figures/Hero", "head", 0.0f));
    const ValidationReport report = Check(R"(, "Skeleton/Hero/1": { "file": "hero.json", "type": "Skeleton" },
        "Skeleton/UI/Glow": { "file": "glow.json", "type": "Skeleton" })");
    EXPECT_TRUE(report.Ok()) << Describe(report);
}

TEST_F(FigureCheckerTest, AnAttachmentWhoseSpriteIsNoRegionOfItsAtlasIsReported)
{
    // "part_body" is in an atlas, but not in the one this skeleton names.
    WriteSkeleton("hero.json", Figure("Figures/Hero", "part_body"));
    // The sprite name is a valid region of Figures/Hero, which leaves the unknown atlas as the
    // only thing wrong with this skeleton.
    WriteSkeleton("lost.json", Figure("Figures/Nowhere", "body"));
    const ValidationReport report = Check(R"(, "Skeleton/Hero/1": { "file": "hero.json", "type": "Skeleton" },
        "Skeleton/Hero/2": { "file": "lost.json", "type": "Skeleton" })");
    EXPECT_TRUE(report.HasProblem("sprite \"part_body\" is no region of the atlas Figures/Hero"))
        << Describe(report);
    // The problem is located by skin, slot and attachment: skin "default", slot "body", attachment
    // "body".
    EXPECT_TRUE(report.HasProblem("skins.default.body.body")) << Describe(report);
    EXPECT_TRUE(report.HasProblem("the atlas Figures/Nowhere is not in the catalog")) << Describe(report);
    // One problem for each skeleton: a missing atlas doesn't also produce a complaint that its
    // sprite is no region.
    EXPECT_EQ(report.Problems().size(), 2u) << Describe(report);
}

TEST_F(FigureCheckerTest, AColourOnlySpriteOfAnAtlasFiguresDrawFromIsReported)
{
    // Without "atlas" the figure draws from the shared parts atlas; the "Icon" atlas is no
    // figure's and may keep its stand-in colours.
    WriteSkeleton("hero.json", Figure("", "part_body"));
    const ValidationReport report =
        Check(R"(, "Skeleton/Hero/1": { "file": "hero.json", "type": "Skeleton" })");
    // Fatal on a mismatch, since the next lines index the first problem.
    ASSERT_EQ(report.Problems().size(), 1u) << Describe(report);
    EXPECT_EQ(report.Problems()[0].file, "parts.json");
    // The skeleton shows only part_body, yet part_glow is reported: once a figure draws from an
    // atlas, its unused sprites count too. The problem is filed under the atlas and not under the
    // skeleton.
    EXPECT_EQ(report.Problems()[0].member, "sprites.part_glow");
    EXPECT_FALSE(report.HasProblem("tile"));
}

struct CentreCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    float bodyY;
    bool reported;
};

class FigureCheckerCentreTest : public FigureCheckerTest, public ::testing::WithParamInterface<CentreCase>
{
};

TEST_P(FigureCheckerCentreTest, AUiFigureMustStandAroundItsOrigin)
{
    // Apart from the offset, this skeleton has the same content as the hero's. With an offset of 1
    // the two are identical, and only the glow is reported.
    WriteSkeleton("glow.json", Figure("Figures/Hero", "body", GetParam().bodyY));
    // A battle figure stands on its origin: never reported.
    WriteSkeleton("hero.json", Figure("Figures/Hero", "body", 1.0f));
    const ValidationReport report =
        Check(R"(, "Skeleton/UI/Glow": { "file": "glow.json", "type": "Skeleton" },
        "Skeleton/Hero/1": { "file": "hero.json", "type": "Skeleton" })");
    // Compares both ways, so an unexpected report fails the case just as a missing one does.
    EXPECT_EQ(report.HasProblem("is not around its origin"), GetParam().reported) << Describe(report);
    EXPECT_FALSE(report.HasProblem("hero.json")) << Describe(report);
}

// The body is 2 high in every case. An offset of 0.1 is still accepted, while 0.5 below the origin
// is already reported, so the limit lies between those two distances.
INSTANTIATE_TEST_SUITE_P(Offsets, FigureCheckerCentreTest,
                         ::testing::Values(CentreCase{"Centred", 0.0f, false},
                                           CentreCase{"SlightlyOff", 0.1f, false},
                                           CentreCase{"StandingOnIt", 1.0f, true},
                                           CentreCase{"Below", -0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
