/*
 * Tests the dialog that offers a rewarded ad, on its real template and without a panel manager.
 * SetUp loads the template and finds its view, Open binds a new panel to that view and lets it
 * settle, and Tap presses a button and waits for the close. Closes are counted from
 * PanelChangedEvent. The last test runs the same dialog in a window and looks at the picture it
 * draws.
 */
#include "platform/AdsConfirmPanel.h"
#include "platform/AdsConfirmPanelParam.h"
#include "platform/AdsConfirmPanelView.h"
#include "platform/PlatformComponentTypes.h"

#include "core/assets/ResourcesLoader.h"
#include "core/events/EventManager.h"
#include "tables/rules/GameHelperAtlas.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/UIContent.h"
#include "support/SignalTestPeer.h"
#include "support/HeadlessApp.h"
#include "support/PanelShotFixture.h"
#include "ui/startup/UIComponentTypes.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// The dialog on its real template, opened by hand as the panel manager would open it.
class AdsConfirmPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The component types have to be registered before the template is instantiated, or the
        // view and its parts could not be built from it.
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        PlatformComponentTypes::Register();
        ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("AdsConfirmPanel");
        ASSERT_TRUE(handle.Result());
        m_Root = engine::Instantiate(*handle.Result(), nullptr);
        // The handle is needed only to build the instance; m_Root is used from here on without it.
        handle.Release();
        ASSERT_NE(m_Root, nullptr);
        m_View = m_Root->GetComponent<AdsConfirmPanelView>();
        ASSERT_NE(m_View, nullptr);
        m_Closed = LumoFrameWork::EventManager::PanelChangedEvent.Connect(
            [this](UIBasePanel* panel, bool open)
            {
                // The panel is compared when the event comes, so the handler follows m_Panel
                // through each new Open and ignores other panels.
                if (panel == m_Panel.get() && !open) ++m_Closes;
            });
    }
    void TearDown() override
    {
        // Disconnected first, so that nothing the disposal announces reaches the counter. The
        // panel then goes before the content system its template came from. A SetUp that stopped
        // early leaves m_Panel null, hence the check.
        m_Closed.Disconnect();
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        engine::ContentSystem::Shutdown();
    }

    // loader: the view's sprite loader (the view takes none of its own without a context).
    void Open(std::shared_ptr<AdsConfirmPanelParam> param, LumoFrameWork::IResLoader* loader = nullptr)
    {
        // The steps keep a fixed order: the view is bound first, the loader is set on it next, and
        // only then is the panel finished and opened, so a reward's sprites can be loaded by then.
        // The caller owns the loader and must keep it until the panel is disposed. A second call
        // puts a new panel on the same view, as a reopened dialog would have.
        m_Panel = UIBasePanel::Make<AdsConfirmPanel>(param, nullptr);
        m_Panel->Mediate(m_View);
        if (loader != nullptr) m_View->loader = loader;
        m_Panel->InitFinish();
        m_Panel->Open(param, {});
        // A second for the opening to finish, so that positions read afterwards no longer move.
        m_App.RunSeconds(1.0);
    }
    // A dialog offering gems of gold quality, drawn from the fixture atlas's sprites 101 and 102.
    static std::shared_ptr<AdsConfirmPanelParam> GemsReward(double count)
    {
        auto param = std::make_shared<AdsConfirmPanelParam>();
        // The reward is created by id and its look is then written over, so the test does not
        // depend on the table's icons.
        param->RewardInfo.emplace(1006, nullptr);
        param->RewardInfo->QualityIcon = "101";
        param->RewardInfo->Icon = "102";
        param->RewardInfo->QualityType = GameEnum::QualityType::Gold;
        param->RewardInfo->RewardType = GameEnum::RewardType::Gems;
        param->RewardInfo->SetCount(count);
        return param;
    }
    void Tap(UIButton* button)
    {
        ASSERT_NE(button, nullptr);
        // Invokes the listeners directly, without a pointer or a hit test; the second after it
        // lets a close run to its end.
        button->ClickListeners().Invoke();
        m_App.RunSeconds(1.0);
    }

    testing_support::HeadlessApp& App() { return m_App; }

    testing_support::HeadlessApp m_App;
    engine::GameObject* m_Root = nullptr;
    AdsConfirmPanelView* m_View = nullptr;
    std::unique_ptr<AdsConfirmPanel> m_Panel;
    engine::Connection m_Closed;
    int m_Closes = 0;
};

TEST_F(AdsConfirmPanelTest, TheViewFindsItsPartsByPath)
{
    Open(std::make_shared<AdsConfirmPanelParam>());
    EXPECT_NE(m_View->CloseBtn, nullptr);
    EXPECT_NE(m_View->ConfirmBtn, nullptr);
    ASSERT_NE(m_View->rewardItem, nullptr);
    // The name is checked too, since a wrong path could still find some other object.
    EXPECT_EQ(m_View->rewardItem->Name(), "RewardItem");
}

TEST_F(AdsConfirmPanelTest, TheRewardCellShowsOnlyWithAReward)
{
    // The reward is shown, left out and shown again on one view, so the cell must be set on every
    // open and not just hidden once. The third open uses the first parameter again, which still
    // has its reward.
    auto param = std::make_shared<AdsConfirmPanelParam>();
    param->RewardInfo.emplace(1006, nullptr);
    Open(param);
    ASSERT_NE(m_View->rewardItem, nullptr);
    EXPECT_TRUE(m_View->rewardItem->ActiveSelf());
    // The same dialog opened again for an ad without a reward: no blank cell, nor the last one's.
    Open(std::make_shared<AdsConfirmPanelParam>());
    EXPECT_FALSE(m_Panel->rewardInfo);
    EXPECT_FALSE(m_View->rewardItem->ActiveSelf());
    Open(param);
    EXPECT_TRUE(m_View->rewardItem->ActiveSelf());
}

TEST_F(AdsConfirmPanelTest, ConfirmHandsTheRewardPositionToTheOpenerAndCloses)
{
    auto param = std::make_shared<AdsConfirmPanelParam>();
    param->RewardInfo.emplace(1006, nullptr);
    param->RewardInfo->SetCount(30);
    std::vector<engine::Vector3> confirmed;
    // Keeps every position it is given, so a second call would be noticed as well as a wrong
    // place.
    param->ConfirmBtnEvent = [&confirmed](engine::Vector3 position) { confirmed.push_back(position); };
    Open(param);
    ASSERT_TRUE(m_Panel->rewardInfo);
    EXPECT_DOUBLE_EQ(m_Panel->rewardInfo->Count, 30);

    // Where the cell stands while the dialog is open (the close then scales it away).
    const engine::Vector3 expected = m_View->FlyPos();
    // Rules out an unset position: two zero vectors would otherwise compare as equal.
    EXPECT_GT(expected.y, 0.0f);
    Tap(m_View->ConfirmBtn);
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_FLOAT_EQ(confirmed[0].x, expected.x);
    EXPECT_FLOAT_EQ(confirmed[0].y, expected.y);
    EXPECT_EQ(m_Closes, 1);
}

TEST_F(AdsConfirmPanelTest, ConfirmWithoutARewardOrCloseOnlyCloses)
{
    // The opener is told only when there is a reward and it is confirmed. Each case lacks one of
    // the two, so the callback stays silent while the dialog still closes once.
    struct Case
    {
        bool withReward;
        bool tapConfirm;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}})
    {
        SCOPED_TRACE(c.tapConfirm ? "confirm without a reward" : "close");
        auto param = std::make_shared<AdsConfirmPanelParam>();
        if (c.withReward) param->RewardInfo.emplace(1006, nullptr);
        int calls = 0;
        param->ConfirmBtnEvent = [&calls](engine::Vector3) { ++calls; };
        // The count runs on through the fixture, so each case starts it again at 0.
        m_Closes = 0;
        Open(param);
        Tap(c.tapConfirm ? m_View->ConfirmBtn : m_View->CloseBtn);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(m_Closes, 1);
        // The callback refers to calls, which ends with this pass, so the panel that was given it
        // goes first.
        m_Panel.reset();
    }
}

TEST_F(AdsConfirmPanelTest, TheRewardCellShowsTheReward)
{
    LumoFrameWork::ResourcesLoader loader;
    Open(GemsReward(12345), &loader);

    RewardItem* cell = m_View->rewardItemCell;
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->bg->Sprite(), nullptr);
    // QualityIcon becomes the cell's background and Icon the picture on it; swapped, the two names
    // would be exchanged.
    EXPECT_EQ(cell->bg->Sprite()->Name(), "101");
    ASSERT_NE(cell->icon->Sprite(), nullptr);
    EXPECT_EQ(cell->icon->Sprite()->Name(), "102");
    // The count is written out in full, with neither a separator nor a short form.
    EXPECT_EQ(cell->numTxt->Text(), "12345");
    EXPECT_EQ(cell->qualityType, GameEnum::QualityType::Gold);
    // The loader is local to the test while m_Panel belongs to the fixture, so the panel has to be
    // disposed here, before the loader goes. The atlas cache outlives a single test and is emptied
    // with it.
    m_Panel->Dispose();
    m_Panel.reset();
    GameHelper::ClearAtlasCache();
}

TEST_F(AdsConfirmPanelTest, ATapOnTheRewardCellShowsItsTip)
{
    Open(std::make_shared<AdsConfirmPanelParam>());
    RewardItem* cell = m_View->rewardItemCell;
    ASSERT_NE(cell, nullptr);
    RewardInfo info(1006, nullptr);
    std::vector<RewardInfo*> tips;
    engine::Connection tip = LumoFrameWork::EventManager::RewardTipEvent.Connect(
        [&tips](engine::Vector2, RewardInfo* shown) { tips.push_back(shown); });
    // Set twice, as a recycled cell is: one tap shows one tip, of the last reward.
    RewardInfo earlier(1006, nullptr);
    // Both rewards have the same id, so only their addresses tell them apart. The list must hold
    // &info once: a handler added twice would give two entries, and one kept from the first call
    // would give &earlier.
    cell->SetData(&earlier);
    cell->SetData(&info);
    engine::SignalTestPeer::Raise(cell->btn->OnClickNotify, cell->btn);
    EXPECT_EQ(tips, std::vector<RewardInfo*>{&info});
}

// The dialog in a real window: centred at the window's scale, its close sign, the reward and the
// confirm button where they stand.
using AdsConfirmPanelScreenshotTest = testing_support::PanelShotFixture<AdsConfirmPanelTest>;

TEST_F(AdsConfirmPanelScreenshotTest, TheRewardAndBothButtonsStandInTheWindow)
{
    LumoFrameWork::ResourcesLoader loader;
    Open(GemsReward(30), &loader);
    const auto shot = Shoot("ads-confirm.png");
    ASSERT_TRUE(shot);
    ExpectInWindow(*shot, *m_Root->Find("Panel"));
    // The sign on the close button is a label of its own, looked up by name and expected in white.
    ExpectButton(*shot, *m_View->CloseBtn->GetImage(), m_View->CloseBtn->GetGameObject()->Find("Label"),
                 engine::Color::White(), 10);
    const RewardItem& cell = *m_View->rewardItemCell;
    ExpectInWindow(*shot, *cell.GetGameObject());
    EXPECT_TRUE(ShowsSprite(*shot, *cell.icon, "Icon", 0.5f, 0.5f)) << "the reward's icon";
    // The count is looked for as drawn pixels, because a text that is set but not drawn would pass
    // a check of the component.
    EXPECT_GT(GlyphPixels(*shot, *cell.numTxt->GetGameObject()), 8) << "the reward's count";
    const engine::GameObject* watch = m_View->ConfirmBtn->GetGameObject()->Find("Label");
    ASSERT_NE(watch, nullptr);
    // The expected colour is read from the label itself, so a restyled template needs no change
    // here.
    ExpectButton(*shot, *m_View->ConfirmBtn->GetImage(), watch, watch->GetComponent<MyText>()->Color());
    // Same order as in the cell test: the panel goes before the local loader it draws from.
    m_Panel->Dispose();
    m_Panel.reset();
    GameHelper::ClearAtlasCache();
}

} // namespace
