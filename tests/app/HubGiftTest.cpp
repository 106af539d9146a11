#include "HubFixture.h"

#include "core/events/EventManager.h"
#include "hub/HubGiftShelves.h"
#include "liveops/gift/GiftItem.h"
#include "liveops/gift/GiftItemInfo.h"
#include "liveops/gift/GiftMgr.h"
#include "platform/PayMgr.h"
#include "player/UserMgr.h"
#include "screens/rewards/CommonRewardPanel.h"
#include "support/TempFolder.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace hub_test
{
namespace
{

constexpr int Gems = 1006;

// The gift shelves of the booted game, through taps; a run can be killed (its data folder as it
// stands, without the exit save) and the game started again on what it left.
class HubGiftTest : public HubFixture
{
protected:
    void BeforeBoot() override
    {
        if (!m_Killed) return;
        engine::StoredSettings::Main().Close();
        std::filesystem::copy(m_Killed->Path(), App().DataDir(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(engine::StoredSettings::OpenMain(App().DataDir()));
    }

    // The data folder as a kill leaves it: what is committed now, nothing more.
    void Kill()
    {
        engine::StoredSettings::Main().WaitCommitted();
        m_Killed = std::make_unique<testing_support::TempFolder>("idlebattle-killed");
        std::filesystem::copy(App().DataDir(), m_Killed->Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    void StartAgain()
    {
        HubFixture::TearDown();
        HubFixture::SetUp();
    }

    static HubGiftShelves* Shelves() { return Hub() != nullptr ? Hub()->Section<HubGiftShelves>() : nullptr; }
    static UserMgr& User() { return *Get<UserMgr>(); }
    static GiftMgr& Gifts() { return *Get<GiftMgr>(); }

    std::unique_ptr<testing_support::TempFolder> m_Killed;
};

TEST_F(HubGiftTest, APackBoughtIsThereAfterAKillBeforeItsRewardScreenClosed)
{
    ASSERT_NE(Shelves(), nullptr);
    LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(400);
    RunFrames(60);
    TapOn("Panel/Bottom/MenuContent/ShopMenu/Page/Slider/Tabs/Btns/GiftPackTabBtn");
    RunFrames(30);
    GiftItem* card = nullptr;
    for (engine::GameObject* child : Shelves()->GiftContent()->GetGameObject()->Children())
        if (child->ActiveSelf())
        {
            card = child->GetComponent<GiftItem>();
            break;
        }
    ASSERT_NE(card, nullptr);
    const int giftId = card->giftId;
    const GiftItemInfo* pack = Gifts().GetGiftItemInfo(giftId);
    ASSERT_NE(pack, nullptr);
    double packGems = 0;
    for (const RewardInfo& line : pack->RewardInfos)
        if (line.RewardId == Gems) packGems += line.Count;
    ASSERT_GT(packGems, 0) << "the first pack brings gems";
    const double gems = User().GetRewardCount(Gems);
    const int bought = pack->HadBuyCount();
    TapOn(card->buyBtn->GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return User().GetRewardCount(Gems) > gems; }, 600)) << "the pack was not bought";
    EXPECT_DOUBLE_EQ(User().GetRewardCount(Gems), gems + packGems);
    RunFrames(30);
    CommonRewardPanel* shown = UI()->GetPanel<CommonRewardPanel>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(UI()->IsOpen(shown));

    // Killed with the reward screen still open.
    Kill();
    StartAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(User().GetRewardCount(Gems), gems + packGems);
    EXPECT_EQ(Gifts().GetGiftItemInfo(giftId)->HadBuyCount(), bought + 1);
    // The store may deliver the purchase again at this start: it is not granted twice.
    RunFrames(120);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(Gems), gems + packGems);
    EXPECT_EQ(Gifts().GetGiftItemInfo(giftId)->HadBuyCount(), bought + 1);
}

} // namespace
} // namespace hub_test
