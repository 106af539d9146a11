/*
 * Opens the draw-result screen over the real draw manager and taps its buttons. Each test draws
 * first, because the screen shows the result held by the manager and repeats from the pool of that
 * last draw. Open then builds the view from its template, injects it, binds it to the panel and
 * lets some frames pass. A tap goes through the event system to the panel, and its effect is read
 * from the gems, the owned copies, the task events, the tips and the cells on the view.
 */
#include "LotteryFixture.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "liveops/lottery/RewardPanel.h"
#include "liveops/lottery/RewardPanelParam.h"
#include "screens/ScreensComponentTypes.h"
#include "screens/rewards/RewardPanelView.h"
#include "ui/startup/UIComponentTypes.h"
#include "ui/widgets/buttons/UIButton.h"
#include "support/Tap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace liveops_test
{
namespace
{

// The draw-result screen made from its template over the real draw manager, tapped through the
// event system.
class RewardPanelTest : public testing_support::TapsOn<LotteryFixture>
{
protected:
    // The component types are registered before any template naming them is instantiated. The taps
    // need both the event system object and the backend's input sink pointing at it.
    void SetUp() override
    {
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        ScreensComponentTypes::Register();
        LotteryFixture::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be asked for here before the world is used.
        if (HasFatalFailure() || IsSkipped()) return;
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        App().Backend().SetInputSink(&engine::EventSystem::Input());
        m_TipHeard = LumoFrameWork::EventManager::TipEvent.Connect([this](const std::string& text)
                                                                   { m_Tips.push_back(text); });
    }
    // The tip connection goes first because its handler writes to this object, and the panel is
    // disposed while the fixture's world still exists.
    void TearDown() override
    {
        m_TipHeard.Disconnect();
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        LotteryFixture::TearDown();
    }

    void Open()
    {
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("RewardPanel");
        ASSERT_NE(handle.Result(), nullptr);
        engine::GameObject* made = engine::Instantiate(*handle.Result());
        // The handle is released only after the copy has been made, since Instantiate reads the
        // asset through it.
        handle.Release();
        m_View = made != nullptr ? made->GetComponent<RewardPanelView>() : nullptr;
        ASSERT_NE(m_View, nullptr);
        // The view gets its dependencies before the panel is bound to it; Mediate, InitFinish and
        // Open then follow in that order.
        Injection::Injector(Context()).Inject(m_View);
        auto param = std::make_shared<RewardPanelParam>();
        m_Panel = UIBasePanel::Make<RewardPanel>(param, &Context());
        m_Panel->Mediate(m_View);
        m_Panel->InitFinish();
        m_Panel->Open(param, {});
        RunFrames(5);
    }

    std::unique_ptr<RewardPanel> m_Panel;
    // Not owned here: it points at a component of the object made from the template and is never
    // deleted by the test.
    RewardPanelView* m_View = nullptr;
    std::vector<std::string> m_Tips;
    engine::Connection m_TipHeard;
};

TEST_F(RewardPanelTest, ItShowsTheLastDrawAndTheRepeatButtonsPayInGems)
{
    Draws().Lottery(static_cast<std::int32_t>(LotteryMgr::LotteryType::Skill), 11);
    Open();
    ASSERT_NE(m_View->Generate11Btn, nullptr);
    ASSERT_NE(m_View->Generate35Btn, nullptr);
    EXPECT_EQ(m_View->waitToBackItems.size(), Draws().LotteryRewardInfos.size());
    EXPECT_FALSE(m_View->waitToBackItems.empty());

    // One gem short of eleven draws: the tip, and nothing spent or drawn.
    User().SetGems(499);
    const std::int64_t copies = AllCopies();
    TapOn(m_View->Generate11Btn);
    EXPECT_EQ(m_Tips, std::vector<std::string>{"T11065"});
    EXPECT_EQ(User().Gems(), 499);
    EXPECT_EQ(AllCopies(), copies);
    EXPECT_FALSE(Logged("no draw pool"));

    User().SetGems(2000);
    // The draw that filled the screen has been heard already, so the tap is measured against this
    // number.
    const std::size_t draws = m_Heard[GameEnum::TaskType::GenerateCount1023].size();
    TapOn(m_View->Generate11Btn);
    EXPECT_EQ(User().Gems(), 1500);
    EXPECT_EQ(m_Heard[GameEnum::TaskType::GenerateCount1023].size(), draws + 1) << "one draw a tap";
    EXPECT_EQ(Copies(LotteryMgr::LotteryType::Skill), copies + 11) << "drawn from the last draw's pool";
    TapOn(m_View->Generate35Btn);
    // 2000 - 500 leaves 1500, exactly the price of 35 draws: a balance equal to the price is
    // enough.
    EXPECT_EQ(User().Gems(), 0);
    // 11 + 35 = 46 copies since the screen was opened.
    EXPECT_EQ(Copies(LotteryMgr::LotteryType::Skill), copies + 46);
    EXPECT_EQ(m_View->waitToBackItems.size(), Draws().LotteryRewardInfos.size())
        << "the new results are shown";
    // Still the one tip from the refused tap; the two paid draws added none.
    EXPECT_EQ(m_Tips.size(), 1u);
}

TEST_F(RewardPanelTest, ARepeatOfAPoolThatDoesNotExistSpendsNothing)
{
    Draws().Lottery(static_cast<std::int32_t>(LotteryMgr::LotteryType::Partner), 11);
    Open();
    const std::size_t shown = m_View->waitToBackItems.size();
    ASSERT_GT(shown, 0u);
    // Enough for both buttons, 500 and 1500, so a refusal can come only from the pool number.
    User().SetGems(5000);
    const std::int64_t copies = AllCopies();
    const std::size_t draws = m_Heard[GameEnum::TaskType::GenerateCount1023].size();
    // The first number past the last pool, a negative one and one far outside.
    for (const std::int32_t pool : {3, -1, 99})
    {
        Draws().CurLotteryType = pool; // a record or a caller that names no pool
        TapOn(m_View->Generate11Btn);
        TapOn(m_View->Generate35Btn);
        EXPECT_TRUE(Logged("no draw pool " + std::to_string(pool))) << pool;
    }
    EXPECT_EQ(User().Gems(), 5000);
    EXPECT_EQ(AllCopies(), copies);
    EXPECT_EQ(m_Heard[GameEnum::TaskType::GenerateCount1023].size(), draws);
    EXPECT_TRUE(m_Tips.empty()) << "not a lack of gems";
    EXPECT_EQ(m_View->waitToBackItems.size(), shown) << "the last draw stays shown";
}

TEST_F(RewardPanelTest, TheCloseButtonGivesTheCellsBackAndCloses)
{
    Draws().Lottery(static_cast<std::int32_t>(LotteryMgr::LotteryType::Equipment), 11);
    Open();
    ASSERT_NE(m_View->CloseBtn, nullptr);
    TapOn(m_View->CloseBtn);
    // The view lists the cells it has to hand back; closing must leave none of them behind.
    EXPECT_TRUE(m_View->waitToBackItems.empty());
    EXPECT_FALSE(m_Panel->IsClosing());
}

} // namespace
} // namespace liveops_test
