#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"
#include "hub/IHubSection.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class TemplateAsset;
class Transform;
} // namespace engine

class AttributeItem;
class FightAttribution;
class FightSkillItem;
class HeroInfo;
class MyText;
class PlayStage;
class RoleEntityInfoContainer;
class UIButton;
class UIViewBase;
class UserMgr;

// The hub's battle controls below the battlefield: one widget per skill slot of the hero
// (lock, empty, icon, cooldown and active duration; a press casts by hand, or on an empty slot
// in the main line sends the player to the skill tab), the automatic-skill switch, the row of
// fight-attribute upgrades (held presses repeat), the combat-power figure with its change tip,
// and the hero display of the hero page. It shows the battle's and the player data's state and
// forwards the presses.
class HubSkillBar final : public IHubSection
{
public:
    // The skill node under the view; the skill widgets, the switch and the combat power hang here.
    static constexpr std::string_view SkillPath = "Panel/AttributesViewCanvas/AttributesView/Skill";
    static constexpr std::string_view AttributesPath =
        "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent";
    // The hero page's first tab, holding the hero display ("Player/LvTxt" ...).
    static constexpr std::string_view HeroTabPath =
        "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/FactorTab";
    // The redirect of an empty skill slot: the skill tab of the hero page.
    static constexpr int EmptySkillSlotRedirectId = 10;
    static constexpr std::int32_t CostShortTipId = 11066;

    // One skill slot as the widgets show it.
    struct FightSkillItemData
    {
        FightSkillItemData(std::int32_t slotId, bool isUnLock, std::string icon, bool isEquipped)
            : SlotId(slotId), IsUnLock(isUnLock), Icon(std::move(icon)), IsEquipped(isEquipped)
        {
        }
        std::int32_t SlotId = 0;
        bool IsUnLock = false;
        std::string Icon;
        bool IsEquipped = false;
    };

    HubSkillBar();
    ~HubSkillBar() override;
    HubSkillBar(const HubSkillBar&) = delete;
    HubSkillBar& operator=(const HubSkillBar&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    void Init(MainPanel& panel, MainPanelView& view) override;
    void Dispose() override;

    // What Init does with the view: looks up the parts, subscribes and shows everything once.
    void Bind(UIViewBase& view);

    // ---- skills ----
    void RefreshFightSkills();
    void InitFightSkills(const std::vector<RoleEntityInfoContainer*>& skillInfoContainers);
    void RefreshSkillCd(float slotId, float cur, float total);
    void RefreshSkillDuration(float slotId, float cur, float total);
    void OnSkillDispose(std::int32_t slotId);
    void OnFightSkillItemClick(std::int32_t slot);
    void OnSkillAutoBtnClick();
    void RefreshSkillAuto();
    void ResetFightSkills() {}

    // ---- fight attributes and combat power ----
    void RefreshFightAttributions(std::int32_t id);
    void OnFightAttributionCanCost();
    void OnFightAttributionBtnClick(std::int32_t fightAttributionId, bool isPressing);
    void RefreshBattle(double battle);
    void RefreshBattleHero();

    // ---- the view's operations ----
    void RefreshFightSkills(const std::vector<FightSkillItemData>& datas);
    void RefreshFightSkillCd(std::int32_t slotId, float cur, float total, bool finish);
    void RefreshFightSkillDuration(std::int32_t slotId, float cur, float total, bool finish);
    void DisposeResetSkillSlotItem(std::int32_t slotId);
    void RefreshSkillAuto(bool isAuto);
    void RefreshBattleAttributions(std::int32_t id,
                                   const std::vector<std::shared_ptr<FightAttribution>>& attributions,
                                   bool canTween);
    void RefreshBattleValue(double battle);
    void RefreshBattleHero(HeroInfo* info);

    // The skill slots of the current hero that still exist.
    std::vector<RoleEntityInfoContainer*> CurSkillInfoContainers() const;
    double LastBattle() const { return lastBattle; }

    // ---- parts, for the tests ----
    std::vector<FightSkillItem*> _fightSkillItems;
    UIButton* AutoBtn = nullptr;
    MyText* skillAutoTxt = nullptr;
    engine::Transform* zidong = nullptr;
    MyText* battleTxt = nullptr;
    std::vector<AttributeItem*> _attributeItems;
    std::map<std::int32_t, AttributeItem*> _attributeItemDics;
    MyText* lvTxt = nullptr;
    MyText* nameTxt = nullptr;
    engine::Image* qualityIcon = nullptr;
    engine::Handle<engine::GameObject> curUIHero;
    // The figures shown so far, by hero.
    std::map<const HeroInfo*, engine::Handle<engine::GameObject>> uiHeroDic;
    // Figure loads asked for, for the tests.
    int HeroFigureLoads() const { return m_HeroFigureLoads; }

private:
    // One skill slot the bar follows: its cooldown, duration and disposal reports. The slot
    // belongs to the hero entity; once it is gone its lists go with it, so a slot whose
    // dispose report is no longer connected is gone too and never read again.
    struct SkillSlot
    {
        RoleEntityInfoContainer* container = nullptr;
        engine::Connection cd;
        engine::Connection duration;
        engine::Connection dispose;
        bool Alive() const { return dispose.Connected(); }
    };

    void LookUpParts(engine::Transform& root);
    void Subscribe();
    SkillSlot* FindSlot(std::int32_t slotId);
    FightSkillItem* FindSkillItem(std::int32_t slotId) const;
    void OnHeroFigureLoaded(const HeroInfo* info, const std::shared_ptr<engine::TemplateAsset>& asset);
    void BindAttributeItems();

    // Injected; both required, checked once where the bar is bound.
    UserMgr* userMgr = nullptr;
    PlayStage* playStage = nullptr;

    UIViewBase* m_View = nullptr;
    bool m_Bound = false;
    std::vector<SkillSlot> curSkillInfoContainers;
    double lastBattle = -1.0;
    // The attribute whose upgrade button is held (0: none), and the frame its hold ended in.
    std::int32_t m_HoldingAttributionId = 0;
    std::int64_t m_HoldReleasedFrame = -1;
    int m_HeroFigureLoads = 0;

    // Every handler the bar keeps while bound, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    // Figure loads reach the section only while it is bound.
    engine::LifetimeGuard m_Lifetime;
};
