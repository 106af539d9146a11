/*
 * Opens the draw probability screen over the real draw manager and steps through the luck levels
 * by tapping. The level shown is the manager's preview level, separate from the level of any pool,
 * and the rows come from the equipment chances of that level. OpenScreen builds, injects and opens
 * the panel; Rows reads what is written on it and Expected works out the same texts from the
 * table. A test without the fixture checks the percent text by itself.
 */
#include "liveops/lottery/LotteryFixture.h"

#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "liveops/lottery/ShopProbabilityItem.h"
#include "liveops/lottery/ShopProbabilityPanel.h"
#include "liveops/lottery/ShopProbabilityPanelParam.h"
#include "liveops/lottery/ShopProbabilityPanelView.h"
#include "tables/rows/LuckyLvTable.h"
#include "ui/panels/UIManager.h"
#include "ui/startup/UIComponentTypes.h"
#include "ui/text/MyText.h"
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

// The draw probability screen from its template over the real draw manager, tapped through the
// event system.
class ShopProbabilityPanelTest : public testing_support::TapsOn<LotteryFixture>
{
protected:
    // Registration comes before any template is instantiated, and the early return keeps a failed
    // or skipped base setup from being used. The sink leads the backend's input to the event
    // system, which the taps rely on.
    void SetUp() override
    {
        engine::UIContent::Register();
        UIComponentTypes::Register();
        LiveOpsComponentTypes::Register();
        LotteryFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        App().Backend().SetInputSink(&engine::EventSystem::Input());
    }

    // The panel is disposed before the fixture takes down the world it was opened in.
    void TearDown() override
    {
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        LotteryFixture::TearDown();
    }

    void OpenScreen()
    {
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("ShopProbabilityPanel");
        ASSERT_NE(handle.Result(), nullptr);
        engine::GameObject* made = engine::Instantiate(*handle.Result());
        handle.Release();
        ASSERT_NE(made, nullptr);
        m_View = made->GetComponent<ShopProbabilityPanelView>();
        ASSERT_NE(m_View, nullptr);
        Injection::Injector(Context()).Inject(m_View);
        // Kept as a member so that a test can open the same panel a second time with the same
        // parameter.
        m_Param = std::make_shared<ShopProbabilityPanelParam>();
        m_Panel = UIBasePanel::Make<ShopProbabilityPanel>(m_Param, &Context());
        m_Panel->Mediate(m_View);
        m_Panel->InitFinish();
        m_Panel->Open(m_Param, {});
        // Gives the opening time to finish, so that texts are read and buttons tapped on a settled
        // screen.
        RunFrames(40);
    }

    // An item without a text gives an empty string instead of being left out, so the positions
    // still match the chances and a missing label shows up as a difference.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> texts;
        for (const ShopProbabilityItem* item : m_View->items)
            texts.push_back(item->text != nullptr ? item->text->Text() : "");
        return texts;
    }

    // The equipment chances of a luck level, as the screen writes them.
    std::vector<std::string> Expected(std::int32_t level)
    {
        // Takes the first row of the level and stays empty if there is none. The texts are made
        // with PercentText, so this checks which row is shown, while the literal texts in the
        // tests check how it is written.
        std::vector<std::string> texts;
        for (const LuckyLvTable* row : *Tables().GetTables<LuckyLvTable>())
            if (row->LuckyLv == level)
            {
                for (const float chance : row->ProbabilityPercent)
                    texts.push_back(ShopProbabilityItem::PercentText(chance));
                break;
            }
        return texts;
    }

    std::unique_ptr<ShopProbabilityPanel> m_Panel;
    std::shared_ptr<ShopProbabilityPanelParam> m_Param;
    ShopProbabilityPanelView* m_View = nullptr;
};

TEST_F(ShopProbabilityPanelTest, LevelsAreSteppedFromOneToTenWithTheirChances)
{
    OpenScreen();
    // The template binds whole (the test world lacks managers only a booted game has, which the injection
    // logs).
    for (const std::string& line : m_Errors)
        if (line.find("_objectsMap") == std::string::npos) ADD_FAILURE() << line;
    EXPECT_EQ(LumoFrameWork::UIManager::NameOf<ShopProbabilityPanel>(), "ShopProbabilityPanel");
    // Six items for the six chances of a row; a quality with chance 0 keeps its item and shows 0%.
    ASSERT_EQ(m_View->items.size(), 6u);
    EXPECT_EQ(m_View->lvTxt->Text(), "Lv1");
    // Written out by hand, independent of PercentText; the six add up to 100%.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"62%", "28%", "7%", "2.5%", "0.5%", "0%"}));

    // At level 1 the previous button changes nothing visible.
    TapOn(m_View->PreLvBtn);
    // The preview level is held at 1 in the manager, not just in the label.
    EXPECT_EQ(Draws().CurPreViewProbablyLv, 1);
    EXPECT_EQ(m_View->lvTxt->Text(), "Lv1");
    for (std::int32_t level = 2; level <= 10; ++level)
    {
        // Checked before each tap, since a hidden button could not be tapped; it has to stay
        // visible up to level 9.
        ASSERT_TRUE(m_View->NextLvBtn->GetGameObject()->ActiveSelf()) << level;
        TapOn(m_View->NextLvBtn);
        EXPECT_EQ(m_View->lvTxt->Text(), "Lv" + std::to_string(level));
        EXPECT_EQ(Rows(), Expected(level)) << level;
    }
    EXPECT_FALSE(m_View->NextLvBtn->GetGameObject()->ActiveSelf()) << "hidden at the top level";
    EXPECT_TRUE(m_View->PreLvBtn->GetGameObject()->ActiveSelf());
    TapOn(m_View->PreLvBtn);
    EXPECT_EQ(m_View->lvTxt->Text(), "Lv9");
    // One step down from the top must bring the button back, or the screen could not be stepped up
    // again.
    EXPECT_TRUE(m_View->NextLvBtn->GetGameObject()->ActiveSelf()) << "shown again";
    EXPECT_EQ(Rows(), Expected(9));
}

TEST_F(ShopProbabilityPanelTest, TheSteppedLevelStaysWhenClosedAndOpenedAndShowsNoPoolsLevel)
{
    OpenScreen();
    TapOn(m_View->NextLvBtn);
    TapOn(m_View->NextLvBtn);
    ASSERT_EQ(m_View->lvTxt->Text(), "Lv3");
    TapOn(m_View->CloseBtn);
    RunFrames(20);
    // Closing shrinks the child named Panel to nearly nothing while the view object itself stays,
    // which is why it can be read here and opened again below.
    EXPECT_LT(m_View->GetGameObject()->Find("Panel")->GetTransform()->LocalScale().x, 0.01f);
    // A partner pool raised by draws: the screen keeps its own level and the equipment column.
    Draws().Lottery(static_cast<std::int32_t>(LotteryMgr::LotteryType::Partner), 35);
    // Makes sure the check means something: 35 items pass the threshold of 30, so the pool really
    // has left level 1.
    ASSERT_GT(Pool(LotteryMgr::LotteryType::Partner).Lv(), 1);
    m_Panel->Open(m_Param, {});
    RunFrames(40);
    // The preview was left at 3 and the pool is at 2, so a screen that followed the pool would
    // show Lv2.
    EXPECT_EQ(m_View->lvTxt->Text(), "Lv3");
    EXPECT_EQ(Rows(), Expected(3));
}

// Needs no fixture, because the text is made by a static function from the chance alone.
TEST(ShopProbabilityItemText, AChanceShowsAsThePercentTheTableMeans)
{
    struct Case
    {
        float chance;
        const char* text;
    };
    // The chance is multiplied by 100 and written without trailing zeros: 0.0253 gives 2.53%
    // although a float cannot hold it exactly, and 0.123456 keeps four decimals. Very small values
    // stay in plain notation, and values outside 0 to 1 are not clamped, so 1.5 gives 150%.
    for (const Case& c :
         {Case{0.05f, "5%"}, Case{0.0f, "0%"}, Case{1.0f, "100%"}, Case{0.62f, "62%"}, Case{0.0253f, "2.53%"},
          Case{0.0005f, "0.05%"}, Case{0.0016f, "0.16%"}, Case{0.123456f, "12.3456%"}, Case{0.1f, "10%"},
          Case{0.00001f, "0.001%"}, Case{1.5f, "150%"}, Case{-0.25f, "-25%"}})
        EXPECT_EQ(ShopProbabilityItem::PercentText(c.chance), c.text) << c.chance;
}

} // namespace
} // namespace liveops_test
