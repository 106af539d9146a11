// The slot arithmetic of one attribute's factor slots.
#include "player/records/NetNormalAttribution.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

namespace
{

using Slot = GameEnum::OtherSystemFactor;

NetNormalAttribution WithSlots(const std::vector<std::pair<std::int32_t, double>>& slots)
{
    NetNormalAttribution record(Slot::None, GameEnum::AttType::Atk, 0.0);
    for (const auto& [slot, value] : slots)
        record.Factors[static_cast<std::size_t>(slot)] = value;
    return record;
}

struct FactorCase
{
    std::vector<std::pair<std::int32_t, double>> slots;
    std::int32_t slot;
    std::int32_t calculateType;
    double expected;
};

// Names the case in test listings (slot, type and the slots written), never by its bytes.
void PrintTo(const FactorCase& c, std::ostream* out)
{
    *out << "slot " << c.slot << " type " << c.calculateType << " of";
    for (const auto& [slot, value] : c.slots)
        *out << ' ' << slot << '=' << value;
}

class NetNormalAttributionFactorTest : public testing::TestWithParam<FactorCase>
{
};

TEST_P(NetNormalAttributionFactorTest, CombinesBySlotAndType)
{
    const FactorCase& c = GetParam();
    const NetNormalAttribution record = WithSlots(c.slots);
    EXPECT_NEAR(record.Factor(static_cast<Slot>(c.slot), c.calculateType), c.expected, 1e-12);
}

// Every written slot (1 to 6) and an unused one (19), each combination type, one slot and all.
INSTANTIATE_TEST_SUITE_P(Slots, NetNormalAttributionFactorTest,
                         testing::Values(
                             // nothing written
                             FactorCase{{}, 0, 0, 1.0}, FactorCase{{}, 0, 1, 0.0}, FactorCase{{}, 0, 2, 1.0},
                             FactorCase{{}, 3, 0, 1.0}, FactorCase{{}, 3, 1, 0.0}, FactorCase{{}, 3, 2, 1.0},
                             // one slot
                             FactorCase{{{1, 0.1}}, 1, 0, 1.1}, FactorCase{{{2, 0.2}}, 2, 1, 0.2},
                             FactorCase{{{3, 0.5}}, 3, 2, 1.5}, FactorCase{{{4, 0.25}}, 4, 0, 1.25},
                             FactorCase{{{5, 0.3}}, 5, 1, 0.3}, FactorCase{{{6, 0.05}}, 6, 2, 1.05},
                             FactorCase{{{19, 0.4}}, 19, 0, 1.4},
                             // all slots: product of (1 + slot), sum, sum plus one
                             FactorCase{{{1, 0.1}, {2, 0.2}, {6, 0.5}}, 0, 0, 1.1 * 1.2 * 1.5},
                             FactorCase{{{1, 0.1}, {2, 0.2}, {6, 0.5}}, 0, 1, 0.8},
                             FactorCase{{{1, 0.1}, {2, 0.2}, {6, 0.5}}, 0, 2, 1.8},
                             FactorCase{
                                 {{3, 0.1}, {4, 0.1}, {5, 0.1}, {19, 0.1}}, 0, 0, 1.1 * 1.1 * 1.1 * 1.1},
                             FactorCase{{{3, -0.5}}, 0, 1, -0.5},
                             // one slot read alone ignores the others
                             FactorCase{{{1, 0.1}, {2, 0.2}}, 2, 0, 1.2},
                             // a type in no table
                             FactorCase{{{1, 0.1}}, 0, -1, 0.0}, FactorCase{{{1, 0.1}}, 0, 3, 0.0}));

TEST(NetNormalAttributionTest, ConstructorZeroesTwentySlotsAndStoresTheFactor)
{
    const NetNormalAttribution record(Slot::Hero, GameEnum::AttType::AddCoin, 0.25);
    ASSERT_EQ(record.Factors.size(), 20u);
    for (std::size_t i = 0; i < record.Factors.size(); ++i)
        EXPECT_EQ(record.Factors[i], i == 6 ? 0.25 : 0.0) << i;
    EXPECT_EQ(record.AttType, GameEnum::AttType::AddCoin);
}

TEST(NetNormalAttributionTest, ChangeReportsAMoveOfAtLeastTheThreshold)
{
    NetNormalAttribution record(Slot::None, GameEnum::AttType::Atk, 0.0);
    EXPECT_TRUE(record.Change(Slot::Blessing, 0.5));
    EXPECT_EQ(record.Factors[2], 0.5);
    EXPECT_FALSE(record.Change(Slot::Blessing, 0.5));
    // Below 1e-5 the value is stored but reported unchanged.
    EXPECT_FALSE(record.Change(Slot::Blessing, 0.500001));
    EXPECT_EQ(record.Factors[2], 0.500001);
    EXPECT_TRUE(record.Change(Slot::Blessing, 0.4));
    EXPECT_TRUE(record.Change(Slot::Blessing, 0.0));
}

TEST(NetNormalAttributionTest, SlotsOutsideTheArrayAreRefusedOrReadAsZero)
{
    testing_support::LogCapture log;
    NetNormalAttribution record(Slot::None, GameEnum::AttType::Atk, 0.0);
    EXPECT_FALSE(record.Change(static_cast<Slot>(20), 1.0));
    EXPECT_FALSE(record.Change(static_cast<Slot>(-1), 1.0));
    EXPECT_EQ(record.Factors.size(), 20u);
    EXPECT_EQ(record.Factor(static_cast<Slot>(25), 1), 0.0);
    EXPECT_TRUE(log.Contains("outside the 20 slots"));

    // A saved record with fewer slots: the missing ones are 0 and a write fills the array out.
    record.Factors = {0.0, 0.5};
    EXPECT_DOUBLE_EQ(record.Factor(Slot::None, 0), 1.5);
    EXPECT_EQ(record.Factor(Slot::Hero, 2), 1.0);
    EXPECT_TRUE(record.Change(Slot::Hero, 0.25));
    ASSERT_EQ(record.Factors.size(), 20u);
    EXPECT_DOUBLE_EQ(record.Factor(Slot::None, 1), 0.75);
}

} // namespace
