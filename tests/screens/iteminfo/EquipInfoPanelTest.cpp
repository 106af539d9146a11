/*
 * Opens the info screen for a skill or partner and presses its buttons, checking what that does to
 * the item, the slots and the recorded points. The open parameter carries the item and whether the
 * main button should equip it or take it out. What the press then does depends on ownership and on
 * the slots: it equips, removes, hands the item to the hub's page or only shows a tip. Tests
 * prepare ownership and slots on the player's data first and open the screen afterwards, because
 * the press is judged by that state.
 */
#include "screens/equipment/EquipScreensFixture.h"

#include "core/LocalizationExtensions.h"
#include "hub/HubSkillPartnerPages.h"
#include "hub/pages/CommonAdapterView.h"
#include "platform/BuyPointMgr.h"
#include "platform/buypoints/BuyPointPartnerUnlockedInfo.h"
#include "platform/buypoints/BuyPointSkillUnlockedInfo.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "screens/iteminfo/EquipInfoPanel.h"
#include "screens/iteminfo/EquipInfoPanelParam.h"
#include "screens/iteminfo/EquipInfoPanelView.h"
#include "support/LogCapture.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <string>
#include <vector>

namespace
{

using LumoFrameWork::EventManager;

class EquipInfoPanelTest : public equip_test::EquipScreensFixture
{
protected:
    EquipInfoPanel* Open(EquipBaseInfo* info, bool toEquip)
    {
        auto param = std::make_shared<EquipInfoPanelParam>();
        param->Info = info;
        param->ToEquip = toEquip;
        return OpenByName<EquipInfoPanel>("EquipInfoPanel", param);
    }
    // Needs a panel that has been opened before, as the result of GetPanel is used without a
    // check.
    EquipInfoPanelView* View() { return UI()->GetPanel<EquipInfoPanel>()->TypedView(); }
    void Tap(UIButton* button)
    {
        ASSERT_NE(button, nullptr);
        TapOn(button->GetGameObject());
    }
    SkillInfo* Skill(std::size_t index)
    {
        // The player's list holds the items by a common base, so the cast is needed to reach the
        // skill's own members.
        return dynamic_cast<SkillInfo*>(User()->AllSkillInfos.at(index).get());
    }
    PartnerInfo* Partner(std::size_t index)
    {
        return dynamic_cast<PartnerInfo*>(User()->AllPartnerInfos.at(index).get());
    }
    void OpenSlots(UserMgr::ItemSlotList& slots, std::size_t open)
    {
        // Makes sure that at least the first slots are open. Slots that are open already are
        // skipped, so asking for 1 changes nothing if the first one is open, and a number above
        // the list's size stops at its end.
        for (std::size_t i = 0; i < open && i < slots.size(); ++i)
            if (!slots[i]->IsUnLock()) slots[i]->UnLockByOpenRow();
    }
    // The unlocked-info points built from now on: (type, equipped flag).
    void RecordPoints()
    {
        // Starts from an empty list each time, so a test can count the points of one press alone.
        // It must be called again after a restart, since it connects to the manager that is
        // current at the time.
        points.clear();
        m_Points = Get<BuyPointMgr>()->OnTrackEvent.Connect(
            [this](BuyPointType type, const BuyPointRecord& record)
            {
                // The record arrives as its base type, and the cast finds out which kind it is.
                // Other records are ignored and do not disturb the counts.
                if (const auto* skill = dynamic_cast<const BuyPointSkillUnlockedInfo*>(&record))
                    points.push_back({type, skill->skill_equipping});
                else if (const auto* partner = dynamic_cast<const BuyPointPartnerUnlockedInfo*>(&record))
                    points.push_back({type, partner->partner_equipping});
            });
    }
    static std::string T(int id) { return LocalizationExtensions::GetLocalizedString(id); }

    std::vector<std::pair<BuyPointType, bool>> points;

private:
    // Held by the fixture and not by RecordPoints, since the points arrive after that call has
    // returned.
    engine::Connection m_Points;
};

TEST_F(EquipInfoPanelTest, AnOpenWithoutASkillOrPartnerClosesAgain)
{
    testing_support::LogCapture log;
    // The open request itself is accepted; the wrong parameter type shows only in the frames that
    // follow, when the screen closes and logs an error.
    EXPECT_TRUE(UI()->OpenPanelByName("EquipInfoPanel", std::make_shared<PanelParamBase>()));
    RunFrames(60);
    auto* panel = UI()->GetPanel<EquipInfoPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(IsShown(panel));
    EXPECT_TRUE(log.HasError("\"EquipInfoPanel\""));

    auto empty = std::make_shared<EquipInfoPanelParam>();
    UI()->OpenPanel<EquipInfoPanel>(empty);
    RunFrames(60);
    EXPECT_FALSE(IsShown(panel)) << "a parameter without an item closes it too";
    EXPECT_EQ(panel->Info(), nullptr);
    // With no item held, both button handlers must return without touching one.
    panel->OnStrengthBtnClick();
    panel->OnEquipBtnClick();
}

TEST_F(EquipInfoPanelTest, TheMainButtonOfAnItemNotOwnedTipsAndKeepsTheScreenWhateverToEquipIs)
{
    SkillInfo* skill = Skill(0);
    ASSERT_FALSE(skill->Unlock());
    // A slot is open, so the refusal can come only from the item not being owned.
    OpenSlots(User()->AllSkillSlotInfos, 1);
    RecordTips();
    for (const bool toEquip : {true, false})
    {
        EquipInfoPanel* panel = Open(skill, toEquip);
        ASSERT_NE(panel, nullptr);
        Tap(View()->EquipBtn);
        ASSERT_FALSE(tips.empty());
        // Tips add up over both passes, so the latest one is compared.
        EXPECT_EQ(tips.back(), T(EquipInfoPanel::TipNotOwned));
        EXPECT_TRUE(IsShown(panel)) << toEquip;
        EXPECT_FALSE(skill->IsEquiped());
        // The label follows the parameter, not the item's state: the item is not equipped in
        // either pass, yet the second one offers to take it out.
        EXPECT_EQ(Text(View()->equipBtnTxt),
                  T(toEquip ? EquipInfoPanelView::EquipLabel : EquipInfoPanelView::UnEquipLabel));
    }
}

TEST_F(EquipInfoPanelTest, ASkillGoesIntoAnEmptySlotComesOutAgainAndTheSlotsReadTheSameAfterARestart)
{
    SkillInfo* skill = Skill(0);
    User()->AddSkill(skill->Id, 1, true);
    OpenSlots(User()->AllSkillSlotInfos, 2);
    RecordPoints();
    EquipInfoPanel* panel = Open(skill, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(View()->skillTrans->GetGameObject()->ActiveSelf());
    // A skill shows its description part and hides the attack part; a partner does the reverse.
    EXPECT_FALSE(View()->atkTrans->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Text(View()->lvTxt), "Lv" + std::to_string(skill->Lv()));
    EXPECT_EQ(Text(View()->nameTxt), skill->Name);
    EXPECT_EQ(Text(View()->skillDesTxt), skill->Des);
    Tap(View()->EquipBtn);
    RunUntilClosed(panel);
    EXPECT_FALSE(IsShown(panel));
    EXPECT_TRUE(skill->IsEquiped());
    // Two slots are open and both are empty, and the first of them is the one taken.
    EXPECT_EQ(User()->AllSkillSlotInfos[0]->EquipInfoId(), skill->Id);
    ASSERT_EQ(points.size(), 1u) << "one point per press";
    EXPECT_EQ(points[0].first, BuyPointType::skill_unlocked_info);
    EXPECT_TRUE(points[0].second);

    const int id = skill->Id;
    Restart();
    ASSERT_EQ(User()->AllSkillSlotInfos[0]->EquipInfoId(), id);
    EquipBaseInfo* again = User()->GetSkillInfo(id);
    ASSERT_NE(again, nullptr);
    // Connects to the restarted program's manager and drops the earlier point, so the count of 1
    // below belongs to the removal alone.
    RecordPoints();
    // From its slot (the only item in the slots) it comes out and the screen closes.
    EquipInfoPanel* reopened = Open(again, false);
    ASSERT_NE(reopened, nullptr);
    Tap(View()->EquipBtn);
    RunUntilClosed(reopened);
    EXPECT_FALSE(again->IsEquiped());
    // An empty slot reads as id 0.
    EXPECT_EQ(User()->AllSkillSlotInfos[0]->EquipInfoId(), 0);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FALSE(points[0].second);
}

TEST_F(EquipInfoPanelTest, WithEveryOpenSlotTakenTheMainButtonHandsTheItemToTheHubsPageAndEquipsNothing)
{
    OpenSlots(User()->AllSkillSlotInfos, 1);
    SkillInfo* inSlot = Skill(0);
    User()->AddSkill(inSlot->Id, 1, true);
    User()->EquipSkillToSlot(User()->AllSkillSlotInfos, inSlot, true);
    ASSERT_TRUE(inSlot->IsEquiped());
    // Secures the starting point: no further slot may be both open and empty, or the waiting skill
    // would simply go in there. A slot that is still locked is no obstacle.
    for (std::size_t i = 1; i < User()->AllSkillSlotInfos.size(); ++i)
        ASSERT_FALSE(User()->AllSkillSlotInfos[i]->IsUnLock() && !User()->AllSkillSlotInfos[i]->IsEquipped());
    SkillInfo* waiting = Skill(1);
    User()->AddSkill(waiting->Id, 1, true);
    EventManager::UIRedirectEvent.BroadCastEvent(10);
    // Gives the hub frames to act on the redirect before the info screen opens over it.
    RunFrames(40);
    RecordPoints();
    EquipInfoPanel* panel = Open(waiting, true);
    ASSERT_NE(panel, nullptr);
    Tap(View()->EquipBtn);
    RunUntilClosed(panel);
    EXPECT_FALSE(IsShown(panel));
    EXPECT_FALSE(waiting->IsEquiped());
    // The slot keeps its former skill, because the replacement is left to the hub's page.
    EXPECT_EQ(User()->AllSkillSlotInfos[0]->EquipInfoId(), inSlot->Id);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].first, BuyPointType::skill_unlocked_info);
    EXPECT_FALSE(points[0].second) << "the point carries the flag as it is: not equipped yet";
    HubSkillPartnerPages* pages = Hub()->Section<HubSkillPartnerPages>();
    ASSERT_NE(pages, nullptr);
    bool waitingShown = false;
    // Either adapter view may be missing, so both are asked and one match is enough.
    for (CommonAdapterView* view : {pages->SkillAdapterView(), pages->PartnerAdapterView()})
        if (view != nullptr && view->WillReplaceOtherCommonInfo() == waiting) waitingShown = true;
    EXPECT_TRUE(waitingShown) << "the hub's skill page waits for the slot to replace";
}

TEST_F(EquipInfoPanelTest, WithoutAnOpenSlotOfItsKindTheMainButtonTipsAndTheScreenStays)
{
    RecordTips();
    SkillInfo* skill = Skill(0);
    User()->AddSkill(skill->Id, 1, true);
    PartnerInfo* partner = Partner(0);
    User()->AddPartner(partner->Id, 1, true);
    struct Case
    {
        EquipBaseInfo* item;
        UserMgr::ItemSlotList* slots;
        int tip;
    };
    for (const Case& c : {Case{skill, &User()->AllSkillSlotInfos, EquipInfoPanel::TipNoSkillSlot},
                          Case{partner, &User()->AllPartnerSlotInfos, EquipInfoPanel::TipNoPartnerSlot}})
    {
        bool anyOpen = false;
        // An open slot counts whether it is filled or not, as the tip tested here is for a kind
        // with no open slot at all.
        for (const auto& slot : *c.slots)
            anyOpen = anyOpen || slot->IsUnLock();
        if (anyOpen) continue; // the new player's content opens this kind's first slot already
        EquipInfoPanel* panel = Open(c.item, true);
        ASSERT_NE(panel, nullptr);
        Tap(View()->EquipBtn);
        ASSERT_FALSE(tips.empty());
        EXPECT_EQ(tips.back(), T(c.tip));
        EXPECT_TRUE(IsShown(panel));
        EXPECT_FALSE(c.item->IsEquiped());
        // The refused press leaves the screen open, so it is closed before the next kind opens it
        // again.
        Tap(View()->CloseBtn);
        RunUntilClosed(panel);
    }
}

TEST_F(EquipInfoPanelTest, StrengthenLevelsAsFarAsTheCopiesGoAndRedrawsAndWithoutCopiesChangesNothing)
{
    PartnerInfo* partner = Partner(0);
    User()->AddPartner(partner->Id, 40, true);
    EquipInfoPanel* panel = Open(partner, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(View()->atkTrans->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(View()->skillTrans->GetGameObject()->ActiveSelf());
    Tap(View()->StrengthBtn);
    EXPECT_GT(partner->Lv(), 1);
    // One tap may gain several levels: it goes on until the remaining copies no longer pay for the
    // next one.
    EXPECT_FALSE(partner->CanLevelUp());
    EXPECT_TRUE(IsShown(panel));
    EXPECT_EQ(Text(View()->lvTxt), "Lv" + std::to_string(partner->Lv()));
    // The text shows the copies left after the level-up against the cost of the next level, so
    // both numbers must be fresh.
    EXPECT_EQ(Text(View()->expNeedCountTxt),
              std::to_string(partner->CurCount()) + "/" + std::to_string(partner->NextLvCost));
    EXPECT_EQ(Text(View()->ownerTxt), T(EquipInfoPanelView::OwnerLabel) + partner->WillOwnStrFactor());
    const int lv = partner->Lv();
    const int copies = partner->CurCount();
    // With too few copies a second tap may neither raise the level nor use up what is left.
    Tap(View()->StrengthBtn);
    EXPECT_EQ(partner->Lv(), lv);
    EXPECT_EQ(partner->CurCount(), copies);

    const int id = partner->Id;
    Restart();
    PartnerInfo* again = User()->GetPartnerInfo(id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Lv(), lv);
    EXPECT_EQ(again->CurCount(), copies);
}

TEST_F(EquipInfoPanelTest, APartnersRaceTextsShowItsRacesAndAPartnerWithoutRacesHidesThemAll)
{
    PartnerInfo* partner = Partner(0);
    ASSERT_FALSE(partner->PartnerRaceTables.empty());
    EquipInfoPanel* panel = Open(partner, true);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(View()->raceTxts.empty());
    // A race text is hidden by the scale of its parent, so the text's own scale would not tell.
    // Values above 0.5 count as shown.
    const auto scale = [](MyText* text) { return text->GetTransform()->Parent()->LocalScale().x; };
    // With 2 races, texts 0 and 1 are shown and the later ones hidden.
    for (std::size_t i = 0; i < View()->raceTxts.size(); ++i)
        EXPECT_EQ(scale(View()->raceTxts[i]) > 0.5f, i < partner->PartnerRaceTables.size()) << i;
    EXPECT_EQ(Text(View()->atkTxt), partner->WillEquippedStrFactor());
    // The bar of a need of 0 fills instead of dividing by it.
    EXPECT_FLOAT_EQ(View()->expFg->fillAmount(), 0.0f);

    // Changes the live item while the screen still shows the old values. Closing and opening again
    // makes it draw from the changed data.
    partner->PartnerRaceTables.clear();
    partner->NextLvCost = 0;
    Tap(View()->CloseBtn);
    RunUntilClosed(panel);
    Open(partner, true);
    for (MyText* text : View()->raceTxts)
        EXPECT_LT(scale(text), 0.5f);
    EXPECT_FLOAT_EQ(View()->expFg->fillAmount(), 1.0f);
}

} // namespace
