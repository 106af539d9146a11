/*
 * Checks the two lists HubItemPageData builds from player data: the attributes shown for the
 * player and the rows for the equipment slots. Each test writes state straight into the player
 * objects the fixture loads, calls one static builder and compares the result by position, so
 * order is tested along with content. Expected values that depend on the content are read from the
 * tables; the level text is a literal.
 */
#include "player/PlayerFixture.h"

#include "hub/pages/HubItemPageData.h"
#include "player/EquipmentInfo.h"
#include "player/EquipmentSlotInfo.h"
#include "player/FightAttribution.h"
#include "player/NormalAttribution.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/FightAttributionTable.h"
#include "tables/rows/NormalAttributionTable.h"
#include "tables/rules/GameHelperQuality.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

class HubHeroPageDataTest : public player_test::PlayerFixture
{
};

TEST_F(HubHeroPageDataTest, FactorListTakesShownFightAttributionsOffZeroThenShownFactorAttributions)
{
    std::vector<FightAttribution*> shown;
    FightAttribution* hidden = nullptr;
    for (const auto& attribution : User().AllFightAttributions())
    {
        // Clearing the starting values means only the numbers set below can put a fight
        // attribution in the list.
        attribution->NowValue = 0.0;
        if (attribution->Table() != nullptr && attribution->Table()->IsShow)
            shown.push_back(attribution.get());
        else if (hidden == nullptr)
            hidden = attribution.get();
    }
    ASSERT_GE(shown.size(), 3u) << "the content shows at least three strengthened attributes";
    shown[0]->NowValue = 0.001; // exactly the display step: not listed
    shown[1]->NowValue = 0.0011;
    shown[2]->NowValue = -2.0; // off zero the other way
    // A value this large leaves the missing table or the IsShow flag as the only reason for the
    // hidden one to stay out.
    if (hidden != nullptr) hidden->NowValue = 5.0;

    const std::vector<AttributionBase*> factors = HubItemPageData::GetPlayerFactors(User());

    ASSERT_GE(factors.size(), 2u);
    // Of 0.001, 0.0011 and -2.0 the first drops out and the others keep their order, so the step
    // is compared with the size of the value, not its sign.
    EXPECT_EQ(factors[0], shown[1]);
    EXPECT_EQ(factors[1], shown[2]);
    for (std::size_t i = 2; i < factors.size(); ++i)
    {
        // The cast gives null for a FightAttribution, so a hidden one that slipped in would fail
        // here.
        auto* normal = dynamic_cast<NormalAttribution*>(factors[i]);
        ASSERT_NE(normal, nullptr) << "after the strengthened ones only factor attributions follow";
        ASSERT_NE(normal->Table, nullptr);
        EXPECT_TRUE(normal->Table->IsShow);
        EXPECT_GT(std::fabs(normal->NowFactor()), 0.001);
    }
    // Every shown factor attribution off zero is listed, in list order.
    std::vector<AttributionBase*> expectedNormals;
    for (const auto& normal : User().AllNormalAttributions())
        if (normal->Table != nullptr && normal->Table->IsShow && std::fabs(normal->NowFactor()) > 0.001)
            expectedNormals.push_back(normal.get());
    EXPECT_EQ(std::vector<AttributionBase*>(factors.begin() + 2, factors.end()), expectedNormals);
}

TEST_F(HubHeroPageDataTest, EquipmentSlotsShowLevelIconAndFrameOnlyWhenFilled)
{
    ASSERT_EQ(User().AllEquipmentSlotInfos.size(), 3u);
    EquipmentInfo* piece = User().AllEquipmentInfos.front().get();
    User().AddEquipment(piece->Id, 1, false);
    piece->Record().Level = 12;
    EquipmentSlotInfo* slot = User().AllEquipmentSlotInfos[1].get();
    // Whatever is already equipped is taken off on both sides, leaving index 1 as the only filled
    // slot. The piece is reached through the slot, so it is updated before the slot is reset.
    for (const auto& other : User().AllEquipmentSlotInfos)
        if (other->EquipBaseInfo != nullptr)
        {
            other->EquipBaseInfo->EquipSlot(0, false);
            other->ResetSlot();
        }
    piece->EquipSlot(slot->Id(), true);
    slot->SlotEquip(piece);

    const std::vector<EquipmentSlotItemData> datas =
        HubItemPageData::GetEquipmentSlotItemDatas(User().AllEquipmentSlotInfos);

    ASSERT_EQ(datas.size(), 3u);
    const EquipmentSlotItemData& empty = datas[0];
    EXPECT_EQ(empty.SlotId, 0);
    EXPECT_EQ(empty.EquipInfoId, 0);
    EXPECT_FALSE(empty.IsEquipped);
    // An empty slot still carries a level text, with its leading space, while both sprite names
    // stay empty.
    EXPECT_EQ(empty.Lv, " LV1");
    EXPECT_TRUE(empty.ItemSprite.empty());
    EXPECT_TRUE(empty.JobSprite.empty());

    const EquipmentSlotItemData& filled = datas[1];
    EXPECT_EQ(filled.SlotId, 1);
    EXPECT_EQ(filled.EquipInfoId, piece->Id);
    EXPECT_TRUE(filled.IsEquipped);
    EXPECT_EQ(filled.IsUnLock, slot->IsUnLock());
    EXPECT_EQ(filled.Lv, " LV12");
    ASSERT_NE(piece->ArtTable, nullptr);
    EXPECT_EQ(filled.ItemSprite, std::to_string(piece->ArtTable->IconId));
    EXPECT_EQ(filled.JobSprite, GameHelper::GetQualityIconStr(piece->Id) + "2");
}

} // namespace
