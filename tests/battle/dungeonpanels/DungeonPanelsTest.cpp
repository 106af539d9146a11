// The dungeon panels made from their templates over the real player record and battle stage,
// opened as the panel manager opens them and tapped through the event system on the headless
// 1080 × 1920 screen.
#include "tests/battle/dungeonpanels/DungeonPanelsFixture.h"

#include "player/ServiceChecks.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "battle/dungeonpanels/ChapterInfoPanel.h"
#include "battle/dungeonpanels/ChapterInfoPanelParam.h"
#include "battle/dungeonpanels/ChapterInfoPanelView.h"
#include "battle/dungeonpanels/ChapterResultPanel.h"
#include "battle/dungeonpanels/ChapterResultPanelParam.h"
#include "battle/dungeonpanels/ChapterResultPanelView.h"
#include "battle/dungeonpanels/DungeonPanelTypes.h"
#include "battle/dungeonpanels/FailPanel.h"
#include "battle/dungeonpanels/FailPanelParam.h"
#include "battle/dungeonpanels/FailPanelView.h"
#include "battle/dungeonpanels/IChapterLottery.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanel.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanelParam.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanelView.h"
#include "battle/dungeonpanels/SpecialChapterResultPanel.h"
#include "battle/dungeonpanels/SpecialChapterResultPanelParam.h"
#include "battle/dungeonpanels/SpecialChapterResultPanelView.h"
#include "battle/dungeons/DungeonKinds.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "core/GameMath.h"
#include "core/LocalizationExtensions.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "player/ChapterInfoRegistry.h"
#include "tables/rows/MapTable.h"
#include "ui/panels/AdGates.h"
#include "ui/panels/IPanelAdGate.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"
#include "support/LogCapture.h"
#include "support/PanelShotFixture.h"
#include "support/Tap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace stage_test
{
namespace
{

using LumoFrameWork::EventManager;

// The title is checked by its language id and not by its words, so the test holds in whichever
// language the text is shown.
constexpr std::int32_t VictoryTextId = 12106;

using DungeonPanelsTest = DungeonPanelsFixture;

// The same item for every draw.
class SameItemLottery : public IChapterLottery
{
public:
    // Ignores what is asked for and gives one item 1001 with a count of 1. Three draws can then
    // end up as a single line of 3 only if equal items are merged.
    std::vector<RewardInfo> Lottery(std::int32_t, std::int32_t, std::int32_t, bool) override
    {
        RewardInfo line(1001, tables);
        line.SetCount(1);
        return {line};
    }
    // Not owned. The test sets it before the first draw, as each reward line is built from it.
    TableManager* tables = nullptr;
};

TEST_F(DungeonPanelsTest, TheEntryPanelShowsTheLevelAndMasksTheNextArrowAtTheHighest)
{
    BattleChapterInfo* gold = Chapter(120);
    ASSERT_NE(gold, nullptr);
    // Selected before the panel opens, so that the panel and the checks below look at the same
    // dungeon and level.
    User().SelectChapterInfo(gold);
    auto* panel = OpenPanel<ChapterInfoPanel, ChapterInfoPanelView>(
        "ChapterInfoPanel", std::make_shared<ChapterInfoPanelParam>(gold));
    ASSERT_NE(panel, nullptr);
    ChapterInfoPanelView* view = panel->TypedView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->lvTxt->Text(), gold->CurSelectLevelName());
    EXPECT_EQ(view->rewardTxt->Text(), GameMath::GetDoubleString(gold->CurSelectLevelRewardCount(), true));
    EXPECT_EQ(view->costTxt->Text(), std::to_string(gold->Table()->EnterCostNum));
    // The first level is the highest one open.
    ASSERT_EQ(gold->CurSelectLevelId(), gold->CurMaxLevelId());
    // At the highest open level the mask covers the next arrow and the normal picture is hidden.
    // The two are opposites, and both are checked again once a higher level is open.
    EXPECT_TRUE(view->nextArrowBtnMaskTrans->ActiveSelf());
    EXPECT_FALSE(view->normal->GetGameObject()->ActiveSelf());
    const std::int32_t level = gold->CurSelectLevelId();
    TapOn(view->NextArrowBtn);
    EXPECT_EQ(gold->CurSelectLevelId(), level) << "no level past the highest";

    // A second level opened: the arrow goes there and back, and the panel follows.
    gold->ChangeCurMaxLevelId();
    ASSERT_NE(gold->CurMaxLevelId(), level);
    TapOn(view->PreArrowBtn);
    EXPECT_EQ(gold->CurSelectLevelId(), level);
    // The selected level now lies below the highest, so the mask goes and the normal picture comes
    // back. The panel was not opened again, which shows that it follows the dungeon's changes by
    // itself.
    EXPECT_FALSE(view->nextArrowBtnMaskTrans->ActiveSelf());
    EXPECT_TRUE(view->normal->GetGameObject()->ActiveSelf());
    EXPECT_EQ(view->lvTxt->Text(), gold->CurSelectLevelName());
}

// Dispose takes every handler the entry panel made off the player's dungeon event and off its
// buttons.
TEST_F(DungeonPanelsTest, TheEntryPanelLeavesNoHandlerConnectedAfterDispose)
{
    auto* panel = OpenPanel<ChapterInfoPanel, ChapterInfoPanelView>(
        "ChapterInfoPanel", std::make_shared<ChapterInfoPanelParam>(Chapter(110)));
    ASSERT_NE(panel, nullptr);
    ChapterInfoPanelView* view = panel->TypedView();
    ASSERT_NE(view, nullptr);
    // Built while the panel is open, so that its counts include the panel's handlers. The lambdas
    // are called again after Dispose and read the view's buttons then, so the view has to outlive
    // the panel's disposal.
    const player_test::HandlerCounts handlers({
        {"dungeon changed", [this] { return User().OnChapterInfoChangeEvent.Count(); }},
        {"previous level", [view] { return view->PreArrowBtn->OnClickNotify.Count(); }},
        {"next level", [view] { return view->NextArrowBtn->OnClickNotify.Count(); }},
        {"close", [view] { return view->CloseBtn->OnClickNotify.Count(); }},
        {"enter", [view] { return view->ToBtn->OnClickNotify.Count(); }},
    });
    panel->Dispose();
    // Every listed count has to be one lower than before. A handler left behind would keep its
    // count up, and one taken off twice or made twice would show as well.
    EXPECT_TRUE(handlers.Moved(-1));
    // The panel is already disposed, so it is dropped here to keep TearDown from disposing it a
    // second time.
    m_Panels.clear();
}

// Opened where there is no player, the entry panel says so once, naming it, and its buttons do
// nothing.
TEST_F(DungeonPanelsTest, TheEntryPanelWithoutThePlayerLogsItOnceAndStaysUnwired)
{
    // A key is in hand, so a button that still worked would spend it and enter the dungeon. That
    // makes the unchanged balance and the Main state at the end mean something.
    SetKeys(110, 1);
    // The player is missing only while the panel opens and is put back straight after. The tap
    // below therefore happens with a player present, and a dead button can only come from the
    // opening.
    m_Context.Uninstall(m_User.get());
    testing_support::LogCapture log;
    auto* panel = OpenPanel<ChapterInfoPanel, ChapterInfoPanelView>(
        "ChapterInfoPanel", std::make_shared<ChapterInfoPanelParam>(Chapter(110)));
    m_Context.Install(m_User.get());
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> errors;
    // Other code may log errors of its own while the player is missing, so only the lines that
    // name this panel are counted.
    for (const std::string& line : log.Errors())
        if (line.find("ChapterInfoPanel") != std::string::npos) errors.push_back(line);
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UserMgr"), std::string::npos) << errors[0];
    TapOn(panel->TypedView()->ToBtn);
    EXPECT_DOUBLE_EQ(Keys(110), 1.0);
    EXPECT_EQ(Stage().BState(), PlayStage::BattleState::Main);
}

// A key pays the entry even when the panel shows another cost; with no key an ad pays it while
// the day's ad entries last; with neither the tip is shown and nothing else happens.
TEST_F(DungeonPanelsTest, TheEntryButtonPaysByKeyThenByAdThenTips)
{
    BattleChapterInfo* diamond = Chapter(110);
    ASSERT_NE(diamond, nullptr);
    SetKeys(110, 1);
    auto* panel = OpenPanel<ChapterInfoPanel, ChapterInfoPanelView>(
        "ChapterInfoPanel", std::make_shared<ChapterInfoPanelParam>(diamond));
    ASSERT_NE(panel, nullptr);
    // This gate holds each request until the test answers it, so the time between asking for an ad
    // and its result can be checked.
    panel->adGate = &m_Ads;
    TapOn(panel->TypedView()->ToBtn);
    EXPECT_DOUBLE_EQ(Keys(110), 0.0);
    EXPECT_EQ(Stage().BState(), PlayStage::BattleState::Chapter);
    EXPECT_TRUE(Stage().ChapterKeySpent());
    // The entry is recorded as not paid by an ad, and the ad gate was never asked although it was
    // there.
    EXPECT_EQ(m_Entries, (std::vector<Entry>{{110, false}}));
    EXPECT_TRUE(m_Ads.asked.empty());
    Stage().ChapterRunAway();
    // Leaving takes some frames, so the stage is run until it is back on the main line before the
    // key is looked at.
    ASSERT_TRUE(RunStageUntil([this] { return Stage().BState() == PlayStage::BattleState::Main; }));
    // Running away gives the spent key back: 1 before the entry, 0 during the run, 1 again now.
    // The entries paid by ad further down have to stay at 0 instead.
    EXPECT_DOUBLE_EQ(Keys(110), 1.0);

    // No key: an ad, and nothing until it answers; a failed ad changes nothing.
    SetKeys(110, 0);
    panel->Open(std::make_shared<ChapterInfoPanelParam>(diamond), {});
    RunStageFrames(40);
    const std::string name = LocalizationExtensions::GetLocalizedString(diamond->Table()->Name);
    TapOn(panel->TypedView()->ToBtn);
    // The whole list is compared, so this is also the first request of the test; the entry paid by
    // key made none.
    ASSERT_EQ(m_Ads.asked, std::vector<std::string>{name + "/" + name});
    // The first request is still unanswered. A second one here could pay for two entries with one
    // visit to the panel.
    TapOn(panel->TypedView()->ToBtn);
    EXPECT_EQ(m_Ads.asked.size(), 1u) << "one ad at a time";
    // A failed ad must neither use up one of the day's ad entries nor start a run, yet it has to
    // free the button for the next request in the loop.
    m_Ads.Answer(false);
    EXPECT_EQ(diamond->TodayAdCount(), 0);
    EXPECT_EQ(Stage().BState(), PlayStage::BattleState::Main);

    // Uses up the whole daily allowance from the table, so the test follows the table if the
    // number changes. Each round pays one ad, enters, leaves and opens the panel again.
    for (int ad = 1; ad <= diamond->Table()->DayAdsNum; ++ad)
    {
        SCOPED_TRACE(ad);
        TapOn(panel->TypedView()->ToBtn);
        m_Ads.Answer(true);
        EXPECT_EQ(diamond->TodayAdCount(), ad);
        EXPECT_EQ(Stage().BState(), PlayStage::BattleState::Chapter);
        EXPECT_FALSE(Stage().ChapterKeySpent());
        EXPECT_EQ(m_Entries.back(), (Entry{110, true}));
        // Left: no key was spent, so none comes back.
        Stage().ChapterRunAway();
        ASSERT_TRUE(RunStageUntil([this] { return Stage().BState() == PlayStage::BattleState::Main; }));
        EXPECT_DOUBLE_EQ(Keys(110), 0.0);
        // Opened again for the next round's tap; after the last round this is also the panel that
        // the tap behind the loop needs.
        panel->Open(std::make_shared<ChapterInfoPanelParam>(diamond), {});
        RunStageFrames(40);
    }

    // Taken after the allowance is used up, so the checks below show that the last tap asked for
    // no ad and entered nothing.
    const std::size_t ads = m_Ads.asked.size();
    const std::size_t entries = m_Entries.size();
    TapOn(panel->TypedView()->ToBtn);
    // The tips are collected from the start of the test, so exactly one text here also means that
    // none of the earlier taps, the failed ad included, showed a tip.
    EXPECT_EQ(m_TipTexts, std::vector<std::string>{
                              LocalizationExtensions::GetLocalizedString(ChapterInfoPanel::NoEntryTipText)});
    EXPECT_EQ(m_Ads.asked.size(), ads);
    EXPECT_EQ(m_Entries.size(), entries);
    EXPECT_EQ(Stage().BState(), PlayStage::BattleState::Main);
}

// The traits dungeon's panel enters by the same rule as the others (a key, else an ad while the
// day's ad entries last, else the tip); its runs take the hub's other layout.
TEST_F(DungeonPanelsTest, TheTraitsEntryButtonPaysByKeyThenByAdThenTips)
{
    // The panel's parameter is made from the traits kind, so the chapter is cast to it, and the
    // assertion fails if id 140 is of another kind.
    auto* traits = dynamic_cast<TraitsInstanceChapterInfo*>(User().GetChapterInfo(140));
    ASSERT_NE(traits, nullptr);
    std::vector<std::pair<bool, bool>> layouts;
    // Connected before the entry, because the first layout event raised by the run is the one that
    // is checked.
    engine::Connection layout = PlayStage::ChapterBattleLayoutEvent.Connect(
        [&layouts](bool isBattle, bool isStyle1) { layouts.emplace_back(isBattle, isStyle1); });
    SetKeys(140, 1);
    auto* panel = OpenPanel<SpecialChapterInfoPanel, SpecialChapterInfoPanelView>(
        "SpecialChapterInfoPanel", std::make_shared<SpecialChapterInfoPanelParam>(traits));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->_view, nullptr);
    panel->adGate = &m_Ads;
    TapOn(panel->_view->ToBtn);
    EXPECT_DOUBLE_EQ(Keys(140), 0.0);
    EXPECT_EQ(Stage().BState(), PlayStage::BattleState::Chapter);
    EXPECT_TRUE(Stage().ChapterKeySpent());
    EXPECT_EQ(m_Entries, (std::vector<Entry>{{140, false}}));
    ASSERT_FALSE(layouts.empty());
    // The first event has to say that a battle begins and that it does not use style 1.
    EXPECT_EQ(layouts.front(), std::make_pair(true, false));
    EXPECT_TRUE(m_Ads.asked.empty());
    Stage().ChapterRunAway();
    ASSERT_TRUE(RunStageUntil([this] { return Stage().BState() == PlayStage::BattleState::Main; }));

    // Sets the balance by adding the difference, so it ends at 0 whether or not leaving the run
    // gave a key back.
    SetKeys(140, 0);
    const std::string name = LocalizationExtensions::GetLocalizedString(traits->Table()->Name);
    for (int ad = 1; ad <= traits->Table()->DayAdsNum; ++ad)
    {
        SCOPED_TRACE(ad);
        panel->Open(std::make_shared<SpecialChapterInfoPanelParam>(traits), {});
        RunStageFrames(40);
        TapOn(panel->_view->ToBtn);
        // No ad fails in this test, so the number of requests equals the round: one tap, one
        // request, one entry.
        ASSERT_EQ(m_Ads.asked.size(), static_cast<std::size_t>(ad));
        EXPECT_EQ(m_Ads.asked.back(), name + "/" + name);
        m_Ads.Answer(true);
        EXPECT_EQ(traits->TodayAdCount(), ad);
        EXPECT_EQ(Stage().BState(), PlayStage::BattleState::Chapter);
        EXPECT_FALSE(Stage().ChapterKeySpent());
        EXPECT_EQ(m_Entries.back(), (Entry{140, true}));
        Stage().ChapterRunAway();
        ASSERT_TRUE(RunStageUntil([this] { return Stage().BState() == PlayStage::BattleState::Main; }));
    }

    // Unlike the test before, the loop opens the panel at the start of each round, so it has to be
    // opened once more for the tap that finds neither key nor ad.
    panel->Open(std::make_shared<SpecialChapterInfoPanelParam>(traits), {});
    RunStageFrames(40);
    const std::size_t ads = m_Ads.asked.size();
    const std::size_t entries = m_Entries.size();
    TapOn(panel->_view->ToBtn);
    EXPECT_EQ(m_TipTexts, std::vector<std::string>{LocalizationExtensions::GetLocalizedString(
                              SpecialChapterInfoPanel::NoEntryTipText)});
    EXPECT_EQ(m_Ads.asked.size(), ads);
    EXPECT_EQ(m_Entries.size(), entries);
    EXPECT_EQ(Stage().BState(), PlayStage::BattleState::Main);
    // The handler writes into the local list above, so it is taken off the event before that list
    // goes away.
    layout.Disconnect();
}

// The victory panel shows the reward the stage granted; confirming flies the icons and changes
// no balance.
TEST_F(DungeonPanelsTest, TheVictoryPanelOnlyShowsTheGrantedReward)
{
    // Read before the panel opens, so a grant made on opening would be noticed as well as one made
    // on confirming.
    const double gems = User().Gems();
    auto* panel = OpenPanel<ChapterResultPanel, ChapterResultPanelView>(
        "ChapterResultPanel", std::make_shared<ChapterResultPanelParam>(1006, 1234.0));
    ASSERT_NE(panel, nullptr);
    ChapterResultPanelView* view = panel->TypedView();
    EXPECT_EQ(view->rewardTxt->Text(), GameMath::GetDoubleString(1234.0, true));
    TapOn(view->SubmitBtn);
    // One tap raises one flight of FlyCount icons. The flight is only for show, which is why the
    // balance below has to stay the same.
    EXPECT_EQ(m_GemFlights, std::vector<int>{ChapterResultPanel::FlyCount});
    EXPECT_DOUBLE_EQ(User().Gems(), gems);
    // The second tap comes after the button's cooldown has run out, so it is the panel that has to
    // refuse it.
    TapOn(view->SubmitBtn);
    EXPECT_EQ(m_GemFlights.size(), 1u) << "confirmed once";
}

// The traits result: draws merged by item, the fixed reward first; with no draws only the fixed
// reward. Closing it grants nothing more.
TEST_F(DungeonPanelsTest, TheTraitsResultMergesTheDrawsAndPutsTheFixedRewardFirst)
{
    SameItemLottery lottery;
    lottery.tables = &Tables();
    SpecialChapterResultPanelParam param;
    // Three draws of one item 1001 each merge into one line of 3. With the fixed 25 of item 1005
    // in front, two lines are expected and not four.
    param.RewardCount = 3;
    param.RewardLv = 1;
    param.RewardInfo = std::make_shared<RewardInfo>(1005, &Tables());
    param.RewardInfo->SetCount(25);
    std::vector<RewardInfo> lines = SpecialChapterResultPanel::DrawRewards(param, &lottery);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].RewardId, 1005);
    EXPECT_DOUBLE_EQ(lines[0].Count, 25.0);
    EXPECT_EQ(lines[1].RewardId, 1001);
    EXPECT_DOUBLE_EQ(lines[1].Count, 3.0);
    // No draws leave only the fixed reward, so the result has one line and no empty one for the
    // lottery.
    param.RewardCount = 0;
    EXPECT_EQ(SpecialChapterResultPanel::DrawRewards(param, &lottery).size(), 1u);

    auto shown = std::make_shared<SpecialChapterResultPanelParam>();
    shown->MaxAtk = 5000.0;
    // The lines are handed over ready-made, so this half checks only showing and closing and does
    // not depend on a draw.
    shown->Rewards = lines;
    const double coins = User().Coin();
    auto* panel = OpenPanel<SpecialChapterResultPanel, SpecialChapterResultPanelView>(
        "SpecialChapterResultPanel", shown);
    ASSERT_NE(panel, nullptr);
    SpecialChapterResultPanelView* view = panel->TypedView();
    ASSERT_GE(view->items.size(), 2u);
    EXPECT_TRUE(view->items[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(view->items[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(view->items[2]->GetGameObject()->ActiveSelf());
    // The attack figure is compared with its final value only after 1.2 seconds of frames, not at
    // the moment of opening.
    RunStageSeconds(1.2);
    EXPECT_EQ(view->maxAtkTxt->Text(), GameMath::GetDoubleString(5000.0, true));
    TapOn(view->CloseBtn);
    EXPECT_DOUBLE_EQ(User().Coin(), coins);
    // Either sign of closing will do: the panel says it is closing, or its body has already shrunk
    // to under a hundredth of its size.
    EXPECT_TRUE(panel->IsClosing() ||
                view->GetGameObject()->Find("Panel")->GetTransform()->LocalScale().x < 0.01f);
}

TEST_F(DungeonPanelsTest, TheFailurePanelLeadsToTheHub)
{
    std::vector<int> pages;
    engine::Connection redirect =
        EventManager::UIRedirectEvent.Connect([&pages](int page) { pages.push_back(page); });
    auto* panel = OpenPanel<FailPanel, FailPanelView>("FailPanel", std::make_shared<FailPanelParam>());
    ASSERT_NE(panel, nullptr);
    TapOn(panel->_view->ToBtn);
    // The hub is asked for as page 0, and one tap has to send exactly one request.
    EXPECT_EQ(pages, std::vector<int>{0});
    TapOn(panel->_view->CloseBtn);
    RunStageFrames(20);
    // After 20 frames the closing is over and IsClosing is false again, so the shrunken body is
    // what shows that the panel has closed.
    EXPECT_FALSE(panel->IsClosing());
    EXPECT_LT(panel->_view->GetGameObject()->Find("Panel")->GetTransform()->LocalScale().x, 0.01f);
}

// The failure panel in a real window: its words, its close sign and the way to grow.
using FailPanelScreenshotTest = testing_support::PanelShotFixture<DungeonPanelsTest>;

TEST_F(FailPanelScreenshotTest, TheFailurePanelSaysWhatHappenedAndWhereToGo)
{
    auto* panel = OpenPanel<FailPanel, FailPanelView>("FailPanel", std::make_shared<FailPanelParam>());
    ASSERT_NE(panel, nullptr);
    const auto shot = Shoot("fail.png");
    // Fatal, because every check below reads the picture through this pointer.
    ASSERT_TRUE(shot);
    const engine::GameObject& root = *panel->_view->GetGameObject();
    const engine::GameObject& body = *root.Find("Panel");
    ExpectInWindow(*shot, body);
    EXPECT_TRUE(ShowsColour(*shot, *body.GetComponent<engine::Image>(), 0.02f, 0.5f)) << "the panel";
    // The close sign is a label under the button and is looked up by name, so renaming that child
    // in the template would break this check.
    ExpectButton(*shot, *panel->_view->CloseBtn->GetImage(),
                 panel->_view->CloseBtn->GetGameObject()->Find("Label"), engine::Color::White(), 10);
    EXPECT_GT(GlyphPixels(*shot, *root.Find("Panel/Title")), 40) << "the title";
    ASSERT_NE(root.Find("Panel/Body"), nullptr);
    // The glyph checks ask only for a least number of pixels, here 300 for the longer text against
    // 40 for the title. Small differences in how a font is drawn then do not matter, while missing
    // text still fails.
    EXPECT_GT(GlyphPixels(*shot, *root.Find("Panel/Body")), 300) << "the panel's words";
    const engine::GameObject* grow = panel->_view->ToBtn->GetGameObject()->Find("Label");
    ASSERT_NE(grow, nullptr);
    // The expected colour is taken from the label itself, so a new colour in the template needs no
    // change here.
    ExpectButton(*shot, *panel->_view->ToBtn->GetImage(), grow, grow->GetComponent<MyText>()->Color());
}

// The entry panel in a real window: the level, its reward and price, the way in and out.
TEST_F(FailPanelScreenshotTest, TheEntryPanelShowsItsLevelRewardAndPrice)
{
    BattleChapterInfo* gold = Chapter(120);
    ASSERT_NE(gold, nullptr);
    User().SelectChapterInfo(gold);
    auto* panel = OpenPanel<ChapterInfoPanel, ChapterInfoPanelView>(
        "ChapterInfoPanel", std::make_shared<ChapterInfoPanelParam>(gold));
    ASSERT_NE(panel, nullptr);
    const auto shot = Shoot("chapter_info.png");
    ASSERT_TRUE(shot);
    ChapterInfoPanelView* view = panel->TypedView();
    ExpectInWindow(*shot, *view->GetGameObject()->Find("Panel"));
    // Each of the three texts has to put more than 20 glyph pixels on the screen, so an empty
    // level, reward or price fails under its object's name.
    for (const MyText* text : {view->lvTxt, view->rewardTxt, view->costTxt})
        EXPECT_GT(GlyphPixels(*shot, *text->GetGameObject()), 20) << text->GetGameObject()->Name();
    ExpectInWindow(*shot, *view->ToBtn->GetGameObject());
    ExpectInWindow(*shot, *view->CloseBtn->GetGameObject());
}

// The victory panel in a real window: its title, the reward granted and the button that takes it.
TEST_F(FailPanelScreenshotTest, TheVictoryPanelShowsItsTitleAndReward)
{
    auto* panel = OpenPanel<ChapterResultPanel, ChapterResultPanelView>(
        "ChapterResultPanel", std::make_shared<ChapterResultPanelParam>(1006, 1234.0));
    ASSERT_NE(panel, nullptr);
    const auto shot = Shoot("chapter_result.png");
    ASSERT_TRUE(shot);
    ChapterResultPanelView* view = panel->TypedView();
    ExpectInWindow(*shot, *view->GetGameObject()->Find("Panel"));
    const engine::GameObject* title = view->GetGameObject()->Find("Panel/Title");
    ASSERT_NE(title, nullptr) << "the panel has no title";
    const MyText* caption = title->GetComponent<MyText>();
    ASSERT_NE(caption, nullptr);
    // Comparing the id shows that the title is tied to the language table; a caption with fixed
    // words could look right in the picture and still fail here.
    EXPECT_EQ(caption->m_LanguageId, VictoryTextId) << "the title follows the player's language";
    // The title is searched for in its own colour, read from the caption, which is why the caption
    // is asserted first.
    EXPECT_GT(GlyphPixels(*shot, *title, caption->Color()), 40) << "the title";
    EXPECT_GT(GlyphPixels(*shot, *view->rewardTxt->GetGameObject()), 20) << "the reward";
    ExpectInWindow(*shot, *view->SubmitBtn->GetGameObject());
}

} // namespace
} // namespace stage_test
