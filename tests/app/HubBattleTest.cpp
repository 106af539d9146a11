// The hub's battle sections on the booted game: taps and a held press on a fight-attribute
// upgrade button change the level, the balance and the combat-power text as the player sees them.
#include "app/HubFixture.h"

#include "core/helpers/GameMathFormat.h"
#include "engine/input/IInputSink.h"
#include "hub/HubBattleHud.h"
#include "hub/HubSkillBar.h"
#include "player/FightAttribution.h"
#include "player/UserMgr.h"
#include "screens/items/AttributeItem.h"
#include "tables/rows/FightAttributionTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hub_test
{
namespace
{

// Drives one attribute row of the booted hub by touch and checks that the level, the balance and
// the shown combat power move together. Both tests first pay in the cost item through Funded and
// only then take their baselines, so the top-up never counts as part of the upgrade. One test taps
// once, the other keeps the pointer down and counts what the button reports.
constexpr std::string_view UpgradeRow =
    "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent/AttributeItem1";

class HubBattleTest : public HubFixture
{
protected:
    HubSkillBar* Bar() { return Hub() != nullptr ? Hub()->Section<HubSkillBar>() : nullptr; }

    // The attribute of the row, with enough of its cost item for many levels.
    FightAttribution* Funded(const AttributeItem& item)
    {
        // Yields nullptr when the user, the attribute or its table row is missing, so callers
        // assert on the result before reading a baseline.
        UserMgr* user = Get<UserMgr>();
        FightAttribution* att = user != nullptr ? user->GetFightAttribution(item.Id()) : nullptr;
        if (att == nullptr || att->Table() == nullptr) return nullptr;
        // 1e15 lies below 2^53 (about 9.007e15), so a double still holds whole amounts of this
        // size exactly and one level's cost is not lost in rounding.
        user->AddReward(att->Table()->CostId, 1e15, true);
        RunFrames(2);
        return att;
    }
};

TEST_F(HubBattleTest, TappingAnAttributeUpgradeRaisesTheCombatPowerText)
{
    ASSERT_NE(Bar(), nullptr);
    ASSERT_NE(Bar()->battleTxt, nullptr);
    HubBattleHud* hud = Hub()->Section<HubBattleHud>();
    ASSERT_NE(hud, nullptr);
    // The booted hub follows the hero's six skill slots and lists the four dungeons.
    EXPECT_EQ(Bar()->CurSkillInfoContainers().size(), Bar()->_fightSkillItems.size());
    EXPECT_EQ(Bar()->_fightSkillItems.size(), 6u);
    EXPECT_EQ(hud->chapterItems.size(), Get<UserMgr>()->ChapterInfos().size());
    auto* item = HubComponent<AttributeItem>(UpgradeRow);
    ASSERT_NE(item, nullptr);
    FightAttribution* att = Funded(*item);
    ASSERT_NE(att, nullptr);
    UserMgr* user = Get<UserMgr>();
    const std::int32_t level = att->Lv();
    const double balance = user->GetRewardCount(att->Table()->CostId);
    // Copied before the tap, since the balance must drop by the price of the level being bought,
    // not of the one after it.
    const double cost = att->NextCostValue;
    const std::string shown = Bar()->battleTxt->Text();
    // The text has to match the combat power already, or a later change could be a late refresh
    // rather than the upgrade.
    ASSERT_EQ(shown, GameMath::GetDoubleString(user->CombatPower(), true));

    TapOn(std::string(UpgradeRow) + "/StrengthBtn");
    EXPECT_EQ(att->Lv(), level + 1);
    EXPECT_DOUBLE_EQ(user->GetRewardCount(att->Table()->CostId), balance - cost);
    EXPECT_NE(Bar()->battleTxt->Text(), shown);
    EXPECT_EQ(Bar()->battleTxt->Text(), GameMath::GetDoubleString(user->CombatPower(), true));
    EXPECT_EQ(item->lvTxt->Text(), "LV." + std::to_string(level + 1));
}

TEST_F(HubBattleTest, AHeldUpgradeBuysOneLevelPerRepeatAndNoneAtTheRelease)
{
    auto* item = HubComponent<AttributeItem>(UpgradeRow);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->strengthBtn, nullptr);
    ASSERT_TRUE(item->strengthBtn->IsLongPress);
    FightAttribution* att = Funded(*item);
    ASSERT_NE(att, nullptr);
    UserMgr* user = Get<UserMgr>();
    std::vector<bool> reports;
    engine::Connection seen = item->strengthBtn->OnClickRefreshDataNotify.Connect(
        [&reports](UIButton*, bool repeat) { reports.push_back(repeat); });
    const std::int32_t level = att->Lv();
    const std::string shown = Bar()->battleTxt->Text();

    engine::GameObject* button = HubPart(std::string(UpgradeRow) + "/StrengthBtn");
    ASSERT_NE(button, nullptr);
    const engine::Vector2 at = ScreenCentre(*button);
    // Down is queued without its Up, so the press lasts through the whole second that follows; the
    // Up below uses the same pointer id and position to end this press.
    App().Backend().QueueTouch({0, engine::PointerPhase::Down, at});
    RunSeconds(1.0);
    EXPECT_FALSE(user->canRefreshCombatValue) << "combat power waits while the button is held";
    App().Backend().QueueTouch({0, engine::PointerPhase::Up, at});
    RunFrames(TapFrames);

    int repeats = 0;
    for (bool repeat : reports)
        repeats += repeat ? 1 : 0;
    // With reports of true, true, true, false, repeats is 3 and the size is 4: the level must rise
    // by 3, and the release's false buys nothing.
    ASSERT_GE(repeats, 3);
    ASSERT_GT(reports.size(), static_cast<std::size_t>(repeats)) << "the release reports too";
    EXPECT_EQ(att->Lv(), level + repeats);
    EXPECT_TRUE(user->canRefreshCombatValue);
    EXPECT_NE(Bar()->battleTxt->Text(), shown);
    EXPECT_EQ(Bar()->battleTxt->Text(), GameMath::GetDoubleString(user->CombatPower(), true));
}

} // namespace
} // namespace hub_test
