/*
 * Tests language selection end to end: the stored choice, the text table, and the font and
 * materials that belong to each language. StartContent writes the content, lists the tables and
 * wires the managers. InitNow then runs frames until the language manager reports completion. Much
 * of the state under test is reached through static calls on LanguageMgr, so the fixture resets it
 * before and after each test. A change drops the old font set, loads the new font and then its
 * materials, and only afterwards stores the choice and raises the change event.
 */
#include "startup/language/LanguageMgr.h"

#include "core/LocalizationExtensions.h"
#include "core/assets/AssetBundleLoader.h"
#include "core/assets/AssetMgr.h"
#include "support/TempContentFolder.h"
#include "core/events/EventManager.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/graphics/FontAsset.h"
#include "engine/graphics/Material.h"
#include "engine/storage/StoredSettings.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using LumoFrameWork::AssetBundleLoader;
using LumoFrameWork::AssetMgr;
using Lang = LanguageMgr::LanguageType;
using Mat = LanguageMgr::MaterialType;

// The rows carry the edge cases used below: id 10001 appears twice with different texts, 10002 has
// an empty EN column, and {0} marks a placeholder.
constexpr const char* LanguageRows = R"({"LanguagesArray": [
    {"Id": 10001, "CN": "开始", "TW": "開始", "EN": "Start", "KR": "시작"},
    {"Id": 10002, "CN": "金币{0}", "TW": "金幣{0}", "EN": "", "KR": "코인{0}"},
    {"Id": 10001, "CN": "second row", "TW": "second row", "EN": "second row", "KR": "second row"}
]})";

// Content with the language table, the three fonts and their 24 materials.
class LanguageMgrTest : public ::testing::Test
{
protected:
    LanguageMgrTest()
    {
        // The content lists assets by these type names, so both loaders are registered before
        // anything is loaded.
        engine::AssetTypeRegistry::Register("Font", &engine::FontAsset::Load);
        engine::AssetTypeRegistry::Register("Material", &engine::Material::Load);
        // Static state left by an earlier test would make Init believe it had already run.
        LanguageMgr::Reset();
        EXPECT_TRUE(engine::StoredSettings::OpenMain(m_App.DataDir()));
    }
    ~LanguageMgrTest() override
    {
        // The subscription's callback captures this fixture, so it is released before the fixture
        // goes away. The pointer is null in tests that do not call StartContent.
        if (m_ChangeRelease) m_ChangeRelease->Release();
        LanguageMgr::Reset();
        engine::StoredSettings::Main().Close();
    }

    // Builds the content and connects the managers. With withFonts false the fonts stay listed but
    // their files are not written, so loading them fails. The tables argument replaces the table
    // list, which lets a test leave the language table out.
    void StartContent(bool withFonts = true, const char* tables = R"({"tables": ["LanguagesTable"]})")
    {
        std::string entries =
            R"("Jsons/TableConfig.json": { "file": "Jsons/TableConfig.json", "type": "Text" },
                                 "Jsons/LanguagesTable.json": { "file": "Jsons/LanguagesTable.json", "type": "Text" })";
        m_Content.WriteFile("Jsons/TableConfig.json", tables);
        m_Content.WriteFile("Jsons/LanguagesTable.json", LanguageRows);
        for (const char* folder : {"CN", "TW", "KR"})
        {
            const std::string font = std::string(folder) + "/" + folder + ".asset";
            entries += ",\"" + font + "\": { \"file\": \"" + font + "\", \"type\": \"Font\" }";
            if (withFonts)
                m_Content.WriteFile(font,
                                    std::string(R"({"name": ")") + folder + R"(", "file": "fonts/x.ttf"})");
            // Maps the folder name to the enum number: CN is 1, TW is 2 and KR is 4. EN, number 3,
            // has no folder because it uses the CN font and materials.
            for (const auto& [type, address] :
                 LanguageMgr::MaterialAddresses(static_cast<Lang>(std::string(folder) == "CN"   ? 1
                                                                  : std::string(folder) == "TW" ? 2
                                                                                                : 4)))
            {
                entries += ",\"" + address + "\": { \"file\": \"" + address + "\", \"type\": \"Material\" }";
                m_Content.WriteFile(address, R"({"name": ")" + address +
                                                 R"(", "shader": "TextMeshPro/Distance Field"})");
            }
        }
        // ASSERT_ leaves only this function, which is why the steps below can rely on started
        // content.
        ASSERT_TRUE(m_Content.Start(entries));

        Injection::Context context;
        context.Install({&m_Assets});
        Injection::Injector injector(context);
        // The table manager gets its asset manager by injection, so this has to come before
        // InitAsync.
        m_Tables.InjectMembers(injector);
        bool listed = false;
        // A failed listing leaves the flag false, and the wait below then gives up and fails the
        // test.
        m_Tables.InitAsync([&listed](bool ok, std::int32_t) { listed = ok; });
        ASSERT_TRUE(m_App.RunUntil([&listed] { return listed; }, 5));

        // Set only here, so a test that skips StartContent runs Init without either manager.
        m_Language.tableMgr = &m_Tables;
        m_Language._assetMgr = &m_Assets;
        // Counts change events. Init raises one itself, so a test that switches once after it
        // expects 2.
        m_ChangeRelease = LumoFrameWork::EventManager::LanguageChangeEvent.Subscribe([this] { ++m_Changes; });
    }

    // Init, run until it completes; false when it does not within a few frames.
    bool InitNow()
    {
        bool done = false;
        m_Language.Init([&done] { done = true; });
        return m_App.RunUntil([&done] { return done; }, 10);
    }

    AssetBundleLoader& Loader() { return *AssetBundleLoader::Instance(); }
    // Gives -1 when nothing is stored, a value that none of the languages used here has.
    int Stored() { return engine::StoredSettings::Main().GetInt("LanguageType", -1); }

    testing_support::HeadlessApp m_App;
    testing_support::TempContentFolder m_Content;
    AssetMgr m_Assets;
    TableManager m_Tables;
    // Declared after the managers it points to, so it is destroyed before them.
    LanguageMgr m_Language;
    int m_Changes = 0;
    std::shared_ptr<LumoFrameWork::IRelease> m_ChangeRelease;
};

TEST_F(LanguageMgrTest, InitSelectsTheDefaultLanguageWithItsFontAndMaterials)
{
    StartContent();
    ASSERT_TRUE(InitNow());

    EXPECT_EQ(LanguageMgr::current(), Lang::TW);
    // The default is written to the settings as well, although nobody chose it: TW is stored as 2.
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(m_Changes, 1);
    ASSERT_NE(LanguageMgr::GetFontAsset(), nullptr);
    EXPECT_EQ(LanguageMgr::GetFontAsset()->Name(), "TW");
    // The eight material types are numbered 0 to 7, and each must have a material once Init
    // completes.
    for (int type = 0; type < 8; ++type)
        EXPECT_NE(LanguageMgr::GetFontMaterial(static_cast<Mat>(type)), nullptr) << type;
    EXPECT_EQ(LanguageMgr::GetFontMaterial(Mat::SDFShadow)->Name(), "TW/TW SDF Shadow.mat");

    EXPECT_EQ(LanguageMgr::GetLocalizedString(10001), "開始") << "the first row of an id wins";
    // Init also hooks the table into LocalizationExtensions, so code that looks texts up there
    // gets the same answer.
    EXPECT_EQ(LocalizationExtensions::GetLocalizedString(10001), "開始") << "installed as the text source";
    EXPECT_EQ(LanguageMgr::GetLocalizedString(99999), "");
    // Counts rows, not distinct ids, so the duplicate of 10001 is included.
    EXPECT_EQ(LanguageMgr::RowCount(), 3u);
}

TEST_F(LanguageMgrTest, ATextIdTheTableLacksIsLoggedOnceAndShowsEmpty)
{
    StartContent();
    ASSERT_TRUE(InitNow());
    // Created after Init, so ErrorCount below covers the lookups alone. The two lookups of 99999
    // add one error and the lookup of 0 adds none.
    testing_support::LogCapture log;
    EXPECT_EQ(LanguageMgr::GetLocalizedString(99999), "");
    EXPECT_EQ(LanguageMgr::GetLocalizedString(99999), "");
    EXPECT_EQ(LanguageMgr::GetLocalizedString(0), "") << "0 names no text";
    EXPECT_EQ(LanguageMgr::GetLocalizedString(10001), "開始");
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.HasError("the language table has no text 99999"));
}

TEST_F(LanguageMgrTest, InitAppliesAStoredLanguageAndIgnoresAnythingElse)
{
    struct Case
    {
        int stored;
        Lang expected;
    };
    for (const Case& c :
         {Case{1, Lang::CN}, Case{3, Lang::EN}, Case{4, Lang::KR}, Case{0, Lang::TW}, Case{9, Lang::TW}})
    {
        // Without the reset, a second Init would complete at once and the stored value would not
        // be read.
        LanguageMgr::Reset();
        engine::StoredSettings::Main().SetInt("LanguageType", c.stored);
        // The table names are null until content has started, so the content is set up in the
        // first round only and reused afterwards.
        if (m_Tables.AllTableNames() == nullptr) StartContent();
        ASSERT_TRUE(InitNow()) << c.stored;
        EXPECT_EQ(LanguageMgr::current(), c.expected) << c.stored;
    }
}

TEST_F(LanguageMgrTest, AStoredLanguageThatCannotBeReadIsNotStoredOverThisRun)
{
    engine::StoredSettings::Main().SetInt("LanguageType", 4);
    StartContent();
    // Makes the read itself fail, which is treated differently from a missing or unknown value:
    // the default is used, but the stored 4 must survive.
    engine::StoredSettings::Main().FailReadsForTest(true);
    testing_support::LogCapture log;
    ASSERT_TRUE(InitNow()) << "start-up goes on in the default language";
    // Reads are restored before Stored is called, as that helper goes through the same settings.
    engine::StoredSettings::Main().FailReadsForTest(false);
    EXPECT_EQ(LanguageMgr::current(), Lang::TW);
    EXPECT_TRUE(log.HasError("the stored language \"LanguageType\" could not be read"));
    EXPECT_EQ(Stored(), 4);

    bool changed = false;
    LanguageMgr::ChangeLanguage(Lang::CN, [&changed] { changed = true; });
    ASSERT_TRUE(m_App.RunUntil([&changed] { return changed; }, 10));
    EXPECT_EQ(LanguageMgr::current(), Lang::CN);
    // The block on writing outlasts Init: the change to CN takes effect for this run, but the
    // user's unread choice is kept.
    EXPECT_EQ(Stored(), 4) << "nothing is stored over that key in this run";

    // The next run reads it again.
    LanguageMgr::Reset();
    // Reset also lifts the effect of the failed read, so this Init finds 4 and selects KR.
    ASSERT_TRUE(InitNow());
    EXPECT_EQ(LanguageMgr::current(), Lang::KR);
}

TEST_F(LanguageMgrTest, SecondInitCompletesAtOnceWithoutLoading)
{
    StartContent();
    ASSERT_TRUE(InitNow());
    const std::size_t recorded = Loader().RecordedCount();
    bool done = false;
    m_Language.Init([&done] { done = true; });
    // Checked without running a frame, so the completion must have been called inside Init.
    EXPECT_TRUE(done);
    // An unchanged count of recorded assets shows that nothing was loaded again, and the single
    // change event shows that the language was not applied twice.
    EXPECT_EQ(Loader().RecordedCount(), recorded);
    EXPECT_EQ(m_Changes, 1);
}

TEST_F(LanguageMgrTest, SwitchingBetweenCnAndEnLoadsNothingAndCompletesAtOnce)
{
    engine::StoredSettings::Main().SetInt("LanguageType", 1);
    StartContent();
    ASSERT_TRUE(InitNow());
    const auto material = LanguageMgr::GetFontMaterial(Mat::Atlas);
    // CN and EN share one font set. The use count is taken here to show that the switch neither
    // releases the font nor takes another reference.
    const int cnUses = Loader().RefCount("CN/CN.asset");

    bool done = false;
    LanguageMgr::ChangeLanguage(Lang::EN, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(LanguageMgr::current(), Lang::EN);
    EXPECT_EQ(Stored(), 3);
    EXPECT_EQ(m_Changes, 2);
    EXPECT_EQ(LanguageMgr::GetFontMaterial(Mat::Atlas), material);
    EXPECT_EQ(Loader().RefCount("CN/CN.asset"), cnUses);
    EXPECT_EQ(LanguageMgr::GetLocalizedString(10001), "Start");
    // An empty column does not fall back to another language.
    EXPECT_EQ(LanguageMgr::GetLocalizedString(10002), "") << "an empty EN column shows the empty text";

    LanguageMgr::ChangeLanguage(Lang::CN, {});
    EXPECT_EQ(LanguageMgr::GetLocalizedString(10002), "金币{0}");
    // The inserted value contains format marks and must come out unchanged, so filling a
    // placeholder is plain replacement and not printf formatting.
    EXPECT_EQ(LocalizationExtensions::FillPlaceholders(LanguageMgr::GetLocalizedString(10002), {"%s%n"}),
              "金币%s%n");
}

TEST_F(LanguageMgrTest, SwitchingFromTwToKrReleasesTwBeforeLoadingKr)
{
    StartContent();
    ASSERT_TRUE(InitNow());
    ASSERT_TRUE(Loader().IsRecorded("TW/TW.asset"));

    bool done = false;
    LanguageMgr::ChangeLanguage(Lang::KR, [&done] { done = true; });
    EXPECT_FALSE(done);
    // Checked before any frame runs: the old font and materials are released inside
    // ChangeLanguage, so the two sets are not held together. Until the new assets arrive, font
    // lookups return null and callers have to cope with that.
    EXPECT_FALSE(Loader().IsRecorded("TW/TW.asset"));
    for (const auto& [type, address] : LanguageMgr::MaterialAddresses(Lang::TW))
        EXPECT_FALSE(Loader().IsRecorded(address)) << address;
    EXPECT_TRUE(Loader().IsLoading("KR/KR.asset"));
    EXPECT_EQ(LanguageMgr::GetFontAsset(), nullptr);
    EXPECT_EQ(LanguageMgr::GetFontMaterial(Mat::Atlas), nullptr) << "nothing of KR is in yet";
    EXPECT_EQ(Stored(), 2) << "stored when the change completes";

    m_App.RunFrames(1); // the font arrives; the materials are asked for
    EXPECT_FALSE(done);
    EXPECT_EQ(LanguageMgr::GetFontMaterial(Mat::SDFOutline), nullptr);
    // The second frame brings in the materials. Only then are the choice stored, the event raised
    // and the completion called.
    m_App.RunFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(Stored(), 4);
    EXPECT_EQ(m_Changes, 2);
    EXPECT_EQ(LanguageMgr::GetFontAsset()->Name(), "KR");
    EXPECT_EQ(LanguageMgr::GetFontMaterial(Mat::SDFOutline)->Name(), "KR/KR SDF Outline.mat");
    EXPECT_EQ(LanguageMgr::GetLocalizedString(10001), "시작");
}

TEST_F(LanguageMgrTest, ChangeToTheCurrentLanguageOrDefaultDoesNothing)
{
    StartContent();
    ASSERT_TRUE(InitNow());
    // 77 is a marker that no language uses. If either call below stored anything, it would be
    // overwritten.
    engine::StoredSettings::Main().SetInt("LanguageType", 77);
    bool done = false;
    LanguageMgr::ChangeLanguage(Lang::TW, [&done] { done = true; });
    LanguageMgr::ChangeLanguage(Lang::DEFAULT, [&done] { done = true; });
    m_App.RunFrames(2);
    // An ignored change does not call its completion, unlike the switch between CN and EN, which
    // completes at once. Callers must not wait for it.
    EXPECT_FALSE(done);
    EXPECT_EQ(m_Changes, 1);
    EXPECT_EQ(Stored(), 77);
    EXPECT_EQ(LanguageMgr::current(), Lang::TW);
}

TEST_F(LanguageMgrTest, ChangeAskedWhileAFontLoadsRunsAfterIt)
{
    StartContent();
    std::vector<std::string> order;
    m_Language.Init([&order] { order.push_back("init"); });
    m_App.RunFrames(1); // the table is in; the TW font is loading
    ASSERT_TRUE(LanguageMgr::IsFontLoading());
    // Asked while the TW font is still loading, so the request is held back. Init finishes and
    // reports first, and then the change to KR runs and releases the TW font.
    LanguageMgr::ChangeLanguage(Lang::KR, [&order] { order.push_back("kr"); });
    ASSERT_TRUE(m_App.RunUntil([&order] { return order.size() == 2; }, 10));
    EXPECT_EQ(order, (std::vector<std::string>{"init", "kr"}));
    EXPECT_EQ(LanguageMgr::current(), Lang::KR);
    EXPECT_EQ(LanguageMgr::GetFontAsset()->Name(), "KR");
    EXPECT_FALSE(Loader().IsRecorded("TW/TW.asset"));
}

TEST_F(LanguageMgrTest, AFontThatFailsIsLoggedAndTheChangeStillCompletes)
{
    testing_support::LogCapture log;
    StartContent(false);
    ASSERT_TRUE(InitNow()) << "the start must not wait for ever";
    EXPECT_TRUE(log.HasError("the font 'TW/TW.asset' of TW failed to load"));
    EXPECT_EQ(LanguageMgr::GetFontAsset(), nullptr);
    // The materials are still loaded after the font has failed, so only the font is missing.
    EXPECT_NE(LanguageMgr::GetFontMaterial(Mat::Atlas), nullptr);
    EXPECT_EQ(m_Changes, 1);
}

TEST_F(LanguageMgrTest, ALanguageTableThatCannotLoadLeavesTextsEmptyButCompletes)
{
    testing_support::LogCapture log;
    // The table list names another table only, so the language table cannot be found even though
    // its file was written.
    StartContent(true, R"({"tables": ["HeroTable"]})");
    ASSERT_TRUE(InitNow());
    EXPECT_TRUE(log.HasError("language table could not be loaded"));
    EXPECT_EQ(LanguageMgr::GetLocalizedString(10001), "");
    EXPECT_EQ(LanguageMgr::current(), Lang::TW);
}

// Without its table and asset managers the language manager says so once, naming both, and
// still completes with empty texts.
TEST_F(LanguageMgrTest, MissingServicesAreLoggedOnceByNameAndInitStillCompletes)
{
    testing_support::LogCapture log;
    // StartContent is not called, so both manager pointers are unset when Init runs.
    ASSERT_TRUE(InitNow());
    std::vector<std::string> errors;
    // Keeps only lines that mention LanguageMgr, so errors from other parts do not disturb the
    // count.
    for (const std::string& line : log.Errors())
        if (line.find("LanguageMgr") != std::string::npos) errors.push_back(line);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TableManager"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("AssetMgr"), std::string::npos) << errors[0];
    EXPECT_EQ(LanguageMgr::GetLocalizedString(10001), "");
}

TEST_F(LanguageMgrTest, LookupsBeforeTheTableGiveTheEmptyText)
{
    // Init has not run in this test, so each getter has to answer without a table or a font.
    EXPECT_EQ(LanguageMgr::GetLocalizedString(10001), "");
    EXPECT_EQ(LanguageMgr::GetFontAsset(), nullptr);
    EXPECT_EQ(LanguageMgr::GetFontMaterial(Mat::Atlas), nullptr);
    EXPECT_EQ(LanguageMgr::GetDefaultLanguageType(), Lang::TW);
    // A real font change is one between different font sets: TW to KR is one, CN to EN is not.
    EXPECT_TRUE(LanguageMgr::CheckReallyChangeFontAsset(Lang::TW, Lang::KR));
    EXPECT_FALSE(LanguageMgr::CheckReallyChangeFontAsset(Lang::CN, Lang::EN));
    EXPECT_EQ(LanguageMgr::FontAddress(Lang::DEFAULT), "Default");
    EXPECT_TRUE(LanguageMgr::MaterialAddresses(Lang::DEFAULT).empty());
    // EN resolves to the CN folder, which is what lets those two languages share their assets.
    EXPECT_EQ(LanguageMgr::MaterialAddresses(Lang::EN).front().second, "CN/CN Atlas.mat");
}

} // namespace
