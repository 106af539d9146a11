#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "hub/IHubSection.h"
#include "hub/MainPanelView.h"
#include "ui/panels/UIBasePanel.h"

#include <memory>
#include <vector>

class UnLockMgr;

// The hub screen: the one panel shown over the battle for the whole run (its view is a scene
// object of the first scene, registered by hand and marked always-shown). The panel is the
// frame: top currency bar, settings drop-down, bottom menu and pages, redirects, button sounds
// and the unlock overlays. Every other part of the hub is a section (IHubSection) made by
// MakeHubSections, injected from the panel's context and handed the panel's life steps.
class MainPanel : public UIBasePanel
{
public:
    // The boss-appearance sound (the battle HUD plays it).
    static constexpr int appearBossAudioId = 5413;
    static constexpr float BtnAudioVolume = 0.5f;
    // Redirect ids: page = id / 100; hero tab = (id % 100) / 10 below 100; shop tab likewise
    // for 400-499, and draw pool id % 10 when that is at most MaxDrawPool.
    static constexpr int RedirectPageStep = 100;
    static constexpr int RedirectTabStep = 10;
    static constexpr int ShopRedirectFirst = 400;
    static constexpr int ShopRedirectLast = 499;
    static constexpr int MaxDrawPool = 2;

    // Makes the sections; the base injects the panel from the parameter's context.
    explicit MainPanel(Param param);
    ~MainPanel() override;

    void InjectMembers(Injection::Injector& injector) override;
    // Base Init, then the frame's wiring and every section's Init (nothing when the view is not
    // a MainPanelView).
    void Init() override;
    // Base InitFinish, the frame's steps, then every section's InitFinish.
    void InitFinish() override;
    // Base Dispose, then the frame's subscriptions and every section's Dispose.
    void Dispose() override;

    // The bound view while it exists, else nullptr.
    MainPanelView* View() const override;
    // The section of that type, or nullptr.
    template <class T> T* Section() const
    {
        for (const auto& section : m_Sections)
            if (T* typed = dynamic_cast<T*>(section.get())) return typed;
        return nullptr;
    }
    const std::vector<std::unique_ptr<IHubSection>>& Sections() const { return m_Sections; }

    // Deselects every bottom button (the hero change screen, before it redirects).
    void ResetMainViewBottomBtnsState();
    // The battle HUD's main-line or chapter-battle layout (HubBattleHud).
    void SetChapterBattle(bool isBattle, bool isStyle1);
    // EventManager::UIRedirectEvent: closes every screen not always shown, deselects the bottom
    // menu, then selects the page (and tab, and draw pool) the id names; 0 only clears.
    void OnUIRedirect(int id);
    // EventManager::PlayBtnAudioEvent: every button sound of the program is played here.
    void OnPlayBtnAudio(int id);
    // Top bar texts from the shown values (the fly-up rolls move them).
    void RefreshCoin(double value);
    void RefreshGem(double value);
    void RefreshLv();
    // Settings drop-down: the settings button flips it, "SetBtn" opens the settings screen.
    void OnSettingBtnClick();
    void OnSetBtnClick();
    // Learn page entries.
    void OnMineButtonClick();
    void OnResearchButtonClick();
    // Hands the still-locked features to the view's lock overlays.
    void InitUnLockInfo();
    // A bottom button became selected: every section refreshes its page if it is shown.
    void OnBottomBtnIndexIsChange();

    // The settings drop-down is open.
    bool isSetContentOpen = false;
    // Raised by a shop redirect with the draw pool to centre (0 equipment, 1 partners, 2
    // skills); the shop page's section answers it.
    engine::Signal<MainPanel, int> OnCentreDrawPoolEvent;

    // Wired by Init (its required services there, its view a MainPanelView) and not disposed.
    bool Started() const { return m_Started; }

    // Required with the base's UserMgr and UIManager, checked once in Init. The base's AudioMgr
    // is optional: without it the buttons make no sound.
    UnLockMgr* unLockMgr = nullptr;

private:
    void InitFrame(MainPanelView& view);
    // A debug-build cheat behind "Panel/TestLVUP".
    void OnTestBtnClick();

    std::vector<std::unique_ptr<IHubSection>> m_Sections;
    // Init reached the sections (every required service there, the view a MainPanelView).
    bool m_Started = false;
    // Every handler the frame keeps, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
