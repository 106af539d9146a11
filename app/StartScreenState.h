#pragma once

#include "core/injection/IInjectable.h"
#include "core/states/GameState.h"
#include "engine/core/Action.h"

#include <memory>
#include <string_view>

class LanguageMgr;
class TableManager;

namespace LumoFrameWork
{
class AssetMgr;
class IResLoader;
class PoolMgr;
class UIManager;
} // namespace LumoFrameWork

namespace app
{

// The program's first game state until the game's own start-up states come: it makes the UI
// pool, then loads, one step at a time, the table list and the language, the start screen's
// record and the UI root, and opens the start screen.
class StartScreenState : public LumoFrameWork::GameState, public Injection::IInjectable
{
public:
    // The view template of the UI root.
    static constexpr std::string_view UiRootAddress = "UIMgrView";

    void InjectMembers(Injection::Injector& injector) override;

    void Entry() override;
    void Exit() override {}
    void Update() override {}
    // Opens the start screen.
    void Execute() override;
    void Dispose() override;

    LumoFrameWork::PoolMgr* m_PoolMgr = nullptr;
    LumoFrameWork::UIManager* m_UIMgr = nullptr;
    LumoFrameWork::AssetMgr* m_AssetMgr = nullptr;
    TableManager* m_TableManager = nullptr;
    LanguageMgr* m_LanguageMgr = nullptr;
    // The asset-bundle loader, taken on entry.
    LumoFrameWork::IResLoader* loader = nullptr;

private:
    void LoadTexts(engine::Action<> done);
    void LoadRecord(engine::Action<> done);
    void LoadUiRoot(engine::Action<> done);

    // Lets loader and table callbacks that outlive the state see that it is gone.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

} // namespace app
