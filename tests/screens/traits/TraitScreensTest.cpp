/*
 * Checks the race-set screen and the trait book against the trait data of the running user. The
 * expected texts, counts and highlights are worked out from the same TraitInfo and table rows that
 * the screens read. Two tests swap in damaged copies of table rows while a screen opens, then look
 * for the shortened display and the logged error. The swap has to be undone before any assertion
 * can leave the test, because the copies are locals. The last test reaches both screens by taps
 * through the hub instead of opening them directly.
 */
#include "screens/relic/RelicScreensFixture.h"

#include "core/helpers/GameHelperFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/TraitGearInfo.h"
#include "player/TraitInfo.h"
#include "screens/traits/TraitsBookPanel.h"
#include "screens/traits/TraitsBookPanelView.h"
#include "screens/traits/TraitsGearItem.h"
#include "screens/traits/TraitsGearPanel.h"
#include "screens/traits/TraitsGearPanelView.h"
#include "support/LogCapture.h"
#include "ui/widgets/buttons/UIButton.h"
#include "tables/rows/TraitsAttributionTable.h"
#include "tables/rows/TraitsGearTable.h"

#include <gtest/gtest.h>

namespace hub_test
{
namespace
{

using TraitScreensTest = RelicScreensTest;

// Walks every gear row and every text line in it. The number of effect values decides how many
// lines are in use, and the lines after them must be hidden.
TEST_F(TraitScreensTest, TheRaceSetScreenHighlightsTheStepReachedAndHidesSpareLines)
{
    TraitInfo* traits = user->TraitInfo();
    ASSERT_NE(traits, nullptr);
    TraitsGearPanel* panel = OpenScreen<TraitsGearPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Shown<TraitsGearPanel>());
    TraitsGearPanelView* view = panel->TypedView();
    ASSERT_EQ(view->gearItems.size(), traits->GearInfos.size());
    for (std::size_t i = 0; i < traits->GearInfos.size(); ++i)
    {
        const TraitGearInfo& gear = *traits->GearInfos[i];
        const TraitsGearItem& row = *view->gearItems[i];
        EXPECT_EQ(Text(row.lvTxt), std::to_string(gear.Lv) + "级");
        const std::size_t steps = gear.Table->EffectValuePercent.size();
        // Strictly more lines than steps, so each row has at least one spare line and the hidden
        // case is really tested.
        ASSERT_GT(row.desTxts.size(), steps);
        for (std::size_t j = 0; j < row.desTxts.size(); ++j)
        {
            EXPECT_EQ(row.desTxts[j]->GetGameObject()->ActiveSelf(), j < steps);
            if (j >= steps) continue;
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the line begins with the needed count in brackets.
            EXPECT_EQ(Text(row.desTxts[j]).rfind("(" + std::to_string(gear.Table->NeedTypeNum[j]) + ")", 0),
                      0u);
            // The step's bonus stands in its line.
            const std::string bonus = GameHelper::ToString(gear.Table->EffectValuePercent[j] * 100.0f) + "%";
            EXPECT_NE(Text(row.desTxts[j]).find(bonus), std::string::npos) << Text(row.desTxts[j]);
            const engine::Color color = row.desTxts[j]->Color();
            const bool lit = gear.Lv == static_cast<int>(j) + 1;
            // Compares red and blue only, so the highlight colour has to differ from the plain one
            // in at least one of these two.
            EXPECT_EQ(color.r == view->selectColor.r && color.b == view->selectColor.b, lit) << i << "," << j;
        }
    }
}

TEST_F(TraitScreensTest, TheTraitBookListsTheGradeChancesThenEveryTraitPerGrade)
{
    TraitInfo* traits = user->TraitInfo();
    ASSERT_NE(traits, nullptr);
    TraitsBookPanel* panel = OpenScreen<TraitsBookPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Shown<TraitsBookPanel>());
    // Group 0 holds the grade chances and the traits follow in table order, so table i is found in
    // group i + 1.
    ASSERT_EQ(panel->title2ItemModels.size(), 1 + traits->Tables.size());
    const auto& grades = panel->title2ItemModels[0].second;
    ASSERT_EQ(grades.size(), traits->GradeTables.size());
    EXPECT_EQ(grades[0]->Des, "40%");
    EXPECT_FALSE(grades[0]->Name.empty());
    EXPECT_EQ(panel->title2ItemModels[1].second.size(), traits->Tables[0]->Grade.size());
    EXPECT_FALSE(panel->title2ItemModels[0].first->IsExpand);
    EXPECT_GT(panel->TypedView()->traitsAdapter->Data()->Count(), 10);
}

// Every part under root named name whose parent is named parent.
void PartsNamed(const engine::GameObject& root, const std::string& parent, const std::string& name,
                std::vector<const engine::GameObject*>& found)
{
    // Looks at the children of root, not at root itself, and goes on below a match too. Matches
    // are appended to found, which is not cleared here.
    const engine::Transform* transform = root.GetTransform();
    for (std::size_t i = 0; i < transform->ChildCount(); ++i)
    {
        const engine::GameObject* child = transform->GetChild(i)->GetGameObject();
        if (child->Name() == name && root.Name() == parent) found.push_back(child);
        PartsNamed(*child, parent, name, found);
    }
}

TEST_F(TraitScreensTest, TheTraitBookRowsShowNoNameLine)
{
    TraitsBookPanel* panel = OpenScreen<TraitsBookPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Shown<TraitsBookPanel>());
    RunFrames(2);
    std::vector<const engine::GameObject*> names;
    PartsNamed(*panel->TypedView()->GetGameObject(), "Views", "NameTxt", names);
    int rows = 0;
    for (const engine::GameObject* name : names)
    {
        // The name line is expected to be off, so whether its row is on show is read from the
        // parent. Lines in hidden parts are skipped and not counted.
        if (!name->GetTransform()->Parent()->GetGameObject()->ActiveInHierarchy()) continue;
        // The row sits two levels up, above Views. Other parts that also have a NameTxt under
        // Views are left out by the row's name.
        const engine::Transform* row = name->GetTransform()->Parent()->Parent();
        if (row == nullptr || row->GetGameObject()->Name() != "RelicItemRow") continue;
        ++rows;
        EXPECT_FALSE(name->ActiveSelf()) << name->Path();
    }
    // Without this count the test would pass even if no matching row had been found.
    EXPECT_GT(rows, 3);
}

// Damaged table rows must cost only the grades they cannot describe: the book still opens, keeps
// the rest and logs the row and the column concerned.
TEST_F(TraitScreensTest, TheTraitBookLeavesOutGradesItsTablesCannotGiveAndSaysWhere)
{
    TraitInfo* traits = user->TraitInfo();
    ASSERT_NE(traits, nullptr);
    ASSERT_GE(traits->Tables.size(), 2u);
    // Row 0 with a value array two short, row 1 naming a grade without a row.
    TraitsAttributionTable shortRow = *traits->Tables[0];
    // Works on a copy, leaving the shared row intact. The row needs at least two grades, or the
    // unsigned subtraction would wrap round.
    shortRow.AttributionValuePercent.resize(shortRow.Grade.size() - 2);
    TraitsAttributionTable unknownGrade = *traits->Tables[1];
    unknownGrade.Grade[0] = 999;
    const TraitsAttributionTable* kept[] = {traits->Tables[0], traits->Tables[1]};
    traits->Tables[0] = &shortRow;
    traits->Tables[1] = &unknownGrade;
    testing_support::LogCapture log;
    TraitsBookPanel* panel = OpenScreen<TraitsBookPanel>(std::make_shared<PanelParamBase>());
    // The groups are built during opening, so the real rows can return at once. This stands before
    // the assertions because a failing one would leave the user's data pointing at dead locals.
    traits->Tables[0] = kept[0];
    traits->Tables[1] = kept[1];
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Shown<TraitsBookPanel>());
    EXPECT_EQ(panel->title2ItemModels[1].second.size(), shortRow.Grade.size() - 2);
    // Just the unknown grade is dropped. It is the first in its row, so this also shows that the
    // grades after it are still listed.
    EXPECT_EQ(panel->title2ItemModels[2].second.size(), unknownGrade.Grade.size() - 1);
    EXPECT_TRUE(log.HasError("TraitsAttributionTable row " + std::to_string(shortRow.Id) +
                             ": AttributionValuePercent"));
    EXPECT_TRUE(log.HasError("TraitsAttributionTable row " + std::to_string(unknownGrade.Id) +
                             ": Grade 999 has no TraitsGradeTable row"));
}

TEST_F(TraitScreensTest, ARaceSetRowWithAShortNeedArrayShowsOnlyTheStepsItCanName)
{
    TraitInfo* traits = user->TraitInfo();
    ASSERT_NE(traits, nullptr);
    ASSERT_FALSE(traits->GearInfos.empty());
    TraitGearInfo& gear = *traits->GearInfos[0];
    TraitsGearTable shortRow = *gear.Table;
    // Leaves one needed count beside the full list of effect values, so only step 0 has both
    // halves of its line.
    shortRow.NeedTypeNum.resize(1);
    const TraitsGearTable* kept = gear.Table;
    gear.Table = &shortRow;
    testing_support::LogCapture log;
    TraitsGearPanel* panel = OpenScreen<TraitsGearPanel>(std::make_shared<PanelParamBase>());
    // Restored before the first assertion, for shortRow ends with this test while the gear lives
    // on in the user's data.
    gear.Table = kept;
    ASSERT_NE(panel, nullptr);
    const TraitsGearItem& row = *panel->TypedView()->gearItems[0];
    EXPECT_TRUE(row.desTxts[0]->GetGameObject()->ActiveSelf());
    // Step 1 still has an effect value but no needed count, so its line is hidden instead of being
    // read past the end of the array.
    EXPECT_FALSE(row.desTxts[1]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(log.HasError("TraitsGearTable row " + std::to_string(shortRow.Id) + ": NeedTypeNum"));
}

TEST_F(TraitScreensTest, TheHubsTraitTabOpensTheBookAndTheRaceSetScreen)
{
    const std::string tabs = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/";
    user->DispatchTaskEvent(GameEnum::TaskType::None, 0);
    // Sends the levels one by one in rising order, 101 to 118 inclusive, before the first tap on
    // the hub.
    for (int level = 101; level <= 118; ++level)
        user->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
    TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn");
    TapOn(tabs + "Tabs/Btns/TraitTabBtn");
    RunFrames(30);
    TapOn(tabs + "Content/TraitTab/GearBtn");
    RunFrames(30);
    ASSERT_TRUE(Shown<TraitsGearPanel>());
    // The race-set screen is closed by its own button and checked to be gone before the test goes
    // back to the tab for the book.
    TapOn(UI()->GetPanel<TraitsGearPanel>()->TypedView()->CloseBtn->GetGameObject());
    RunFrames(30);
    EXPECT_FALSE(Shown<TraitsGearPanel>());
    TapOn(tabs + "Content/TraitTab/TraitsBookBtn");
    RunFrames(30);
    ASSERT_TRUE(Shown<TraitsBookPanel>());
    // The same group count as when the book is opened directly, so the hub's way in leads to a
    // fully built book.
    EXPECT_EQ(UI()->GetPanel<TraitsBookPanel>()->title2ItemModels.size(),
              1 + user->TraitInfo()->Tables.size());
}

} // namespace
} // namespace hub_test
