/*
 * Checks that MapWaveDrops answers from the map manager it is given, so its stage id follows that
 * manager to the next map, and that with a null manager it gives a null handler, no drop count and
 * stage id 0.
 */
#include "battle/maps/MapFixture.h"

#include "battle/maps/Map.h"
#include "battle/maps/MonsterInfo.h"
#include "liveops/MapWaveDrops.h"

#include <gtest/gtest.h>

namespace liveops_test
{
namespace
{

class MapWaveDropsTest : public battle_test::MapFixture
{
};

TEST_F(MapWaveDropsTest, ReadsTheCurrentMapAndItsWavesFirstMonster)
{
    MapWaveDrops drops(&Maps());
    EXPECT_EQ(drops.MapHandler(), &Maps());
    ASSERT_NE(Maps().CurMap(), nullptr);
    EXPECT_EQ(drops.CurMapStageId(), Maps().CurMap()->Id());
    const auto& wave = Maps().CurMap()->CurWaveMonsters();
    // front() on an empty wave would be undefined, so the test stops here first.
    ASSERT_FALSE(wave.empty());
    ASSERT_TRUE(drops.CurWaveFirstDropCount().has_value());
    EXPECT_EQ(*drops.CurWaveFirstDropCount(), wave.front()->DropCount());

    // The next map's stage id follows the manager.
    Maps().NextMap();
    EXPECT_EQ(drops.CurMapStageId(), Maps().CurMap()->Id());
}

TEST(MapWaveDropsWithoutMap, GivesNothing)
{
    MapWaveDrops drops(nullptr);
    EXPECT_EQ(drops.MapHandler(), nullptr);
    EXPECT_FALSE(drops.CurWaveFirstDropCount().has_value());
    EXPECT_EQ(drops.CurMapStageId(), 0);
}

} // namespace
} // namespace liveops_test
