// The committed content serves every language: the language table loads and each language's
// font and eight materials come in without an error.
#include "startup/language/LanguageMgr.h"

#include "core/assets/AssetMgr.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/graphics/FontAsset.h"
#include "engine/graphics/Material.h"
#include "engine/storage/StoredSettings.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace
{

using Lang = LanguageMgr::LanguageType;
using Mat = LanguageMgr::MaterialType;

std::filesystem::path RealContent()
{
    return std::filesystem::path(GAME_CONTENT_DIR);
}

// Members are wired by hand here: SetUp loads the tables and then gives the language manager its
// two dependencies, so the test calls Init on an object that is ready for it.
class LanguageRealContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp still leads to TearDown, which finds m_Started false and touches
        // nothing.
        if (!std::filesystem::is_regular_file(RealContent() / "catalog.json"))
            GTEST_SKIP() << "no content at " << RealContent();
        // The registry is shared by the whole process, so a loader that another test has
        // registered is kept.
        if (!engine::AssetTypeRegistry::Has("Font"))
            engine::AssetTypeRegistry::Register("Font", &engine::FontAsset::Load);
        if (!engine::AssetTypeRegistry::Has("Material"))
            engine::AssetTypeRegistry::Register("Material", &engine::Material::Load);
        LanguageMgr::Reset();
        ASSERT_TRUE(engine::StoredSettings::OpenMain(m_App.DataDir()));
        ASSERT_TRUE(engine::ContentSystem::Initialize(RealContent()));
        // From here on TearDown has work to do, even when an assertion further down ends SetUp
        // early.
        m_Started = true;

        Injection::Context context;
        context.Install({&m_Assets});
        Injection::Injector injector(context);
        m_Tables.InjectMembers(injector);
        bool listed = false;
        // A load that reports failure leaves listed false, so it ends like one that never reports:
        // RunUntil gives up after 10 frames.
        m_Tables.InitAsync([&listed](bool ok, std::int32_t) { listed = ok; });
        ASSERT_TRUE(m_App.RunUntil([&listed] { return listed; }, 10));
        m_Language.tableMgr = &m_Tables;
        m_Language._assetMgr = &m_Assets;
    }

    void TearDown() override
    {
        if (!m_Started) return;
        LanguageMgr::Reset();
        m_Tables.Dispose();
        m_Assets.Dispose();
        engine::ContentSystem::Shutdown();
        engine::StoredSettings::Main().Close();
    }

    // Hands start a completion action and runs frames until it is called; false means 30 frames
    // went by without it.
    bool Settles(const std::function<void(engine::Action<>)>& start)
    {
        bool done = false;
        start(engine::Action<>([&done] { done = true; }));
        return m_App.RunUntil([&done] { return done; }, 30);
    }

    void ExpectFontAndMaterialsOf(Lang language)
    {
        // A fatal assertion leaves only this helper, so the caller's loop goes on to the next
        // language.
        ASSERT_EQ(LanguageMgr::current(), language);
        EXPECT_NE(LanguageMgr::GetFontAsset(), nullptr) << LanguageMgr::FontAddress(language);
        for (int type = 0; type < 8; ++type)
            EXPECT_NE(LanguageMgr::GetFontMaterial(static_cast<Mat>(type)), nullptr)
                << "language " << static_cast<int>(language) << ", material " << type;
    }

    testing_support::HeadlessApp m_App;
    LumoFrameWork::AssetMgr m_Assets;
    TableManager m_Tables;
    LanguageMgr m_Language;
    bool m_Started = false;
};

TEST_F(LanguageRealContentTest, EveryLanguageGetsItsFontAndMaterials)
{
    testing_support::LogCapture log;
    ASSERT_TRUE(Settles([this](engine::Action<> done) { m_Language.Init(std::move(done)); }));
    EXPECT_GT(LanguageMgr::RowCount(), 0u);
    ExpectFontAndMaterialsOf(Lang::TW);

    // Each step changes the language, beginning from TW; TW and EN come up again later, so going
    // back to a language loaded before is covered too.
    for (Lang language : {Lang::CN, Lang::EN, Lang::KR, Lang::TW, Lang::EN})
    {
        ASSERT_TRUE(Settles([language](engine::Action<> done)
                            { LanguageMgr::ChangeLanguage(language, std::move(done)); }));
        ExpectFontAndMaterialsOf(language);
    }
    EXPECT_EQ(log.ErrorCount(), 0u) << (log.Errors().empty() ? "" : log.Errors().front());
}

} // namespace
