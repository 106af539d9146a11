#pragma once

#include "engine/core/Connection.h"
#include "hub/IHubSection.h"
#include "ui/widgets/lists/BasicSkillItemGridAdapter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace LumoFrameWork
{
class UIManager;
}

class CommonAdapterView;
class EquipBaseInfo;
class GuideMgr;
class UserMgr;

// The skills (hero page, tab 1) and the partners (the partner page): slots above a grid of every
// item of the kind; from the grid an item is opened, put into a free slot, taken out, or made
// to wait for the slot whose item it replaces. Strengthen-all per kind; the skills' go-to
// button sends the player to the skill draw.
class HubSkillPartnerPages : public IHubSection
{
public:
    using ModelPtr = std::shared_ptr<BasicSkillItemGridAdapter::MyGridItemModel>;

    static constexpr int PartnerPageIndex = 1;
    static constexpr const char* SkillTabPath =
        "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/SkillTab";
    static constexpr const char* PartnerPagePath = "Panel/Bottom/MenuContent/PartnerMenu/Page";
    // The shop page with the skill pool in the centre of the draw carousel.
    static constexpr int SkillDrawRedirectId = 402;
    // Tips when no slot of the kind is open yet.
    static constexpr std::int32_t NoSkillSlotTipId = 11052;
    static constexpr std::int32_t NoPartnerSlotTipId = 11051;

    HubSkillPartnerPages();
    ~HubSkillPartnerPages() override;

    void InjectMembers(Injection::Injector& injector) override;
    // Without a required service it logs what is missing and does not start.
    void Init(MainPanel& panel, MainPanelView& view) override;
    void OnBottomBtnIndexIsChange() override;
    void Dispose() override;

    CommonAdapterView* SkillAdapterView() const { return m_SkillAdapterView.get(); }
    CommonAdapterView* PartnerAdapterView() const { return m_PartnerAdapterView.get(); }

    void RefreshSkillSlotItem();
    void RefreshSkillItems();
    void RefreshPartnerSlotItem();
    void RefreshPartnerItems();

    void OnSkillSlotItemClick(std::int32_t equipId, std::int32_t slotId, EquipBaseInfo* willReplaceOtherInfo);
    void OnPartnerSlotItemClick(std::int32_t equipId, std::int32_t slotId,
                                EquipBaseInfo* willReplaceOtherInfo);
    void OnSkillItemClick(const ModelPtr& model);
    void OnPartnerItemClick(const ModelPtr& model);
    void OnSkillItemUpClick(const ModelPtr& model);
    void OnPartnerItemUpClick(const ModelPtr& model);
    void OnSkillItemDownClick(const ModelPtr& model);
    void OnPartnerItemDownClick(const ModelPtr& model);
    void HandleSlotItemClick(EquipBaseInfo* info, EquipBaseInfo* willReplaceOtherInfo);
    void HandleInfoItemClick(EquipBaseInfo* info);
    // EventManager::WillReplaceCommonSlotInfo: the item info screen equips an item while every
    // slot of its kind is full.
    void OnWillReplaceCommonSlotInfo(EquipBaseInfo* info);
    void OnStrengthSkillBtnClick();
    void OnStrengthPartnerBtnClick();
    void OnSkillToBtnClick();

    // Injected. Required, checked once in Init:
    UserMgr* userMgr = nullptr;
    // Optional: without the guide its pointer skips the grid, without the panel manager a
    // press opens no item screen.
    GuideMgr* guideMgr = nullptr;
    LumoFrameWork::UIManager* uiMgr = nullptr;

private:
    enum class Kind
    {
        Skill,
        Partner,
    };

    bool IsPartnerPageShown() const;
    EquipBaseInfo* FindInfo(Kind kind, std::int32_t id) const;
    Kind KindOf(const EquipBaseInfo* info) const;
    CommonAdapterView* AdapterViewOf(Kind kind) const;
    void OnItemUpClick(Kind kind, const ModelPtr& model);
    void OnItemDownClick(Kind kind, const ModelPtr& model);
    // Whether the item may go into a slot now: owned and in no slot.
    static bool CanGoIntoSlot(const EquipBaseInfo* info);
    void WireAdapterView(Kind kind, CommonAdapterView& view);
    // Registers the first active guide marker of the grid with the guide.
    void RegisterGridGuide(CommonAdapterView* view);

    // Set only once started: the pages answer nothing before.
    MainPanelView* m_View = nullptr;
    std::unique_ptr<CommonAdapterView> m_SkillAdapterView;
    std::unique_ptr<CommonAdapterView> m_PartnerAdapterView;
    // Every handler the pages keep while started, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
