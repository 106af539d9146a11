/*
 * Checks the hub's frame on a fully booted headless game: registration, page selection, redirects,
 * tab controls, top bar, settings drop-down, button sound, event subscriptions, guide lookups and
 * lock overlays. Tests act through real taps, broadcast events or direct calls, run some frames
 * where the result needs time, and then read the state back from the hub's view. The fixtures
 * differ in what they change around the boot: one lifts the overlays afterwards, one records parse
 * counts before it, one sets the tester flag before it, and the lock test takes the boot as it is.
 */
#include "app/HubFixture.h"
#include "support/SignalTestPeer.h"

#include "app/AppStart.h"
#include "battle/views/NumType.h"
#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameMathFormat.h"
#include "engine/content/TemplateAsset.h"
#include "hub/HubGiftShelves.h"
#include "hub/MainPanelParam.h"
#include "player/UnLockInfo.h"
#include "player/UserMgr.h"
#include "screens/items/UnLockItem.h"
#include "screens/setting/SettingPanel.h"
#include "screens/setting/SettingPanelParam.h"
#include "startup/audio/AudioMgr.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideMgr.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/text/MyText.h"
#include "ui/widgets/pages/MyScrollViewBtnGroup.h"
#include "ui/widgets/pages/PageView.h"
#include "ui/widgets/pages/SliderBtnGroupComp.h"
#include "ui/widgets/pages/SliderContentsCtrl.h"
#include "ui/widgets/small/UIMoveComp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

// The order is the page order: a button's place here is the value CurBottomBtnIndexIsPressing
// gives once it is selected, so 0 is the hero page and 4 the shop.
constexpr const char* BottomButtons[] = {"HeroBtn", "PartnerBtn", "ChapterBtn", "LearnBtn", "ShopBtn"};

std::string BottomButton(int index)
{
    return std::string("Panel/Bottom/ScrollViewMemuBtnGroup/") + BottomButtons[index];
}

class HubFrameTest : public HubFixture
{
protected:
    // The chosen tab of a tab control, -1 before any.
    static int TabOf(SliderContentsCtrl* ctrl)
    {
        // A missing control or button group gives -2, so it cannot pass for the -1 of a control
        // with no tab chosen yet.
        SliderBtnGroupComp* group = ctrl != nullptr ? ctrl->btnGroupComp.Get() : nullptr;
        return group != nullptr ? group->curIndex : -2;
    }
    static int HeroTab() { return TabOf(HubView()->GloopSliderContentsCtrl()); }
    static int ShopTab() { return TabOf(HubView()->ShopMenuSliderContentsCtrl()); }
    static bool MaskShown() { return HubView()->menuMaskObj->ActiveSelf(); }
    // The currency bar's order against the hub's root canvas.
    static int CurrencyOrder()
    {
        // The difference is used so the tests do not depend on the root canvas's own order. It is
        // -2, below the root, with no page open and 1, above it, with the hero page open.
        const engine::Canvas* bar = HubView()->economicCanvas;
        return bar->SortingOrder() - bar->RootCanvas()->SortingOrder();
    }
    void SetUp() override
    {
        HubFixture::SetUp();
        // A failed ASSERT in the base set-up returns only from that function. Without this check
        // OpenEveryOverlay would go on to use a hub view that may not exist.
        if (HasFatalFailure()) return;
        // Needed before a test taps: on a fresh player a locked bottom button, such as the
        // partner's, selects no page.
        OpenEveryOverlay();
    }
    void TapBottom(int index)
    {
        // TapOn itself runs 12 frames and, for a bottom button, 40 more for the drawer.
        TapOn(BottomButton(index));
        // Past the buttons' 0.2-second width tween.
        RunFrames(6);
    }
};

// Each template's parses counted from just before the boot.
class HubBootParseTest : public HubFixture
{
protected:
    // Runs once the engine is open, so the content addresses can be listed, and before the first
    // scene loads, so the parses of the boot fall after the recorded counts.
    void BeforeBoot() override
    {
        for (const std::string& address : engine::ContentSystem::AddressesOfType("Template"))
            m_Before[address] = engine::TemplateAsset::ParseCount(address);
    }
    std::map<std::string, std::size_t> m_Before;
};

// The boot reads each template file once: the hub's first build makes its gift cards, shelf
// cells and list cells from parts of its own large template without reading it again.
TEST_F(HubBootParseTest, TheBootParsesEachTemplateFileOnce)
{
    // An empty map would let the loop below pass without checking a template.
    ASSERT_FALSE(m_Before.empty());
    // The counts keep growing, so only the difference belongs to this boot: 3 before and 4 after
    // is one parse. A template the boot does not use gives 0, which is why the test asks for at
    // most one.
    for (const auto& [address, before] : m_Before)
        EXPECT_LE(engine::TemplateAsset::ParseCount(address) - before, 1u) << address;
    // The hub's own template must be read exactly once; 0 would mean the boot never built the hub
    // from it.
    EXPECT_EQ(engine::TemplateAsset::ParseCount(HubGiftShelves::HubTemplate) -
                  m_Before[HubGiftShelves::HubTemplate],
              1u);
}

TEST_F(HubFrameTest, ABootShowsTheHubOpenAndAlwaysShownOverTheFightingBattle)
{
    MainPanelView* view = HubView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->AlwaysShow);
    EXPECT_TRUE(view->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(UI()->IsOpen(Hub()));
    EXPECT_EQ(view->GetGameObject(), AppStart::Instance()->MainPanel.Get());
    EXPECT_FALSE(AppStart::Instance()->TipCanvasObj->ActiveSelf());
    ASSERT_FALSE(UI()->StackedNames().empty());
    EXPECT_EQ(UI()->StackedNames().front(), "MainPanel");
    // -1 stands for no page selected, the state a boot must leave.
    EXPECT_EQ(view->CurBottomBtnIndexIsPressing(), -1);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(CurrencyOrder(), -2);
    for (engine::Transform* part : {view->gloopMenuTran, view->partnerMenuTran, view->chapterMenuTran,
                                    view->learnMenuTran, view->shopMenuTran, view->menuContentTran})
        EXPECT_NE(part, nullptr);
    // The parts have different types, so each pointer is cast to const void* to fit one list.
    for (const void* part :
         {static_cast<const void*>(view->btnGroup), static_cast<const void*>(view->menuPageView),
          static_cast<const void*>(view->GloopSliderContentsCtrl()),
          static_cast<const void*>(view->ShopMenuSliderContentsCtrl()),
          static_cast<const void*>(view->coinItemsCtrl), static_cast<const void*>(view->gemItemsCtrl),
          static_cast<const void*>(view->localCoinItemsCtrl), static_cast<const void*>(view->setContent),
          static_cast<const void*>(view->SetBtn), static_cast<const void*>(view->MailBtn),
          static_cast<const void*>(view->HurtRectTransform())})
        EXPECT_NE(part, nullptr);
#if GAME_DEVELOPMENT
    EXPECT_NE(view->testBtn, nullptr);
#else
    EXPECT_EQ(HubPart("Panel/TestLVUP"), nullptr);
#endif

    // Closing everything leaves the hub open, and a second registration changes nothing.
    UI()->ClearPanel();
    // Both ways of registering are repeated here: the start-up's own call and adding the same view
    // by hand. The count below must still find a single MainPanel on the stack.
    AppStart::Instance()->OnRegisterMainPanel();
    UI()->AddPanelByHand<MainPanel>(view, std::make_shared<MainPanelParam>());
    RunFrames(2);
    EXPECT_TRUE(UI()->IsOpen(Hub()));
    EXPECT_EQ(std::count(UI()->StackedNames().begin(), UI()->StackedNames().end(), "MainPanel"), 1);
    EXPECT_TRUE(BattleRuns());
}

TEST_F(HubFrameTest, RedirectsSelectThePageTabAndDrawPoolTheirIdNames)
{
    // A page of -1 means none is selected and a pool of -1 means no draw pool event is raised. In
    // the table 402 gives page 4, shop tab 0 and pool 2, while 453 gives page 4 but leaves both
    // tabs alone. 0, 500 and 999 end with no page.
    struct Case
    {
        int id;
        int page;
        int heroTab;
        int shopTab;
        int pool;
    };
    // Tabs start each case on 3, so an untouched tab control still shows 3.
    const Case cases[] = {
        {0, -1, 3, 3, -1}, {10, 0, 1, 3, -1}, {200, 2, 3, 3, -1}, {400, 4, 3, 0, 0},   {401, 4, 3, 0, 1},
        {402, 4, 3, 0, 2}, {410, 4, 3, 1, 0}, {453, 4, 3, 3, -1}, {500, -1, 3, 3, -1}, {999, -1, 3, 3, -1},
    };
    // Declared before the connection whose handler refers to it, so it is destroyed after that
    // connection.
    std::vector<int> pools;
    engine::Connection centred =
        Hub()->OnCentreDrawPoolEvent.Connect([&pools](int pool) { pools.push_back(pool); });
    // The first page change slides the tabs to 0 once; let it happen before the cases.
    LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(100);
    // Had the one-time slide to tab 0 come during a case, it would overwrite the 3 set below and
    // look like a tab chosen by the redirect.
    RunFrames(2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("redirect " + std::to_string(c.id));
        // Tab 3 is not the target of any case, so a changed tab can only come from the redirect.
        HubView()->GloopSliderContentsCtrl()->SlideTo(3);
        HubView()->ShopMenuSliderContentsCtrl()->SlideTo(3);
        // Drops what earlier cases collected, so the list holds the events of this redirect alone.
        pools.clear();
        LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(c.id);
        RunFrames(2);
        EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), c.page);
        EXPECT_EQ(HeroTab(), c.heroTab);
        EXPECT_EQ(ShopTab(), c.shopTab);
        // Comparing whole lists also catches a pool event raised twice or one raised where none is
        // due.
        EXPECT_EQ(pools, c.pool < 0 ? std::vector<int>{} : std::vector<int>{c.pool});
        // The page view pages to the selected page.
        if (c.page >= 0)
        {
            // Checked only for a real page, as the table says nothing about where the page view
            // rests when none is selected.
            EXPECT_EQ(HubView()->menuPageView->curIndex, c.page);
        }
    }
}

TEST_F(HubFrameTest, ARedirectClosesEveryScreenThatIsNotAlwaysShown)
{
    UI()->OpenPanel<SettingPanel>(std::make_shared<SettingPanelParam>());
    // The panel is not open at once, so the test waits up to 120 frames; otherwise the redirect
    // could find nothing to close.
    ASSERT_TRUE(RunUntil([] { return UI()->IsOpen(UI()->GetPanel<SettingPanel>()); }, 120));
    // Redirect 0 selects no page, so what is seen here is the closing alone. The hub stays open
    // because its view is marked AlwaysShow.
    LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(0);
    RunSeconds(0.5);
    EXPECT_FALSE(UI()->IsOpen(UI()->GetPanel<SettingPanel>()));
    EXPECT_TRUE(UI()->IsOpen(Hub()));
    EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), -1);
}

TEST_F(HubFrameTest, TappingTheSelectedBottomButtonAgainDeselectsIt)
{
    int changes = 0;
    engine::Connection changed = HubView()->OnBottomBtnIndexIsChangeEvent.Connect([&changes] { ++changes; });
    TapBottom(0);
    EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), 0);
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(CurrencyOrder(), 1);
    EXPECT_GE(changes, 1);

    // Counting restarts so the second tap is seen alone: deselecting moves the index back to -1
    // without raising the change event.
    changes = 0;
    TapBottom(0);
    EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), -1);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(CurrencyOrder(), -2);
    EXPECT_EQ(changes, 0);
}

TEST_F(HubFrameTest, EveryPageButTheChapterPageShowsTheMask)
{
    // No index follows itself, since a second tap on the selected button would deselect it. The
    // chapter page comes up twice, after page 1 and after page 0, so the mask has to go away both
    // times and come back in between.
    for (int index : {1, 2, 3, 4, 0, 2})
    {
        SCOPED_TRACE(BottomButtons[index]);
        TapBottom(index);
        EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), index);
        EXPECT_EQ(MaskShown(), index != MainPanelView::ChapterPage);
    }
}

TEST_F(HubFrameTest, TheFirstPageChangeSlidesBothTabControlsToTheFirstTabOnce)
{
    EXPECT_EQ(HeroTab(), -1);
    EXPECT_EQ(ShopTab(), -1);
    TapBottom(1);
    EXPECT_EQ(HeroTab(), 0);
    EXPECT_EQ(ShopTab(), 0);
    // The view's flag for the first slide is used up by that page change, which is what keeps the
    // later ones from resetting the tabs.
    EXPECT_FALSE(HubView()->firstInGloopSlider);

    // Tabs other than 0 are chosen by hand, so a second reset on either of the next two page
    // changes would show.
    HubView()->GloopSliderContentsCtrl()->SlideTo(2);
    HubView()->ShopMenuSliderContentsCtrl()->SlideTo(3);
    TapBottom(4);
    TapBottom(0);
    EXPECT_EQ(HeroTab(), 2);
    EXPECT_EQ(ShopTab(), 3);
}

TEST_F(HubFrameTest, TheTopBarShowsTheShownValuesAndTheLevel)
{
    UserMgr* user = Get<UserMgr>();
    ASSERT_NE(user, nullptr);
    user->SetShowGems(1234.9);
    user->SetShowCoin(1234.9);
    user->UserLv = 12;
    // Raises the level event by hand after the level is written, for the label to take the new
    // value. No frames run before the reads below, so the labels must change within the calls
    // themselves.
    engine::SignalTestPeer::Raise(user->OnUserLvChangeEvent);
    EXPECT_EQ(HubView()->diamondNum->Text(), "1234");
    // The expected text comes from the game's own formatter, so this checks that the bar uses it,
    // not how it writes a number.
    EXPECT_EQ(HubView()->coinNum->Text(), GameMath::GetDoubleString(1234.9, false));
    EXPECT_EQ(HubView()->lvNum->Text(), "LV12");

    struct Case
    {
        double gems;
        const char* text;
    };
    // Gems lose their fraction and are not rounded: 0.99 shows 0 and 99999.5 shows 99999, with all
    // five digits written out.
    for (const Case& c : {Case{0.0, "0"}, Case{0.99, "0"}, Case{7.0, "7"}, Case{99999.5, "99999"}})
    {
        user->SetShowGems(c.gems);
        EXPECT_EQ(HubView()->diamondNum->Text(), c.text) << c.gems;
    }
}

TEST_F(HubFrameTest, TheSettingsDropDownOpensClosesAndOpensTheSettingsScreen)
{
    UIMoveComp* drop = HubView()->setContent;
    // Taken before the first tap, as the place the drop-down must return to when it closes.
    const engine::Vector3 parked = drop->GetTransform()->LocalPosition();
    TapOn("Panel/Top/SettingBtn");
    // Gives the slide time to finish; the position is compared to within 0.001 of its end.
    RunSeconds(0.4);
    EXPECT_TRUE(Hub()->isSetContentOpen);
    EXPECT_NEAR(drop->GetTransform()->LocalPosition().y, drop->EndLocalPos.y, 1e-3f);

    TapOn("Panel/Top/SettingBtn");
    RunSeconds(0.4);
    EXPECT_FALSE(Hub()->isSetContentOpen);
    EXPECT_NEAR(drop->GetTransform()->LocalPosition().y, parked.y, 1e-3f);

    TapOn("Panel/Top/SettingBtn");
    RunSeconds(0.4);
    TapOn("Panel/Top/SettingBtn/SetContent/SetBtn");
    ASSERT_TRUE(RunUntil([] { return UI()->IsOpen(UI()->GetPanel<SettingPanel>()); }, 120));
    // The drop-down keeps its state.
    EXPECT_TRUE(Hub()->isSetContentOpen);
}

TEST_F(HubFrameTest, TheSettingsTakeTheirTapWithAPageOpenAndTheClosedDropDownIsHidden)
{
    engine::GameObject* drop = HubView()->setContent->GetGameObject();
    EXPECT_FALSE(drop->ActiveSelf());
    // The currency bar rises over the battle while a page is open; the button stays over it.
    TapBottom(0);
    // Makes sure the page really is open, or the taps below would only repeat the case without
    // one.
    ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), 0);
    TapOn("Panel/Top/SettingBtn");
    RunSeconds(0.4);
    EXPECT_TRUE(Hub()->isSetContentOpen);
    EXPECT_TRUE(drop->ActiveSelf());

    // This button is not in the bottom group, so the tap runs just 12 frames, a fifth of a second.
    // That is short enough to catch the drop-down still active; it is hidden only when the slide
    // has ended.
    TapOn("Panel/Top/SettingBtn");
    EXPECT_TRUE(drop->ActiveSelf()); // still sliding out
    RunSeconds(0.4);
    EXPECT_FALSE(Hub()->isSetContentOpen);
    EXPECT_FALSE(drop->ActiveSelf());
}

TEST_F(HubFrameTest, ButtonSoundsArePlayedByTheHub)
{
    auto* audio = Get<AudioMgr>();
    ASSERT_NE(audio, nullptr);
    const std::string sound = std::to_string(UIButton::btnAudioId);
    // The clip must be missing first: had the boot already loaded it, finding it after the tap
    // would prove nothing.
    EXPECT_FALSE(audio->nameToAudioClip.contains(sound));
    TapOn(BottomButton(3));
    EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), 3);
    // A press raises its sound; the hub plays it.
    EXPECT_TRUE(audio->nameToAudioClip.contains(sound));
}

TEST_F(HubFrameTest, AfterDisposalNoneOfTheTenSubscriptionsRemains)
{
    using LumoFrameWork::EventManager;
    auto counts = []
    {
        // The positions matter to the checks below: 0 is the hurt number event, 8 the button sound
        // and 9 the redirect.
        return std::array<std::size_t, 10>{EventManager::ShowHurtNumberEvent.HandlerCount(),
                                           EventManager::WillReplaceCommonSlotInfo.HandlerCount(),
                                           EventManager::GameRoleSkillChangeEvent.HandlerCount(),
                                           EventManager::MonsterEntityDieEvent.HandlerCount(),
                                           EventManager::AddGemsEvent.HandlerCount(),
                                           EventManager::AddCoinsEvent.HandlerCount(),
                                           EventManager::AddStarsEvent.HandlerCount(),
                                           EventManager::GameMapMoveEvent.HandlerCount(),
                                           EventManager::PlayBtnAudioEvent.HandlerCount(),
                                           EventManager::UIRedirectEvent.HandlerCount()};
    };
    // A count of one shows that the hub's subscription is there and is the only one, so the zeros
    // after disposal mean something.
    const auto before = counts();
    EXPECT_EQ(before[0], 1u);
    EXPECT_EQ(before[8], 1u);
    EXPECT_EQ(before[9], 1u);
    Hub()->Dispose();
    const auto after = counts();
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], 0u) << "event " << i;
    // What the events bring now reaches nobody.
    EventManager::UIRedirectEvent.BroadCastEvent(10);
    // Nothing is compared after these broadcasts; the test passes if they and the two frames run
    // through without touching the disposed hub.
    EventManager::ShowHurtNumberEvent.BroadCastEvent(5.0, NumType::Red, engine::Vector3{});
    RunFrames(2);
}

TEST_F(HubFrameTest, TheGuideFindsTheFramesControlsByTheirCommands)
{
    auto* guide = Get<GuideMgr>();
    ASSERT_NE(guide, nullptr);
    struct Case
    {
        int command;
        const char* control;
    };
    const std::string tabs = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/";
    // Two commands may point at one control, as 13 and 30 both do with the hero button.
    for (const Case& c : {Case{10, "ShopBtn"}, Case{13, "HeroBtn"}, Case{17, "PartnerBtn"},
                          Case{30, "HeroBtn"}, Case{34, "ChapterBtn"}})
    {
        GuideCommandItem* item = guide->GetCommandItem(c.command);
        ASSERT_NE(item, nullptr) << c.command;
        // Compares pointers, so the guide must hold the very button that stands at that path, not
        // just one like it.
        EXPECT_EQ(item->itemBtn.Get(),
                  HubComponent<UIButton>("Panel/Bottom/ScrollViewMemuBtnGroup/" + std::string(c.control)))
            << c.command;
    }
    for (const Case& c : {Case{31, "RelicTabBtn"}, Case{32, "SpTabBtn"}, Case{33, "TraitTabBtn"}})
    {
        GuideCommandItem* item = guide->GetCommandItem(c.command);
        ASSERT_NE(item, nullptr) << c.command;
        EXPECT_EQ(item->itemBtn.Get(), HubComponent<UIButton>(tabs + c.control)) << c.command;
    }
}

// A fresh player: the features not open yet carry their lock overlays.
using HubLockTest = HubFixture;

TEST_F(HubLockTest, LockedPagesShowTheirOverlayAndTakeNoPress)
{
    ASSERT_FALSE(HubView()->unLockItems.empty());
    // The overlay is a child of the button it locks, found under the button's own path.
    auto* partnerLock = HubComponent<UnLockItem>(BottomButton(MainPanelView::PartnerPage) + "/UnLockItem");
    ASSERT_NE(partnerLock, nullptr);
    ASSERT_NE(partnerLock->Info, nullptr);
    EXPECT_EQ(partnerLock->Info->Id(), 1044);
    EXPECT_TRUE(partnerLock->GetGameObject()->ActiveSelf());
    std::vector<std::string> tips;
    // Collects the tips, so the refused press can be shown to raise exactly one.
    engine::Connection tip = LumoFrameWork::EventManager::TipEvent.Connect([&tips](const std::string& text)
                                                                           { tips.push_back(text); });
    TapOn(BottomButton(MainPanelView::PartnerPage));
    EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), -1);
    EXPECT_EQ(tips.size(), 1u);
    // A later set-up leaves an overlay that holds its record alone.
    UnLockInfo* held = partnerLock->Info;
    Hub()->InitUnLockInfo();
    EXPECT_EQ(partnerLock->Info, held);
}

// With the tester setting every overlay shows its feature open.
class HubTesterTest : public HubFixture
{
protected:
    // The flag has to be set before the boot, because the overlays are set up while the hub is
    // being built.
    void BeforeBoot() override { LumoFrameWork::GameConfig::IsWhiteTicket = true; }
    void TearDown() override
    {
        // The run ends first, still under the flag it was booted with. The flag is static and
        // outlives the fixture, so without the reset below later tests in the same process would
        // find their overlays open.
        HubFixture::TearDown();
        LumoFrameWork::GameConfig::IsWhiteTicket = false;
    }
};

TEST_F(HubTesterTest, EveryOverlayOfTheHubShowsItsFeatureUnlocked)
{
    ASSERT_GE(HubView()->unLockItems.size(), 4u);
    for (UnLockItem* item : HubView()->unLockItems)
    {
        // An overlay shown as open holds no unlock record and is inactive, unlike the partner lock
        // of a fresh player.
        EXPECT_EQ(item->Info, nullptr) << item->UnLockId;
        EXPECT_FALSE(item->GetGameObject()->ActiveSelf()) << item->UnLockId;
    }
    // The same tap that a fresh player's lock refuses now selects the page.
    TapOn(BottomButton(MainPanelView::PartnerPage));
    EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), MainPanelView::PartnerPage);
}

} // namespace
} // namespace hub_test
