// The hub's skill bar on the real content: skill slot presses and masks, the automatic-skill
// switch, the fight-attribute upgrades (held presses included), the combat-power tip and the
// hero display.
#include "HubBattleHudFixture.h"
#include "support/SignalTestPeer.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "battle/entities/RoleEntity.h"
#include "battle/hud/FightSkillItem.h"
#include "core/helpers/GameMathFormat.h"
#include "engine/content/TemplateAsset.h"
#include "engine/ui/Image.h"
#include "player/FightAttribution.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/HeroInfo.h"
#include "player/SkillInfo.h"
#include "screens/items/AttributeItem.h"
#include "tables/rows/FightAttributionTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>
#include <tuple>
#include <vector>

namespace hub_test
{
namespace
{

using LumoFrameWork::EventManager;

// Records the redirects, combat-power tips and text tips that the bar raises. Skills() gives the
// bar under test; some tests call it on a line of its own because the bar has to exist before the
// hero does.
class HubSkillBarTest : public HubBattleHudFixture
{
protected:
    void SetUp() override
    {
        HubBattleHudFixture::SetUp();
        // The base may have skipped or failed, and then there is nothing to listen for.
        if (IsSkipped() || HasFatalFailure()) return;
        m_Redirects = EventManager::UIRedirectEvent.Connect([this](int id) { redirects.push_back(id); });
        // Stored in the event's order: the old figure, the change, and whether it rose. The tests
        // pick the parts by index.
        m_Tips = EventManager::BattleValueChangeTipEvent.Connect(
            [this](std::string last, std::string change, bool up) { tips.emplace_back(last, change, up); });
        m_TextTips =
            EventManager::TipEvent.Connect([this](std::string text) { textTips.push_back(std::move(text)); });
    }

    // The first skill slot of the hero that holds nothing.
    RoleEntityInfoContainer* EmptySlot()
    {
        // The list belongs to the current hero, so before a hero exists it is empty and the result
        // is null.
        for (RoleEntityInfoContainer* slot : Skills().CurSkillInfoContainers())
            if (slot->Empty()) return slot;
        return nullptr;
    }

    // Searches by slot id, not by index, and returns null for an id without a widget.
    FightSkillItem* SkillItem(std::int32_t slotId)
    {
        for (FightSkillItem* item : Skills()._fightSkillItems)
            if (item->SlotId == slotId) return item;
        return nullptr;
    }

    // These three lists grow through the whole test; a test that cares about one press clears its
    // list just before it.
    std::vector<int> redirects;
    std::vector<std::tuple<std::string, std::string, bool>> tips;
    std::vector<std::string> textTips;
    engine::Connection m_Redirects;
    engine::Connection m_Tips;
    engine::Connection m_TextTips;
};

TEST_F(HubSkillBarTest, TheTemplateGivesOneWidgetPerSkillSlotAndAttribute)
{
    HubSkillBar& bar = Skills();
    // Sizes are compared first, because the loop indexes both lists with the same counter.
    ASSERT_EQ(bar._fightSkillItems.size(), User().AllSkillSlotInfos.size());
    for (std::size_t i = 0; i < bar._fightSkillItems.size(); ++i)
        EXPECT_EQ(bar._fightSkillItems[i]->SlotId, User().AllSkillSlotInfos[i]->Id());
    ASSERT_EQ(bar._attributeItems.size(), User().AllFightAttributions().size());
    for (std::size_t i = 0; i < bar._attributeItems.size(); ++i)
    {
        EXPECT_EQ(bar._attributeItems[i]->Id(), User().AllFightAttributions()[i]->Id());
        EXPECT_EQ(bar._attributeItems[i]->lvTxt->Text(),
                  "LV." + std::to_string(User().AllFightAttributions()[i]->Lv()));
    }
    ASSERT_NE(bar.battleTxt, nullptr);
    // Both sides go through the same formatter, so this checks which figure is shown and not how
    // it is written.
    EXPECT_EQ(bar.battleTxt->Text(), GameMath::GetDoubleString(User().CombatPower(), true));
}

TEST_F(HubSkillBarTest, AnEmptySlotSendsToTheSkillTabOnlyOnTheMainLine)
{
    // The slots come with the hero, so a stage has to run before one can be found.
    StartStage();
    RoleEntityInfoContainer* empty = EmptySlot();
    ASSERT_NE(empty, nullptr) << "a new player has an empty skill slot";
    FightSkillItem* item = SkillItem(empty->SLotId);
    ASSERT_NE(item, nullptr);
    // Drops anything raised while the stage started, so the next comparison sees this press alone.
    redirects.clear();
    engine::SignalTestPeer::Raise(item->OnItemBtnClickEvent, item->SlotId);
    EXPECT_EQ(redirects, std::vector<int>{HubSkillBar::EmptySkillSlotRedirectId});

    // In a dungeon run the same press does nothing.
    BattleChapterInfo* gold = dynamic_cast<BattleChapterInfo*>(User().GetChapterInfo(120));
    // The cast gives null if chapter 120 is missing or of another kind.
    ASSERT_NE(gold, nullptr);
    User().SelectChapterInfo(gold);
    Stage().ToChapterBattle(false);
    ASSERT_TRUE(
        RunStageUntil([this] { return Stage().BState() == PlayStage::BattleState::Chapter && EmptySlot(); }));
    redirects.clear();
    // The slot is looked up again and the earlier pointer is not reused, because slots last only
    // as long as their hero.
    engine::SignalTestPeer::Raise(SkillItem(EmptySlot()->SLotId)->OnItemBtnClickEvent, EmptySlot()->SLotId);
    EXPECT_TRUE(redirects.empty());
}

TEST_F(HubSkillBarTest, PressesBeforeTheHeroAndAfterItIsGoneAreIgnored)
{
    // Before the hero exists there are no slots.
    Skills();
    ASSERT_TRUE(Skills().CurSkillInfoContainers().empty());
    Skills().OnFightSkillItemClick(0);
    EXPECT_TRUE(redirects.empty());
    // The slots go with their hero: a kept slot is never read once its entity is gone.
    StartStage();
    // Kept as a number, not as a pointer, since the first hero is gone by the time of the
    // comparison.
    const std::int32_t firstHero = Stage().CurRoleEntity()->Guid();
    ASSERT_FALSE(Skills().CurSkillInfoContainers().empty());
    HeroModel()->SetHp(0.0);
    // Gives the stage up to 600 frames to bring a new hero. The null check covers the frames in
    // between, when there may be none.
    ASSERT_TRUE(RunStageUntil(
        [this, firstHero]
        { return Stage().CurRoleEntity() != nullptr && Stage().CurRoleEntity()->Guid() != firstHero; },
        60 * 10));
    // The bar has to have switched to the new hero's slots by itself, with no call from the test.
    EXPECT_EQ(Skills().CurSkillInfoContainers(), Stage().CurRoleEntity()->SkillSlotList());
    // No expectation follows these two calls: they pass by returning without touching a slot of
    // the dead hero.
    Skills().RefreshSkillCd(0.0f, 1.0f, 2.0f);
    Skills().OnFightSkillItemClick(0);
}

TEST_F(HubSkillBarTest, AnEquippedSkillStartsWithAFullMaskUnlessReady)
{
    // The hub is up before the hero, as in the game.
    Skills();
    StartStage();
    // The skill has to be owned before it can be equipped, because the next line looks it up among
    // the player's skills.
    User().AddSkill(31001, 1, false);
    User().EquipSkillToSlot(User().AllSkillSlotInfos, User().GetSkillInfo(31001), true);
    RoleEntityInfoContainer* slot = nullptr;
    // The null test keeps the first filled slot although the loop runs on to the end.
    for (RoleEntityInfoContainer* each : Skills().CurSkillInfoContainers())
        if (!each->Empty() && slot == nullptr) slot = each;
    ASSERT_NE(slot, nullptr);
    FightSkillItem* item = SkillItem(slot->SLotId);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(Active(item->empty));
    // The cooling skill shows its grey icon under the mask, the ready one its coloured icon.
    EXPECT_EQ(ParentActive(item->grayIcon), !slot->IsReady());
    // Whether the skill starts out ready depends on the content, so the expectations follow the
    // slot's own answer and hold either way.
    EXPECT_EQ(item->IconShown(), slot->IsReady());
    // The fill is full in both states; only the mask's visibility tells them apart.
    EXPECT_FLOAT_EQ(item->cd->FillAmount(), 1.0f);
    EXPECT_EQ(item->cd->GetGameObject()->ActiveSelf(), !slot->IsReady());
}

TEST_F(HubSkillBarTest, ACooldownReportFillsTheMaskWithTheRemainingFraction)
{
    StartStage();
    RoleEntityInfoContainer* slot = Skills().CurSkillInfoContainers().front();
    FightSkillItem* item = SkillItem(slot->SLotId);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->cd, nullptr);
    // The event sends the slot id as a float, followed by the time passed and the total: 3 of 12
    // seconds are gone, so 1 - 3/12 = 0.75 stays covered.
    engine::SignalTestPeer::Raise(slot->OnCdChangeEvent, static_cast<float>(slot->SLotId), 3.0f, 12.0f);
    EXPECT_FLOAT_EQ(item->cd->FillAmount(), 0.75f);
    // The running time of the skill uses the same sum on its own mask: 1 of 4 passed leaves 0.75.
    engine::SignalTestPeer::Raise(slot->OnDurationChangeEvent, static_cast<float>(slot->SLotId), 1.0f, 4.0f);
    EXPECT_FLOAT_EQ(item->executingCd->FillAmount(), 0.75f);
    // A total of nothing is a finished cooldown, not a division by zero.
    engine::SignalTestPeer::Raise(slot->OnCdChangeEvent, static_cast<float>(slot->SLotId), 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(item->cd->FillAmount(), 0.0f);
    // A report for a slot id without a container changes nothing.
    Skills().RefreshSkillCd(40.0f, 3.0f, 12.0f);
}

TEST_F(HubSkillBarTest, TheAutoSwitchShowsItsMarkAndSurvivesARestart)
{
    // The test works relative to the starting state, so it doesn't depend on the default of a new
    // player.
    const bool before = User().SkillAuto();
    engine::SignalTestPeer::Raise(Skills().AutoBtn->OnClickNotify, Skills().AutoBtn);
    ASSERT_EQ(User().SkillAuto(), !before);
    // The two marks exclude each other, so both are checked for each state.
    const auto marks = [this](bool on)
    {
        EXPECT_EQ(Skills().zidong->GetGameObject()->ActiveSelf(), on);
        EXPECT_EQ(Skills().skillAutoTxt->GetGameObject()->ActiveSelf(), !on);
    };
    marks(!before);

    // The bar is disposed of and dropped before the restart, so it doesn't cling to the old
    // player; the next call of Skills() brings up a new one.
    m_Skills->Dispose();
    m_Skills.reset();
    Restart();
    EXPECT_EQ(User().SkillAuto(), !before);
    // The new bar shows the saved state without a press.
    marks(!before);
    Skills().OnSkillAutoBtnClick();
    marks(before);
}

TEST_F(HubSkillBarTest, HoldingTheUpgradeSpendsOncePerRepeatAndNotAgainAtTheRelease)
{
    HubSkillBar& bar = Skills();
    FightAttribution* att = User().GetFightAttribution(101);
    ASSERT_NE(att, nullptr);
    const std::int32_t costId = att->Table()->CostId;
    // Far more than four levels cost, so a shortage can't end the hold. The balance below is read
    // after this gift.
    User().AddReward(costId, 1e12, true);
    const std::int32_t level = att->Lv();
    const double combat = User().CombatPower();
    double spent = 0.0;
    const double balance = User().GetRewardCount(costId);
    for (int repeat = 0; repeat < 3; ++repeat)
    {
        // Added before the press, because a bought level changes the next price.
        spent += att->NextCostValue;
        bar.OnFightAttributionBtnClick(101, true);
        // While the button is held this flag suspends the recomputation, which is why the combat
        // power below is still the old figure.
        EXPECT_FALSE(User().canRefreshCombatValue);
    }
    // The level over the whole test: +3 after the three repeats, still +3 after the release and
    // its click, and +4 after the later tap.
    EXPECT_EQ(att->Lv(), level + 3);
    EXPECT_DOUBLE_EQ(User().CombatPower(), combat) << "not recomputed while held";
    // The release ends the hold: no fourth level, and the combat power follows now.
    bar.OnFightAttributionBtnClick(101, false);
    EXPECT_EQ(att->Lv(), level + 3);
    EXPECT_TRUE(User().canRefreshCombatValue);
    EXPECT_GT(User().CombatPower(), combat);
    // The click the same release brings is part of it.
    bar.OnFightAttributionBtnClick(101, false);
    EXPECT_EQ(att->Lv(), level + 3);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(costId), balance - spent);
    // A plain tap later buys one level.
    RunStageFrames(1);
    spent += att->NextCostValue;
    bar.OnFightAttributionBtnClick(101, false);
    EXPECT_EQ(att->Lv(), level + 4);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(costId), balance - spent);
    // The widget shows the new level.
    EXPECT_EQ(bar._attributeItemDics.at(101)->lvTxt->Text(), "LV." + std::to_string(level + 4));
}

TEST_F(HubSkillBarTest, OnlyARisenLevelFlashesItsRow)
{
    HubSkillBar& bar = Skills();
    FightAttribution* att = User().GetFightAttribution(102);
    ASSERT_NE(att, nullptr);
    AttributeItem* row = bar._attributeItemDics.at(102);
    ASSERT_NE(row, nullptr);
    // Affordability changes keep the level: refilled, not flashed.
    att->SameLvRefresh = true;
    bar.RefreshFightAttributions(102);
    bar.RefreshFightAttributions(102);
    EXPECT_FALSE(row->selectTweener.IsActive());
    // The money is there so that the press really raises the level; without a purchase there would
    // be nothing to flash.
    User().AddReward(att->Table()->CostId, 1e12, true);
    bar.OnFightAttributionBtnClick(102, false);
    EXPECT_TRUE(row->selectTweener.IsActive());
    // An id without a row, or a single refresh before the first full one, changes nothing.
    bar.RefreshFightAttributions(4242);
    HubSkillBar fresh;
    InjectNow(&fresh);
    // This bar has had no full refresh, so it holds no rows. A refresh of one id must not start
    // filling the dictionary.
    fresh.RefreshBattleAttributions(102, User().AllFightAttributions(), true);
    EXPECT_TRUE(fresh._attributeItemDics.empty());
}

TEST_F(HubSkillBarTest, NoSpendAtTheTopLevelAndATipWhenShort)
{
    HubSkillBar& bar = Skills();
    FightAttribution* att = User().GetFightAttribution(101);
    ASSERT_NE(att, nullptr);
    const std::int32_t costId = att->Table()->CostId;
    // Short: the tip and nothing spent.
    User().Cost(costId, User().GetRewardCount(costId));
    const std::int32_t level = att->Lv();
    bar.OnFightAttributionBtnClick(101, false);
    EXPECT_EQ(att->Lv(), level);
    // The size is asserted because exactly one tip belongs to one refused press.
    ASSERT_EQ(textTips.size(), 1u);
    // At the top level: nothing spent, nothing raised.
    User().AddReward(costId, 1e12, true);
    // The saved level and the flag are both set by hand, since no purchase runs here to keep them
    // in step.
    att->_netFightAttributionData->Level = att->MaxLv;
    att->IsMax = true;
    const double balance = User().GetRewardCount(costId);
    // A new frame, so the press counts as one of its own and isn't taken for part of the previous
    // one.
    RunStageFrames(1);
    bar.OnFightAttributionBtnClick(101, false);
    EXPECT_EQ(att->Lv(), att->MaxLv);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(costId), balance);
    // An id without an attribute is ignored.
    bar.OnFightAttributionBtnClick(9999, false);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(costId), balance);
}

TEST_F(HubSkillBarTest, TheCombatPowerTipShowsTheOldValueAndTheWholeChange)
{
    // A bar not shown yet, so the figure it starts from is the test's.
    HubSkillBar bar;
    InjectNow(&bar);
    bar.RefreshBattle(950.0);
    EXPECT_TRUE(tips.empty()) << "the first figure raises no tip";
    bar.RefreshBattle(1003.7);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(std::get<0>(tips[0]), GameMath::GetDoubleString(950.0, true));
    // From 950 to 1003.7 is 53.7, and the tip shows 53: the fraction is dropped, not rounded.
    EXPECT_EQ(std::get<1>(tips[0]), GameMath::GetDoubleString(53.0, true));
    EXPECT_TRUE(std::get<2>(tips[0]));
    bar.RefreshBattle(1000.0);
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_FALSE(std::get<2>(tips[1]));
    // From 1003.7 down to 1000 is 3.7, shown as 3 without a sign; the direction is carried by the
    // flag alone.
    EXPECT_EQ(std::get<1>(tips[1]), GameMath::GetDoubleString(3.0, true));
    // The shown bar writes the figure.
    Skills().RefreshBattle(1234.0);
    EXPECT_EQ(Skills().battleTxt->Text(), GameMath::GetDoubleString(1234.0, true));
}

TEST_F(HubSkillBarTest, AHeroShownAgainReusesItsFigure)
{
    // A bare object is enough, because the test looks at how figures are loaded and reused, not at
    // what they look like.
    m_Loader.asset = engine::TemplateAsset::FromText(
        R"({"name": "Figure", "transform": {}, "components": [], "children": []})", "Figure");
    ASSERT_NE(m_Loader.asset, nullptr);
    HubSkillBar& bar = Skills();
    ASSERT_NE(bar.lvTxt, nullptr);
    // Two different heroes are needed to push the first figure out of view.
    ASSERT_GE(User().AllHeros.size(), 2u);
    HeroInfo* first = User().AllHeros[0].get();
    HeroInfo* second = User().AllHeros[1].get();
    bar.RefreshBattleHero(first);
    // The figure arrives only when the loader delivers, so it can't be read right after the
    // refresh.
    m_Loader.Deliver();
    // Taken after the first load; later counts are compared with this one, so loads from building
    // the bar don't matter.
    const int loads = m_Loader.loads;
    engine::GameObject* firstFigure = bar.curUIHero.Get();
    ASSERT_NE(firstFigure, nullptr);
    EXPECT_EQ(bar.lvTxt->Text(), "LV " + std::to_string(first->Lv()));
    bar.RefreshBattleHero(second);
    m_Loader.Deliver();
    EXPECT_EQ(m_Loader.loads, loads + 1);
    // The first figure is only switched off. It isn't destroyed, so the pointer stays usable for
    // the checks below.
    EXPECT_FALSE(firstFigure->ActiveSelf());
    // No delivery follows this time: a figure already loaded has to be back as soon as the call
    // returns.
    bar.RefreshBattleHero(first);
    EXPECT_EQ(m_Loader.loads, loads + 1) << "the cached figure is shown again";
    EXPECT_EQ(bar.curUIHero.Get(), firstFigure);
    EXPECT_TRUE(firstFigure->ActiveSelf());
}

} // namespace
} // namespace hub_test
