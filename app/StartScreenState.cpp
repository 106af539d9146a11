/*
 * Prepares what the start screen needs and then opens it. Entry checks the injected managers,
 * takes the loader, makes the UI pool and queues three preload steps: texts, record, UI root. Each
 * step receives a done action, and calling it or passing it on is what lets start-up advance; a
 * step that returns without it leaves the start screen unopened. Execute opens the panel once the
 * steps are through. Callbacks that may arrive late check m_Alive, which Dispose replaces, before
 * they touch the state.
 */
#include "StartScreenState.h"

#include "StartScreenMgr.h"
#include "StartScreenPanel.h"

#include "core/GameEnum.h"
#include "core/assets/AssetMgr.h"
#include "core/assets/IResLoader.h"
#include "core/pools/PoolInitParam.h"
#include "core/pools/PoolMgr.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "startup/language/LanguageMgr.h"
#include "tables/TableManager.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIMgrView.h"

#include <string>

namespace app
{
namespace
{

LumoFrameWork::GameWorld* World()
{
    // Null while there is no game entry, so callers check the result or rely on the check in
    // Entry.
    LumoFrameWork::GameEntry* entry = LumoFrameWork::GameEntry::Instance();
    return entry != nullptr ? entry->GameWorld() : nullptr;
}

} // namespace

void StartScreenState::InjectMembers(Injection::Injector& injector)
{
    injector.Member(m_PoolMgr);
    injector.Member(m_UIMgr);
    injector.Member(m_AssetMgr);
    injector.Member(m_TableManager);
    injector.Member(m_LanguageMgr);
}

void StartScreenState::Entry()
{
    GameState::Entry();
    engine::Log::Info("StartScreenState: entry");
    // The steps use these pointers without checking them again, so nothing is queued unless they
    // are all there.
    if (m_PoolMgr == nullptr || m_UIMgr == nullptr || m_AssetMgr == nullptr || m_TableManager == nullptr ||
        m_LanguageMgr == nullptr || World() == nullptr)
    {
        engine::Log::Error("StartScreenState: the world lacks its managers (pools, panels, assets, tables or "
                           "language); the start screen is not shown");
        return;
    }
    // This may be null; LoadUiRoot checks it before use.
    loader = m_AssetMgr->GetLoader(LumoFrameWork::AssetMgr::LoadType::AssetBundle);
    // The panels' views come from the UI pool.
    m_PoolMgr->CreatePool(GameEnum::PoolType::UIEntity, LumoFrameWork::PoolInitParam(1, 2, true, 20, 15));

    // The order matters: texts and record are ready before the UI root exists, so the panel opened
    // at the end finds its language and its counts.
    AddPreload(PreloadStep(this, &StartScreenState::LoadTexts));
    AddPreload(PreloadStep(this, &StartScreenState::LoadRecord));
    AddPreload(PreloadStep(this, &StartScreenState::LoadUiRoot));
    PreLoad();
}

void StartScreenState::LoadTexts(engine::Action<> done)
{
    // The callback captures this as a bare pointer, so it must look at the token first; it holds
    // the token weakly, because a strong copy would keep it from ever expiring.
    const std::weak_ptr<int> alive = m_Alive;
    m_TableManager->InitAsync(
        [this, alive, done](bool loaded, std::int32_t)
        {
            if (alive.expired())
                return;
            if (!loaded)
                engine::Log::Error("StartScreenState: the table list could not be loaded; the language table's "
                                   "texts stay empty");
            // The language manager completes also without its table, so start-up goes on.
            m_LanguageMgr->Init(done);
        });
}

void StartScreenState::LoadRecord(engine::Action<> done)
{
    LumoFrameWork::GameWorld* world = World();
    StartScreenMgr* record = world->Create<StartScreenMgr>();
    // Installed in the world before it is read, so that injection can hand this same manager to
    // the panel later.
    world->InitInjectAndInstall(record);
    // done travels through InitNetData to its FinishInit, after the record was read and this start
    // counted.
    record->InitNetData(done);
}

void StartScreenState::LoadUiRoot(engine::Action<> done)
{
    // As with the other failures in this step, done is not called: without a UI root there is
    // nowhere to open a panel.
    if (loader == nullptr)
    {
        engine::Log::Error("StartScreenState: no asset loader; the UI root \"" + std::string(UiRootAddress) +
                           "\" cannot be loaded and the start screen is not shown");
        return;
    }
    const std::weak_ptr<int> alive = m_Alive;
    const std::string address(UiRootAddress);
    loader->LoadAsync<engine::TemplateAsset>(
        address,
        [this, alive, done, address](std::shared_ptr<engine::TemplateAsset> asset)
        {
            if (alive.expired())
                return;
            if (!asset)
            {
                engine::Log::Error("StartScreenState: \"" + address +
                                   "\" is not a view template; the start screen is not shown");
                return;
            }
            engine::GameObject* root = engine::Instantiate(*asset);
            // A failed instantiation and a template without the component both end as null here
            // and share one error.
            auto* view = root != nullptr ? root->GetComponent<LumoFrameWork::UIMgrView>() : nullptr;
            if (view == nullptr)
            {
                engine::Log::Error("StartScreenState: the template \"" + address +
                                   "\" has no UIMgrView component; the start screen is not shown");
                return;
            }
            // The view gets its injected members before the UI manager takes it over in Mediate.
            if (LumoFrameWork::GameWorld* world = World())
                world->InitInjectAndInstall(view);
            view->SetName(address);
            m_UIMgr->Mediate(view);
            // Keeps the UI root, and the panels under it, alive when another scene is loaded.
            engine::GameObject::DontDestroyOnLoad(root);
            // The root brings the event system, made after the entry switched multi-touch off.
            if (auto* events = root->GetComponentInChildren<engine::EventSystem>(true))
                events->SetMultiTouchEnabled(false);
            // Called last, since it leads on to Execute, which needs the UI manager to have its
            // root already.
            done();
        },
        false,
        [address]
        {
            // This callback captures only the address and never the state, so it needs no check of
            // the token.
            engine::Log::Error("StartScreenState: the UI root \"" + address +
                               "\" could not be loaded; the start screen is not shown");
        });
}

void StartScreenState::Execute()
{
    m_UIMgr->OpenPanel<StartScreenPanel>(std::make_shared<PanelParamBase>(),
                                         [] { engine::Log::Info("StartScreenState: the start screen is open"); });
}

void StartScreenState::Dispose()
{
    GameState::Dispose();
    // Dropping the old token makes the weak copies in pending callbacks expire even while the
    // state object itself lives on; the new one serves callbacks of a later entry.
    m_Alive = std::make_shared<int>(0);
    // These pointers are borrowed, so they are cleared and not deleted; Entry takes the loader
    // anew and refuses to go on without the managers.
    loader = nullptr;
    m_PoolMgr = nullptr;
    m_UIMgr = nullptr;
    m_AssetMgr = nullptr;
    m_TableManager = nullptr;
    m_LanguageMgr = nullptr;
}

} // namespace app
