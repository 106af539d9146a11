/*
 * Builds the running game that the UI tests work in and takes it down again. The content root is
 * made on first use and shared by later tests, while the engine, the world and the UI root are set
 * up afresh for each test. SetUp runs in a strict order: settings and component types, then
 * content, then the world, then the bound root view. Make is the way from a template address to a
 * live object, for SetUp as well as for the tests.
 */
#include "ui/panels/UiTestFixture.h"

#include "TestPanels.h"
#include "core/GameEnum.h"
#include "core/assets/AssetMgr.h"
#include "core/assets/IResLoader.h"
#include "core/injection/Injector.h"
#include "core/pools/PoolMgr.h"
#include "core/states/GameState.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkeletonContent.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UIContent.h"
#include "support/GameRunReset.h"
#include "support/TempFolder.h"
#include "tables/rules/GameHelperAtlas.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIMgrView.h"
#include "ui/startup/UIComponentTypes.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace panels_test
{

namespace
{

// The game's content with the test panels' templates added to its catalog.
void FillRoot(const std::filesystem::path& root)
{
    std::filesystem::copy(GAME_CONTENT_DIR, root,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);

    std::ifstream in(root / "catalog.json");
    // The ordered variant keeps the catalog's existing entries in their order when it is written
    // back.
    nlohmann::ordered_json catalog = nlohmann::ordered_json::parse(in);
    const std::filesystem::path fixtures =
        std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "ui" / "panels" / "fixtures" / "templates";
    // copy_file does not create missing folders, so the target must exist before the loop.
    std::filesystem::create_directories(root / "templates" / "test");
    for (const auto& file : std::filesystem::directory_iterator(fixtures))
    {
        if (file.path().extension() != ".json") continue;
        // The file stem is the address: PlainTestPanel.json becomes "PlainTestPanel", the class
        // name of its panel.
        const std::string address = file.path().stem().string();
        std::filesystem::copy_file(file.path(), root / "templates" / "test" / file.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
        // Assigning by address replaces an entry of the same name, so a test template wins over a
        // game one.
        catalog["entries"][address] = {{"file", "templates/test/" + file.path().filename().string()},
                                       {"type", "Template"}};
    }
    // The temporary stream closes at the end of this statement, so the catalog is complete on disk
    // before anyone loads it.
    std::ofstream(root / "catalog.json") << catalog.dump(1);
}

struct RootHolder
{
    // Members are constructed before the constructor body runs, so the folder exists when it is
    // filled, although it is declared below.
    RootHolder() { FillRoot(folder.Path()); }
    testing_support::TempFolder folder{"idlebattle-ui-content"};
};

} // namespace

const std::filesystem::path& TestContentRoot()
{
    static RootHolder holder;
    return holder.folder.Path();
}

void UiTestFixture::SetUp()
{
    m_App = std::make_unique<testing_support::HeadlessApp>();
    ASSERT_TRUE(engine::StoredSettings::OpenMain(m_App->DataDir()));
    engine::UIContent::Register();
    engine::SkeletonContent::Register();
    UIComponentTypes::Register();
    RegisterTestPanelViews();
    ASSERT_TRUE(engine::ContentSystem::Initialize(TestContentRoot()));

    // The start-up must be set before the GameEntry is added, because the world is expected to
    // exist as soon as AddComponent returns.
    LumoFrameWork::GameEntry::SetStartUp(LumoFrameWork::GameWorldStart::Compose<IdleState>());
    engine::GameObject* host = engine::GameObject::Create("GameEntry");
    m_Entry = host->AddComponent<LumoFrameWork::GameEntry>();
    // World() and Start() dereference these pointers unchecked, so both are asserted before first
    // use.
    ASSERT_NE(m_Entry->GameWorld(), nullptr);
    ASSERT_NE(LumoFrameWork::GameWorldStart::Of(World()), nullptr);
    // The initialise state makes the pools; the UI one is all these tests need.
    Start().m_PoolMgr->CreatePool(GameEnum::PoolType::UIEntity, LumoFrameWork::PoolInitParam{});

    // A derived fixture that clears the flag before this SetUp runs gets no root, and RootView()
    // stays null.
    if (m_BindRoot)
    {
        engine::GameObject* root = Make("UIMgrView");
        ASSERT_NE(root, nullptr);
        m_RootView = root->GetComponent<LumoFrameWork::UIMgrView>();
        ASSERT_NE(m_RootView, nullptr);
        Injection::Injector(*World().Context()).Inject(m_RootView);
        UiMgr().Mediate(m_RootView);
    }
    RunFrames(1);
}

engine::GameObject* UiTestFixture::Make(const std::string& address, engine::GameObject* parent)
{
    const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(address);
    const auto asset = handle.Result();
    if (!asset) return nullptr;
    engine::GameObject* made = engine::Instantiate(*asset, parent);
    handle.Release();
    return made;
}

// gtest runs this even after a fatal failure in SetUp, so the entry may still be null here.
void UiTestFixture::TearDown()
{
    testing_support::EndGameRun(m_Entry, m_App);
}

} // namespace panels_test
