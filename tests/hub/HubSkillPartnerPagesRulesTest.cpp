/*
 * Calls the press handlers of HubSkillPartnerPages directly and checks what they do to the
 * player's items and slots. A test prepares the record first, with owned items and, where
 * equipping matters, open slots; then it passes the handler a grid model or an item and reads the
 * result back. Being equipped shows both on the item and in the slot list, so the tests look at
 * both sides. Tips arrive through a global event and are collected in a list that the first test
 * reads.
 */
#include "player/PlayerFixture.h"

#include "core/events/EventManager.h"
#include "hub/HubSkillPartnerPages.h"
#include "hub/pages/HubItemPageData.h"
#include "player/EquipBaseInfo.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/records/NetBaseEquipSlotData.h"

#include <string>
#include <vector>

namespace
{

using LumoFrameWork::EventManager;

// The section's press rules on the player model alone (no view: the wait for a slot needs the
// view, so a full kind changes nothing here).
class HubSkillPartnerPagesRulesTest : public player_test::PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested again here before the player is used.
        if (IsSkipped() || HasFatalFailure()) return;
        m_Pages.userMgr = &User();
        m_Tip = EventManager::TipEvent.Connect([this](std::string tip) { tips.push_back(tip); });
    }
    void TearDown() override
    {
        // The tip event is static and outlives the test, while its handler holds this fixture; it
        // is cut off before the rest is torn down.
        m_Tip.Disconnect();
        PlayerFixture::TearDown();
    }

    // The first `open` slots of the list open, the rest closed.
    static void OpenSlots(UserMgr::ItemSlotList& slots, std::size_t open)
    {
        for (std::size_t i = 0; i < slots.size(); ++i)
            slots[i]->Record().IsUnLock = i < open;
    }
    HubSkillPartnerPages::ModelPtr Model(const std::vector<std::shared_ptr<EquipBaseInfo>>& infos,
                                         std::size_t index)
    {
        // The models are requested again at each call, so a press after a change doesn't reuse the
        // model of an earlier press. An index past the end throws.
        return HubItemPageData::GetMyGridItemModelsByInfos(infos).at(index);
    }
    static int SlotsHolding(const UserMgr::ItemSlotList& slots, std::int32_t id)
    {
        // Counts instead of stopping at the first match, so that an item sitting in two slots
        // shows up as 2.
        int count = 0;
        for (const auto& slot : slots)
            count += slot->EquipInfoId() == id ? 1 : 0;
        return count;
    }

    HubSkillPartnerPages m_Pages;
    std::vector<std::string> tips;

private:
    engine::Connection m_Tip;
};

TEST_F(HubSkillPartnerPagesRulesTest, UpWithoutAnOpenSlotTipsTheKindsTextAndChangesNothing)
{
    struct Case
    {
        bool skill;
        std::int32_t tipId;
    };
    // Both kinds run through the same steps; they differ in their lists, their handlers and the
    // tip id expected.
    for (const Case& c : {Case{true, HubSkillPartnerPages::NoSkillSlotTipId},
                          Case{false, HubSkillPartnerPages::NoPartnerSlotTipId}})
    {
        auto& slots = c.skill ? User().AllSkillSlotInfos : User().AllPartnerSlotInfos;
        auto& infos = c.skill ? User().AllSkillInfos : User().AllPartnerInfos;
        OpenSlots(slots, 0);
        EquipBaseInfo* item = infos.front().get();
        // The item must be owned, or the refusal could come from the lock and not from the closed
        // slots.
        c.skill ? User().AddSkill(item->Id, 1, false) : User().AddPartner(item->Id, 1, false);
        // Drops the tips of the previous case and of the preparation, so the count of 1 below
        // belongs to the press.
        tips.clear();

        c.skill ? m_Pages.OnSkillItemUpClick(Model(infos, 0)) : m_Pages.OnPartnerItemUpClick(Model(infos, 0));

        EXPECT_FALSE(item->IsEquiped()) << (c.skill ? "skill" : "partner");
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0], "T" + std::to_string(c.tipId));
    }
}

TEST_F(HubSkillPartnerPagesRulesTest, UpPutsOnlyAnOwnedItemInNoSlotIntoTheFirstFreeSlot)
{
    OpenSlots(User().AllPartnerSlotInfos, 2);
    auto& infos = User().AllPartnerInfos;
    EquipBaseInfo* owned = infos[0].get();
    EquipBaseInfo* unowned = infos[1].get();
    User().AddPartner(owned->Id, 1, false);
    // Makes sure that ownership is what stops the first press: two slots are open and free at this
    // point.
    ASSERT_FALSE(unowned->Unlock());

    m_Pages.OnPartnerItemUpClick(Model(infos, 1));
    EXPECT_FALSE(unowned->IsEquiped());
    EXPECT_EQ(SlotsHolding(User().AllPartnerSlotInfos, unowned->Id), 0);

    // The second press finds the item already in slot 0 while slot 1 is still free. A count of 2
    // afterwards would mean that it had gone into both.
    m_Pages.OnPartnerItemUpClick(Model(infos, 0));
    m_Pages.OnPartnerItemUpClick(Model(infos, 0));
    EXPECT_EQ(User().AllPartnerSlotInfos[0]->EquipInfoId(), owned->Id);
    EXPECT_EQ(SlotsHolding(User().AllPartnerSlotInfos, owned->Id), 1) << "one item, one slot";

    // Taking the item out has to clear both sides, the item's own state and the slot that held it.
    m_Pages.OnPartnerItemDownClick(Model(infos, 0));
    EXPECT_FALSE(owned->IsEquiped());
    EXPECT_EQ(SlotsHolding(User().AllPartnerSlotInfos, owned->Id), 0);
}

TEST_F(HubSkillPartnerPagesRulesTest, ASlotPressWithAWaitingItemReplacesOnlyWhileTheWaitStillHolds)
{
    OpenSlots(User().AllSkillSlotInfos, 2);
    auto& infos = User().AllSkillInfos;
    EquipBaseInfo* inSlot = infos[0].get();
    EquipBaseInfo* waiting = infos[1].get();
    EquipBaseInfo* unowned = infos[2].get();
    for (EquipBaseInfo* item : {inSlot, waiting})
        User().AddSkill(item->Id, 1, false);
    // Slots fill from the front: this skill takes slot 0 and the waiting one then takes slot 1,
    // which the assertion below confirms.
    User().EquipSkillToSlot(User().AllSkillSlotInfos, inSlot, true);
    // The waiting skill went into the other slot meanwhile.
    User().EquipSkillToSlot(User().AllSkillSlotInfos, waiting, true);
    ASSERT_EQ(User().AllSkillSlotInfos[1]->EquipInfoId(), waiting->Id);

    // The waiting skill already sits in slot 1, so the press on slot 0 must change nothing;
    // replacing here would put one skill into two slots.
    m_Pages.OnSkillSlotItemClick(inSlot->Id, 0, waiting);
    EXPECT_EQ(User().AllSkillSlotInfos[0]->EquipInfoId(), inSlot->Id);
    EXPECT_EQ(SlotsHolding(User().AllSkillSlotInfos, waiting->Id), 1);

    m_Pages.OnSkillSlotItemClick(inSlot->Id, 0, unowned);
    EXPECT_EQ(User().AllSkillSlotInfos[0]->EquipInfoId(), inSlot->Id) << "an unowned item never goes in";

    // Taken out again, it may replace.
    User().EquipSkillToSlot(User().AllSkillSlotInfos, waiting, false);
    // The waiting skill is owned and in no slot now, so it takes the pressed slot 0 and the skill
    // there is put out, although slot 1 is free as well.
    m_Pages.OnSkillSlotItemClick(inSlot->Id, 0, waiting);
    EXPECT_EQ(User().AllSkillSlotInfos[0]->EquipInfoId(), waiting->Id);
    EXPECT_FALSE(inSlot->IsEquiped());
    EXPECT_EQ(SlotsHolding(User().AllSkillSlotInfos, waiting->Id), 1);
}

TEST_F(HubSkillPartnerPagesRulesTest, StrengthenAllLevelsEachKind)
{
    EquipBaseInfo* skill = User().AllSkillInfos.front().get();
    EquipBaseInfo* partner = User().AllPartnerInfos.front().get();
    User().AddSkill(skill->Id, 40, false);
    User().AddPartner(partner->Id, 40, false);
    // The levels are read after the items were added, so the comparisons measure the presses
    // alone. They ask for a higher level, not an exact one.
    const std::int32_t skillLv = skill->Lv();
    const std::int32_t partnerLv = partner->Lv();

    // The partner has the same 40 items to spend, so its unchanged level shows that the skill
    // button keeps to its own kind.
    m_Pages.OnStrengthSkillBtnClick();
    EXPECT_GT(skill->Lv(), skillLv);
    EXPECT_EQ(partner->Lv(), partnerLv);

    m_Pages.OnStrengthPartnerBtnClick();
    EXPECT_GT(partner->Lv(), partnerLv);
}

} // namespace
