#pragma once

#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "ui/panels/CenterScaleOpenPanel.h"
#include "ui/widgets/buttons/HoldPress.h"

#include <cstdint>
#include <vector>

class HeroChangePanelView;
class HeroInfo;
class UIButton;

// The hero change screen: every hero, the selected one animated with its level, experience and
// own factors; crystals into experience, the day's hero ad, equipping an owned hero and, for one
// not owned, the way to where heroes are got. It follows the player's heroes only while shown.
//
// The player (UserMgr) is required: without it Init logs the miss, nothing is wired and each open
// closes the screen again. The panel manager is optional (the jump to the heroes' source still
// goes without it, only the open screens stay).
class HeroChangePanel : public CenterScaleOpenPanel
{
public:
    static constexpr std::int32_t AchieveRedirectId = 410;
    static constexpr const char* AdPage = "角色升级";
    static constexpr const char* AdTag = "经验宝石";

    explicit HeroChangePanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void Init() override;
    // A parameter of another screen (or none) closes the screen again; otherwise it opens on the
    // battle hero with no factor chosen.
    void Open(Param param, engine::Action<> callBack) override;
    void Refresh(Param param) override;
    void Close(engine::Action<> callBack) override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void Dispose() override;

    HeroChangePanelView* TypedView() const;
    // The parameter opens this screen: a HeroChangePanelParam, or the plain base that callers
    // which cannot see the class hand over.
    static bool UsableParam(const Param& param);

    void RefreshFactor(HeroInfo* info);
    void RefreshHeros();
    void RefreshHeroSystemAd();
    void RefreshCrystal(double now);
    void OnSelectHero(std::int32_t herId);
    void OnPlayerFactorClick(std::int32_t index);
    // One strengthen: the battle hero's click cost in crystals for one click's experience on the
    // selected hero. Nothing is spent unless that hero is owned, below its maximum level and the
    // cost is covered.
    void OnStrengthBtnClick(UIButton* btn, bool isPressing);
    void OnAdBtnClick();
    void OnAchieveBtnClick();
    void OnEquipBtnClick();
    void OnCloseBtnClick();

    // The hero whose change event the shown screen follows (nullptr while hidden).
    HeroInfo* FollowedHero() const { return m_FollowedHero; }

    HeroChangePanelView* view = nullptr;

    // Registers the view types and the panel class by its name.
    static void Register();

private:
    // The battle hero's click cost, or -1 (logged) when it cannot be paid from the tables.
    std::int32_t StrengthCost() const;

    // Set by Init once the view and the player are there.
    bool m_Started = false;
    // The view's buttons and events, made by Init.
    std::vector<engine::Connection> m_ViewConnections;
    HoldPress m_StrengthHold;
    // While shown: the hero followed is the battle hero of the moment of showing, released as
    // that very hero whatever the battle hero is by then; the player's changes followed.
    HeroInfo* m_FollowedHero = nullptr;
    std::vector<engine::Connection> m_ShownConnections;
    engine::LifetimeGuard m_Lifetime;
};
