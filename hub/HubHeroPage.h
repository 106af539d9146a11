#pragma once

#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "hub/IHubSection.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace LumoFrameWork
{
class UIManager;
}

class EquipmentSlotItem;
class HeroFactorView;
class HeroInfo;
class RedPointSystemMgr;
class UserMgr;
struct EquipmentSlotItemData;

// The hero page's first tab: the hero's factors in two styles, the hero change button and the
// three equipment slots, whose presses open the equipment screen.
class HubHeroPage : public IHubSection
{
public:
    // The hero page's bottom-menu index.
    static constexpr int PageIndex = 0;
    // The first tab's root under the view.
    static constexpr const char* FactorTabPath =
        "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/FactorTab";

    HubHeroPage();
    ~HubHeroPage() override;

    void InjectMembers(Injection::Injector& injector) override;
    // Without a required service it logs what is missing and does not start.
    void Init(MainPanel& panel, MainPanelView& view) override;
    void OnBottomBtnIndexIsChange() override;
    void Dispose() override;

    // Builds the factor block's follow-ups and fills it when the page is shown.
    void InitPlayerFactor();
    void RefreshPlayerFactor();
    void OnPlayerFactorClick(std::int32_t id);
    void ChangeRoleBtnClick();
    void RefreshEquipmentSlotItem();
    void OnEquipSlotToEquipItemClick(std::int32_t slotId);
    void OnEquipSlotItemClick(std::int32_t equipInfoId, std::int32_t slotId);

    HeroFactorView* FactorView() const { return m_FactorView.get(); }
    const std::vector<EquipmentSlotItem*>& EquipmentSlotItems() const { return equipmentSlotItems; }
    // The hero whose changes the own-factor style follows now.
    HeroInfo* FollowedHero() const { return m_FollowedHero; }

    // Injected. Required, checked once in Init:
    UserMgr* userMgr = nullptr;
    RedPointSystemMgr* redPointSystemMgr = nullptr;
    // Optional: without it a press opens no hero change or equipment screen.
    LumoFrameWork::UIManager* uiMgr = nullptr;

private:
    bool IsPageShown() const;
    // Follows the current hero's own changes, dropping the previous hero's.
    void FollowCurHero();
    void OnCurHeroChange();
    void OnFollowedHeroChanged(HeroInfo* hero);
    void AppendEquipmentRedPoints();
    void OpenEquipmentPanel(std::int32_t slotId, std::int32_t selectId);

    MainPanel* m_Panel = nullptr;
    // Set only once started: the page answers nothing before.
    MainPanelView* m_View = nullptr;
    std::unique_ptr<HeroFactorView> m_FactorView;
    std::vector<EquipmentSlotItem*> equipmentSlotItems;
    HeroInfo* m_FollowedHero = nullptr;
    // The followed hero's own changes; replaced when the current hero changes.
    engine::Connection m_HeroChanged;
    // Every other handler the page keeps while started, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    engine::LifetimeGuard m_Lifetime;
};
