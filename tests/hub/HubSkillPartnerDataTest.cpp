/*
 * Checks the data that HubItemPageData prepares for the hub's item pages: the fill of a progress
 * bar, the entries for equipment slots and the models of the item grid. The fill test works on
 * plain numbers and needs no player. The other two change the fixture's player record first and
 * ask for the page data afterwards, then compare each result with the slot or item at the same
 * index, so the order of the lists is part of what they check.
 */
#include "player/PlayerFixture.h"

#include "hub/pages/HubItemPageData.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rules/GameHelperQuality.h"

#include <string>
#include <vector>

namespace
{

class HubSkillPartnerDataTest : public player_test::PlayerFixture
{
};

TEST(HubSkillPartnerProgressFill, ANeedOfZeroOrLessFillsTheBar)
{
    struct Case
    {
        std::int32_t cur, need;
        float fill;
    };
    // A positive need gives cur / need capped at 1: 3 of 5 is 0.6, while 7 of 5 stays at 1. A need
    // of 0 or -3 gives a full bar whatever cur is, even for 0 of 0, where a division would have no
    // result.
    for (const Case& c : {Case{3, 5, 0.6f}, Case{0, 5, 0.0f}, Case{7, 5, 1.0f}, Case{5, 0, 1.0f},
                          Case{0, 0, 1.0f}, Case{2, -3, 1.0f}})
        EXPECT_FLOAT_EQ(HubItemPageData::ProgressFill(c.cur, c.need), c.fill) << c.cur << "/" << c.need;
}

TEST_F(HubSkillPartnerDataTest, SkillSlotsShowQualityFramesAndWhiteWhenEmptyPartnerSlotsNone)
{
    // The sizes are asserted first because fixed indexes into both lists follow.
    ASSERT_EQ(User().AllSkillSlotInfos.size(), 6u);
    ASSERT_EQ(User().AllPartnerSlotInfos.size(), 5u);
    EquipBaseInfo* skill = User().AllSkillInfos.front().get();
    EquipBaseInfo* partner = User().AllPartnerInfos.front().get();
    for (EquipBaseInfo* item : {skill, partner})
        item->Record().Level = 4;
    EquipBaseSlotInfo* skillSlot = User().AllSkillSlotInfos[2].get();
    EquipBaseSlotInfo* partnerSlot = User().AllPartnerSlotInfos[3].get();
    // The link has two sides, set by hand here: the item is told the slot's id, and the slot is
    // given the item.
    skill->EquipSlot(skillSlot->Id(), true);
    skillSlot->SlotEquip(skill);
    partner->EquipSlot(partnerSlot->Id(), true);
    partnerSlot->SlotEquip(partner);

    const auto skills = HubItemPageData::GetEquipmentSlotItemDataBySlotInfos(User().AllSkillSlotInfos, true);
    const auto partners =
        HubItemPageData::GetEquipmentSlotItemDataBySlotInfos(User().AllPartnerSlotInfos, false);

    ASSERT_EQ(skills.size(), 6u);
    ASSERT_EQ(partners.size(), 5u);
    // Slot 0 was left empty: with the flag true it still gets the "white" frame and level 1, but
    // no icon. The partner list, built with false, has no frame on either its empty or its filled
    // slot.
    EXPECT_EQ(skills[0].JobSprite, "white");
    EXPECT_TRUE(skills[0].ItemSprite.empty());
    EXPECT_EQ(skills[0].Lv, " LV1");
    EXPECT_EQ(skills[2].EquipInfoId, skill->Id);
    EXPECT_EQ(skills[2].Lv, " LV" + std::to_string(skillSlot->EquipInfoLv));
    EXPECT_EQ(skills[2].JobSprite, GameHelper::GetQualityIconStr(skill->Id));
    ASSERT_NE(skill->ArtTable, nullptr);
    EXPECT_EQ(skills[2].ItemSprite, std::to_string(skill->ArtTable->IconId));
    EXPECT_TRUE(partners[0].JobSprite.empty());
    EXPECT_EQ(partners[3].EquipInfoId, partner->Id);
    EXPECT_TRUE(partners[3].JobSprite.empty());
    ASSERT_NE(partner->ArtTable, nullptr);
    EXPECT_EQ(partners[3].ItemSprite, std::to_string(partner->ArtTable->IconId));
    // The slot ids run from 0 in list order, with empty slots counted too.
    for (std::size_t i = 0; i < skills.size(); ++i)
        EXPECT_EQ(skills[i].SlotId, static_cast<std::int32_t>(i));
}

TEST_F(HubSkillPartnerDataTest, GridModelsCarryEveryItemInModelOrder)
{
    EquipBaseInfo* owned = User().AllSkillInfos[1].get();
    // Gives the player the second skill, so that the list has an entry known to be unlocked.
    User().AddSkill(owned->Id, 3, false);

    const auto models = HubItemPageData::GetMyGridItemModelsByInfos(User().AllSkillInfos);

    ASSERT_EQ(models.size(), User().AllSkillInfos.size());
    for (std::size_t i = 0; i < models.size(); ++i)
    {
        const EquipBaseInfo& info = *User().AllSkillInfos[i];
        const auto& model = *models[i];
        EXPECT_EQ(model.id, info.Id);
        EXPECT_EQ(model.lv, info.Lv());
        EXPECT_EQ(model.curCount, info.CurCount());
        EXPECT_EQ(model.totalCount, info.NextLvCost);
        EXPECT_EQ(model.isLock, !info.Unlock());
        EXPECT_EQ(model.isEquipped, info.IsEquiped());
        EXPECT_EQ(model.canLevelUp, info.CanLevelUp());
        EXPECT_EQ(model.attType, info.FactorAttType);
        EXPECT_EQ(model.ownerFactor, info.WillOwnStrFactor());
        EXPECT_EQ(model.equipFactor, info.WillEquippedStrFactor());
        EXPECT_EQ(model.icon, HubItemPageData::IconName(info));
    }
    // The loop would also pass if model and item both said locked; this pins the added skill as
    // unlocked.
    EXPECT_FALSE(models[1]->isLock);
}

} // namespace
