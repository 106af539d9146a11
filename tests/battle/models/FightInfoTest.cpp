#include "battle/BattleFixture.h"

#include "player/FightInfo.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"

#include <cmath>
#include <memory>

namespace battle_test
{
namespace
{

using FightInfoTest = BattleFixture;

// What a fight slot of the hero reads of its item: every skill and partner is a FightInfo with a
// usable cooldown; a partner has no active duration.
TEST_F(FightInfoTest, EverySkillAndPartnerGivesTheSlotACooldown)
{
    ASSERT_FALSE(User().AllSkillInfos.empty());
    ASSERT_FALSE(User().AllPartnerInfos.empty());
    for (const std::shared_ptr<EquipBaseInfo>& item : User().AllSkillInfos)
    {
        const auto* fight = dynamic_cast<const FightInfo*>(item.get());
        ASSERT_NE(fight, nullptr);
        EXPECT_NE(dynamic_cast<const SkillInfo*>(fight), nullptr);
        EXPECT_TRUE(std::isfinite(fight->AtkCd()) && fight->AtkCd() > 0.0f) << fight->AtkCd();
        EXPECT_GE(fight->AtkDuration, 0.0f);
    }
    for (const std::shared_ptr<EquipBaseInfo>& item : User().AllPartnerInfos)
    {
        const auto* fight = dynamic_cast<const FightInfo*>(item.get());
        ASSERT_NE(fight, nullptr);
        EXPECT_NE(dynamic_cast<const PartnerInfo*>(fight), nullptr);
        EXPECT_TRUE(std::isfinite(fight->AtkCd()) && fight->AtkCd() > 0.0f) << fight->AtkCd();
        EXPECT_FLOAT_EQ(fight->AtkDuration, 0.0f);
    }
}

TEST_F(FightInfoTest, TheCooldownIsWrittenThroughTheVirtualSetter)
{
    ASSERT_FALSE(User().AllPartnerInfos.empty());
    auto* fight = dynamic_cast<FightInfo*>(User().AllPartnerInfos.front().get());
    ASSERT_NE(fight, nullptr);
    fight->SetAtkCd(2.5f);
    EXPECT_FLOAT_EQ(fight->AtkCd(), 2.5f);
}

} // namespace
} // namespace battle_test
