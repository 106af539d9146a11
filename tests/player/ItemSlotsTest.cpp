/*
 * Follows the equipment, skill and partner slots from closed to filled: equipment slots open on
 * task events, skill and partner slots on unlock announcements, and items are then put in, swapped
 * and taken out. ItemSlotsTest runs without the real unlock manager and opens rows through Open;
 * slot, factor and tip events go to m_Log and tracking points to m_Points. Take merges and empties
 * both, so a check sees what happened since the last Take. The second fixture repeats the openings
 * with the real manager.
 */
#include "ItemBuyPointsRecorder.h"
#include "PlayerFixture.h"
#include "core/GameConfig.h"
#include "player/EquipmentInfo.h"
#include "player/EquipmentSlotInfo.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "player/UnLockInfo.h"
#include "player/UnLockMgr.h"
#include "tables/rows/FunctionUnlockTable.h"

#include <memory>
#include <string>
#include <vector>

namespace player_test
{
namespace
{

using LumoFrameWork::EventManager;
using TaskType = GameEnum::TaskType;

// Listed in slot order: row 1012 opens skill slot 0 and 1020 slot 1, as row 1016 in the next list
// opens partner slot 0.
const std::vector<std::int32_t> SkillSlotRows = {1012, 1020, 1025, 1035, 1039, 1043};
const std::vector<std::int32_t> PartnerSlotRows = {1016, 1023, 1033, 1036, 1042};

// The slots on the real content, bound by the tests to unlock infos of their own.
class ItemSlotsTest : public PlayerFixture
{
protected:
    bool UsesExtraManagers() const override { return false; }

    void SetUp() override
    {
        PlayerFixture::SetUp();
        // The base SetUp may have skipped or failed, and a return from there does not stop this
        // function, so User() may not be ready to use.
        if (IsSkipped() || HasFatalFailure()) return;
        User().ItemBuyPoints = &m_Points;
        m_Connections.push_back(
            User().OnSkillSlotInfoChangeEvent.Connect([this] { m_Log.Record("skillSlots"); }));
        m_Connections.push_back(
            User().OnPartnerSlotInfoChangeEvent.Connect([this] { m_Log.Record("partnerSlots"); }));
        m_Connections.push_back(
            User().OnEquipmentSlotInfoChangeEvent.Connect([this] { m_Log.Record("equipSlots"); }));
        m_Connections.push_back(User().OnFactorChangeEvent.Connect([this] { m_Log.Record("factor"); }));
        m_Connections.push_back(
            EventManager::TipEvent.Connect([this](std::string tip) { m_Log.Record("tip", tip); }));
    }

    void TearDown() override
    {
        // Disconnects before the base tears the player down; EventManager's events are shared, and
        // a handler left on them would write to a destroyed fixture.
        m_Connections.clear();
        // The flag is global, so leaving it on would show all slots as open in later tests.
        LumoFrameWork::GameConfig::IsWhiteTicket = false;
        PlayerFixture::TearDown();
    }

    // One still-locked info per slot row, except the rows left out (open already).
    void BindSlots(const std::vector<std::int32_t>& openRows = {})
    {
        // A row left out gets no info at all, and the slots take a row absent from the list as
        // open already. Call this once per test: both lists are only added to.
        for (const std::vector<std::int32_t>* rows : {&SkillSlotRows, &PartnerSlotRows})
            for (std::int32_t id : *rows)
                if (std::find(openRows.begin(), openRows.end(), id) == openRows.end())
                    m_Infos.push_back(std::make_unique<UnLockInfo>(
                        Tables().GetTableById<FunctionUnlockTable>(id), nullptr));
        for (const auto& info : m_Infos)
            m_InfoList.push_back(info.get());
        User().InitInnerAllSlotUnlockInfos(&m_InfoList);
    }

    UnLockInfo* Info(std::int32_t id)
    {
        for (const auto& info : m_Infos)
            if (info->Id() == id) return info.get();
        return nullptr;
    }

    // The unlock manager's announcement of an opened row.
    void Open(std::int32_t id)
    {
        UnLockInfo* info = Info(id);
        // The flag has to be set before the broadcast, because an info announced without it opens
        // nothing.
        info->UnLock = true;
        EventManager::GameUnlockEvent.BroadCastEvent(info);
    }

    void OpenSlots(std::vector<std::shared_ptr<EquipBaseSlotInfo>>& slots, std::size_t count)
    {
        // Goes straight to the record, so a slot opened this way adds no event or tracking point
        // to the log.
        for (std::size_t i = 0; i < count; ++i)
            slots[i]->Record().IsUnLock = true;
    }

    std::vector<std::string> Take()
    {
        // The log's events come first and the points after them, whatever order they really
        // happened in; expected lists must be written that way.
        std::vector<std::string> events = m_Log.Events();
        for (const std::string& point : m_Points.Points.Events())
            events.push_back("point:" + point);
        m_Log.Clear();
        m_Points.Points.Clear();
        return events;
    }

    ItemBuyPointsRecorder m_Points;
    testing_support::EventRecorder m_Log;
    std::vector<engine::Connection> m_Connections;
    // Owns the infos. unique_ptr keeps their addresses fixed while the vector grows, which the raw
    // pointers in m_InfoList depend on.
    std::vector<std::unique_ptr<UnLockInfo>> m_Infos;
    std::vector<UnLockInfo*> m_InfoList;
};

TEST_F(ItemSlotsTest, EquipmentSlotsOpenOnTheExactTaskEventOfTheirRow)
{
    struct Case
    {
        TaskType type;
        int value;
        std::vector<bool> open;
        std::vector<std::string> events;
    };
    // The cases run in order on one player, so open lists what has opened so far. 129 misses slot
    // 2, which needs exactly 130, and None with 1 misses the 0 that opens slots 0 and 1 together;
    // repeating None with 0 gives no events. In the point text 0::0:0 is slot 0, an empty name,
    // level 0 and not equipped.
    const std::vector<Case> cases = {
        {TaskType::ChallengeLevel1002, 129, {false, false, false}, {}},
        {TaskType::None, 1, {false, false, false}, {}},
        {TaskType::None,
         0,
         {true, true, false},
         {"equipSlots", "equipSlots", "point:equipment_unlocked_info:0::0:0",
          "point:equipment_unlocked_info:1::0:0"}},
        {TaskType::None, 0, {true, true, false}, {}},
        {TaskType::ChallengeLevel1002,
         130,
         {true, true, true},
         {"equipSlots", "point:equipment_unlocked_info:2::0:0"}},
    };
    for (const Case& c : cases)
    {
        User().DispatchTaskEvent(c.type, c.value);
        for (std::size_t i = 0; i < c.open.size(); ++i)
            EXPECT_EQ(User().AllEquipmentSlotInfos[i]->IsUnLock(), c.open[i]) << c.value << " slot " << i;
        EXPECT_EQ(Take(), c.events) << c.value;
    }
    Restart();
    for (const auto& slot : User().AllEquipmentSlotInfos)
        EXPECT_TRUE(slot->IsUnLock());
}

TEST_F(ItemSlotsTest, SkillAndPartnerSlotsOpenWhenTheUnlockManagerOpensTheirRow)
{
    BindSlots();
    for (const auto& slot : User().AllSkillSlotInfos)
        EXPECT_FALSE(slot->IsUnLock());
    EXPECT_EQ(User().AllSkillSlotInfos[1]->UnLockInfo, Info(1020));
    EXPECT_EQ(User().AllSkillSlotInfos[1]->UnlockType,
              static_cast<std::int32_t>(TaskType::ChallengeLevel1002));

    // Another slot's row, or an info announced without its flag, opens nothing.
    EventManager::GameUnlockEvent.BroadCastEvent(Info(1020));
    Open(1016);
    EXPECT_FALSE(User().AllSkillSlotInfos[0]->IsUnLock());
    EXPECT_FALSE(User().AllSkillSlotInfos[1]->IsUnLock());
    EXPECT_TRUE(User().AllPartnerSlotInfos[0]->IsUnLock());
    EXPECT_EQ(Take(), (std::vector<std::string>{"partnerSlots", "point:partner_slot_unlocked_info:0:0"}));

    Open(1012);
    // The second opening finds the slot open and adds no further event or point.
    Open(1012);
    EXPECT_TRUE(User().AllSkillSlotInfos[0]->IsUnLock());
    EXPECT_EQ(Take(), (std::vector<std::string>{"skillSlots", "point:skill_slot_unlocked_info:0:0"}));
    EXPECT_TRUE(User().HaveUnLockSkillSlot());
    EXPECT_TRUE(User().HaveEmptySkillSlot());
    EXPECT_FALSE(User().AllSkillSlotInfos[5]->IsUnLock());
}

TEST_F(ItemSlotsTest, ASlotWhoseRowIsOpenAlreadyOpensWhenItIsBound)
{
    // The unlock manager saved the opening, the player record was not saved after it.
    User().InitInnerAllSlotUnlockInfos(nullptr);
    // No list at all opens nothing; it is a list without row 1020 that means the row is open.
    EXPECT_FALSE(User().AllSkillSlotInfos[1]->IsUnLock());
    BindSlots({1020});
    EXPECT_TRUE(User().AllSkillSlotInfos[1]->IsUnLock());
    EXPECT_FALSE(User().AllSkillSlotInfos[0]->IsUnLock());
    EXPECT_EQ(User().AllSkillSlotInfos[1]->UnlockTable->Id, 1020);
    EXPECT_EQ(Take(), (std::vector<std::string>{"skillSlots", "point:skill_slot_unlocked_info:1:0"}));
}

TEST_F(ItemSlotsTest, ATesterAccountSeesEverySlotOpenWithoutTheRecordChanging)
{
    LumoFrameWork::GameConfig::IsWhiteTicket = true;
    for (const auto* slots : {&User().AllSkillSlotInfos, &User().AllPartnerSlotInfos})
        for (const auto& slot : *slots)
        {
            EXPECT_TRUE(slot->IsUnLock());
            // The tester flag acts when IsUnLock() is asked; the record stays closed, so switching
            // the flag off closes the slots again.
            EXPECT_FALSE(slot->Record().IsUnLock);
        }
    EXPECT_TRUE(User().GetEquipmentSlotInfo(2)->IsUnLock());
}

TEST_F(ItemSlotsTest, ASkillGoesIntoTheFirstOpenEmptySlotAndComesOutAgain)
{
    auto& slots = User().AllSkillSlotInfos;
    OpenSlots(slots, 4);
    std::vector<SkillInfo*> skills;
    for (std::int32_t id : {31001, 31002, 31003, 32001, 32002})
    {
        User().AddSkill(id, 1, false);
        skills.push_back(User().GetSkillInfo(id));
    }
    // Fills slots 0 to 2, which leaves slot 3 as the first that is open and empty.
    for (int i = 0; i < 3; ++i)
        User().EquipSkillToSlot(slots, skills[i], true);
    Take();
    User().EquipSkillToSlot(slots, skills[3], true);
    EXPECT_EQ(skills[3]->EquipSlotSlotId(), 3);
    EXPECT_TRUE(skills[3]->IsEquiped());
    EXPECT_EQ(slots[3]->EquipBaseInfo, skills[3]);
    EXPECT_EQ(slots[3]->EquipInfoName, skills[3]->Name);
    EXPECT_EQ(slots[3]->EquipInfoLv, 1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"tip:T11048", "skillSlots", "point:partner_slot_unlocked_info:3:1",
                                        "point:skill_unlocked_info:32001:" + skills[3]->Name + ":1:1",
                                        "point:skill_slot_unlocked_info:32001:1"}));
    EXPECT_FALSE(User().HaveEmptySkillSlot());

    // Slot 4 is closed: nothing takes the fifth skill.
    User().EquipSkillToSlot(slots, skills[4], true);
    EXPECT_FALSE(skills[4]->IsEquiped());
    EXPECT_FALSE(slots[4]->IsEquipped());

    // Taking out an item in no slot changes nothing; taking out empties its slot.
    User().EquipSkillToSlot(slots, skills[4], false);
    User().EquipSkillToSlot(slots, skills[1], false);
    EXPECT_FALSE(skills[1]->IsEquiped());
    // An item in no slot also reports slot 0, so IsEquiped() has to be asked before this number
    // means anything.
    EXPECT_EQ(skills[1]->EquipSlotSlotId(), 0);
    EXPECT_FALSE(slots[1]->IsEquipped());
    EXPECT_EQ(slots[1]->EquipBaseInfo, nullptr);
    Take();

    // No item: only the slots event.
    User().EquipSkillToSlot(slots, nullptr, true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"skillSlots"}));
}

TEST_F(ItemSlotsTest, APartnerInASlotNamesItselfAndCanBeReplaced)
{
    auto& slots = User().AllPartnerSlotInfos;
    OpenSlots(slots, 1);
    User().AddPartner(23012, 1, false);
    User().AddPartner(22011, 1, false);
    PartnerInfo* first = User().GetPartnerInfo(23012);
    PartnerInfo* second = User().GetPartnerInfo(22011);
    User().EquipPartnerToSlot(slots, first, true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"tip:T11048" + first->Name, "partnerSlots",
                                                "point:partner_slot_unlocked_info:0:1"}));
    EXPECT_FALSE(User().HaveEmptyPartnerSlot());

    // The second partner takes over the slot the first was in, even with no empty slot left. There
    // is no tip, just the one slots event and its point.
    User().ReplaceInfoToSlot(slots, first, second);
    EXPECT_FALSE(first->IsEquiped());
    EXPECT_TRUE(second->IsEquiped());
    EXPECT_EQ(slots[0]->EquipInfoId(), 22011);
    EXPECT_EQ(slots[0]->EquipInfoName, second->Name);
    EXPECT_EQ(Take(), (std::vector<std::string>{"partnerSlots", "point:partner_slot_unlocked_info:0:0"}));

    // Restart: the slot holds the same partner.
    Restart();
    EXPECT_EQ(User().AllPartnerSlotInfos[0]->EquipBaseInfo, User().GetPartnerInfo(22011));
    EXPECT_TRUE(User().GetPartnerInfo(22011)->IsEquiped());
    EXPECT_FALSE(User().GetPartnerInfo(23012)->IsEquiped());
}

TEST_F(ItemSlotsTest, EquippingAWeaponTakesTheOldWeaponOutOfItsSlot)
{
    // Together these open all three equipment slots: None with 0 opens 0 and 1, and level 130
    // opens 2.
    User().DispatchTaskEvent(TaskType::None, 0);
    User().DispatchTaskEvent(TaskType::ChallengeLevel1002, 130);
    User().AddEquipment(41111, 1, false);
    User().AddEquipment(42111, 1, false);
    EquipmentInfo* oldWeapon = User().GetEquipmentInfo(41111);
    EquipmentInfo* newWeapon = User().GetEquipmentInfo(42111);
    // EquipEquipmentToSlot is given a slot and no item; it works on the selected item, so exactly
    // one should be selected when it is called.
    oldWeapon->Select(true);
    User().EquipEquipmentToSlot(2);
    oldWeapon->Select(false);
    ASSERT_EQ(oldWeapon->EquipSlotSlotId(), 2);
    Take();

    newWeapon->Select(true);
    // The new weapon goes to slot 1 while the old one is in slot 2. The old one still has to
    // leave, because what matters is that both are weapons, not that they share a slot.
    User().EquipEquipmentToSlot(1);
    EXPECT_FALSE(oldWeapon->IsEquiped());
    EXPECT_FALSE(User().GetEquipmentSlotInfo(2)->IsEquipped());
    EXPECT_EQ(User().GetEquipmentSlotInfo(1)->EquipBaseInfo, newWeapon);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"tip:T11048" + newWeapon->Name, "equipSlots", "factor",
                                        "point:equipment_unlocked_info:1:" + newWeapon->Name + ":1:1"}));

    // Already in a slot: tip 11047 and nothing else.
    User().EquipEquipmentToSlot(0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"tip:T11047"}));
    EXPECT_EQ(newWeapon->EquipSlotSlotId(), 1);

    // A selected weapon not owned still takes the equipped one out, then stops without events.
    newWeapon->Select(false);
    User().GetEquipmentInfo(43111)->Select(true);
    User().EquipEquipmentToSlot(1);
    EXPECT_FALSE(newWeapon->IsEquiped());
    EXPECT_FALSE(User().GetEquipmentSlotInfo(1)->IsEquipped());
    EXPECT_TRUE(Take().empty());
}

TEST_F(ItemSlotsTest, TheBestOwnedEquipmentNotInASlotCarriesTheRedPoint)
{
    std::vector<std::string> red;
    const auto connection = EventManager::RedPointChangeEvent.Connect(
        [&red](std::string key, int count)
        {
            // Keeps just the .Better. keys that are switched on; counts of 0 and other red points
            // are left out.
            if (count == 1 && key.find(".Better.") != std::string::npos) red.push_back(key);
        });
    // The strictly greatest equipped factor among the owned items of an attribute.
    User().AddEquipment(41211, 1, false);
    EXPECT_EQ(red, (std::vector<std::string>{"Game.Gloop.Player.Armor.Better.41211"}));
    red.clear();
    User().AddEquipment(41212, 1, false);
    EXPECT_EQ(red, (std::vector<std::string>{"Game.Gloop.Player.Armor.Better.41212"}));
    red.clear();
    // Adding a weapon sends the armor key again too: the check runs over both attributes, not just
    // the new item's.
    User().AddEquipment(42111, 1, false);
    EXPECT_EQ(red, (std::vector<std::string>{"Game.Gloop.Player.Arms.Better.42111",
                                             "Game.Gloop.Player.Armor.Better.41212"}));
    // Once it sits in a slot it carries none.
    User().DispatchTaskEvent(TaskType::None, 0);
    User().GetEquipmentInfo(41212)->Select(true);
    User().EquipEquipmentToSlot(0);
    // Equipping may send red points of its own, so the list is cleared to see the next run alone.
    red.clear();
    User().UpdateEquipmentRedSys();
    // 41211 does not step up once 41212 is in a slot: the best owned armor is still 41212, and it
    // is equipped.
    EXPECT_EQ(red, (std::vector<std::string>{"Game.Gloop.Player.Arms.Better.42111"}));
}

// The slots with the real unlock manager: its openings reach the skill and partner slots.
class ItemSlotsUnLockMgrTest : public PlayerFixture
{
};

TEST_F(ItemSlotsUnLockMgrTest, TheUnlockChainOpensTheSlotsAndARestartKeepsThem)
{
    ASSERT_NE(Extra<UnLockMgr>(), nullptr);
    EXPECT_EQ(User().AllSkillSlotInfos[0]->UnLockInfo, Extra<UnLockMgr>()->GetUnLockInfo(1012));
    std::int32_t skillSlots = 0;
    const auto counter = User().OnSkillSlotInfoChangeEvent.Connect([&skillSlots] { ++skillSlots; });

    // One task event reaches both paths: the equipment slot opens from it directly, and skill slot
    // 0 through the unlock manager's row 1012.
    User().DispatchTaskEvent(TaskType::None, 0);
    EXPECT_TRUE(User().AllSkillSlotInfos[0]->IsUnLock());
    EXPECT_FALSE(User().AllSkillSlotInfos[1]->IsUnLock());
    EXPECT_TRUE(User().GetEquipmentSlotInfo(0)->IsUnLock());
    EXPECT_EQ(skillSlots, 1);
    EXPECT_FALSE(User().AllPartnerSlotInfos[0]->IsUnLock());

    // Level 102 opens the partner draw (1011) and with it the first partner slot (1016).
    User().DispatchTaskEvent(TaskType::ChallengeLevel1002, 102);
    EXPECT_TRUE(User().AllPartnerSlotInfos[0]->IsUnLock());
    EXPECT_FALSE(User().AllPartnerSlotInfos[1]->IsUnLock());

    Restart();
    EXPECT_TRUE(User().AllSkillSlotInfos[0]->IsUnLock());
    EXPECT_TRUE(User().AllPartnerSlotInfos[0]->IsUnLock());
    EXPECT_FALSE(User().AllSkillSlotInfos[1]->IsUnLock());
    // After the restart a slot that is still closed must be bound again to the info the manager
    // now holds, or level 103 could not open it.
    EXPECT_EQ(User().AllSkillSlotInfos[1]->UnLockInfo, Extra<UnLockMgr>()->GetUnLockInfo(1020));
    User().DispatchTaskEvent(TaskType::ChallengeLevel1002, 103);
    EXPECT_TRUE(User().AllSkillSlotInfos[1]->IsUnLock());
}

} // namespace
} // namespace player_test
