#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "screens/herochange/HeroItem.h"
#include "ui/panels/TemplateCopy.h"
#include "ui/panels/UIViewBase.h"
#include "ui/text/ScrollViewItemCachePool.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

class ChildImage;
class HeroInfo;
class MyText;
class PlayerFactor01Item;
class UIButton;

// The hero change screen's template: the buttons under "Panel/Btns", the crystal and ad texts,
// the experience bar "Panel/ExpLv", the own-factor block "Panel/Factor01", the hero cells (copies
// of "Panel/HeroItem" in "Panel/HeroScrollView/Viewport/Content") and "Panel/Hero", where the
// selected hero's animated figure stands.
class HeroChangePanelView : public UIViewBase
{
public:
    static constexpr int HeroPoolCount = 10;
    static constexpr float HeroScale = 2.5f;

    UIButton* CloseBtn = nullptr;
    UIButton* AdBtn = nullptr;
    UIButton* StrengthBtn = nullptr;
    UIButton* EquippedBtn = nullptr;
    UIButton* EquipBtn = nullptr;
    UIButton* AchieveBtn = nullptr;
    MyText* craystalNumTxt = nullptr;
    MyText* rewardCraystalNumTxt = nullptr;
    MyText* lvTxt = nullptr;
    MyText* expProgressTxt = nullptr;
    ChildImage* expFg = nullptr;
    PlayerFactor01Item* playerFactor01Item = nullptr;
    HeroItem* heroPrefab = nullptr;
    engine::Transform* heroPrefabParent = nullptr;
    ScrollViewItemCachePool<HeroItem> heroItemPools;
    // The cells in use, cell i showing hero i.
    std::vector<HeroItem*> heroItems;
    engine::Transform* heroParent = nullptr;
    engine::Handle<engine::GameObject> curUIHero;
    // The loaded figures by hero id, kept for the view's life and only shown or hidden.
    std::map<std::int32_t, engine::Handle<engine::GameObject>> uiHeroDic;

    engine::Signal<HeroChangePanelView, std::int32_t> OnSelectHeroEvent;
    engine::Signal<HeroChangePanelView, std::int32_t> OnPlayerFactorClickEvent;

    void Init() override;
    void Dispose() override;
    void OnDestroy() override;

    // One cell per hero (made on the first call, filled in place later), the ad button, and the
    // selected hero (the last one marked selected).
    void RefreshHeros(const std::vector<std::shared_ptr<HeroInfo>>* infos, bool showAd,
                      std::int32_t adRewardCount);
    void SetInfo(HeroItem& item, const HeroInfo& info);
    void ShowAd(bool show, std::int32_t rewardCount);
    // "total/cost", red when the total does not cover the cost.
    void ShowCrystal(std::int32_t totalNum, std::int32_t costNum);
    // Buttons, experience bar, figure and factor block of the hero; nothing for none.
    void HandleSelectInfo(HeroInfo* info);
    void RefreshPlayerFactor01(HeroInfo* heroInfo);
    void OnSelectHero(std::int32_t heroId);
    void OnPlayerFactorClick(std::int32_t id);

    // The hero whose figure the view shows now, or wants to once it has loaded (0: none).
    std::int32_t ShownHeroId() const { return m_ShownHeroId; }
    // The figure loads asked for so far, by hero id (one per hero).
    const std::set<std::int32_t>& AskedHeroIds() const { return m_AskedHeroes; }

    static void Register();

private:
    // Shows the figure of that hero: the kept one, else one load of it; a figure that arrives
    // for a hero no longer shown is kept hidden.
    void ShowHero(const HeroInfo& info);
    void OnHeroLoaded(std::int32_t heroId, engine::GameObject* figure);
    void SetCurUIHero(engine::GameObject* figure);

    TemplateCopy m_HeroItemCopy;
    std::int32_t m_ShownHeroId = 0;
    std::set<std::int32_t> m_AskedHeroes;
};
