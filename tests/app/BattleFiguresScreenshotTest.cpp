#include "HubFixture.h"
#include "support/WindowShot.h"

#include "battle/stage/PlayStage.h"
#include "core/GameEnum.h"
#include "engine/graphics/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoredSettings.h"

#include <algorithm>
#include <set>
#include <string>

namespace
{

// The battle under the hub drawn in a real window on the virtual X display: the game runs
// headless into play, then the window draws the same scene.
class BattleFiguresScreenshotTest : public window_shot::WindowShotFixture<hub_test::HubFixture>
{
};

// The window rows of the field between the hub's top bar and its pages.
constexpr int FieldTop = 110;
constexpr int FieldBottom = 520;

struct FigureCount
{
    std::size_t figures = 0;
    int items = 0;
    int untextured = 0;
    int colourful = 0; // figures showing a picture inside the open field
};

// The skeleton renderers' items of the frame the window drew, and their pixels in the shot.
FigureCount CountFigures(const engine::PixelImage& shot)
{
    FigureCount count;
    std::set<const engine::Component*> figures;
    for (const engine::DrawItem& item : engine::DrawList::Current().Items())
    {
        if (dynamic_cast<const engine::MeshRenderer*>(item.source) == nullptr) continue;
        figures.insert(item.source);
        ++count.items;
        if (item.textureFile.empty()) ++count.untextured;
        // The figure's box in window rows (from the top), inside the open field.
        const int left = std::max(0, static_cast<int>(item.bounds.XMin()));
        const int right = std::min(shot.width - 1, static_cast<int>(item.bounds.XMax()));
        const int top = std::max(FieldTop, shot.height - 1 - static_cast<int>(item.bounds.YMax()));
        const int bottom = std::min(FieldBottom, shot.height - 1 - static_cast<int>(item.bounds.YMin()));
        if (right - left < 8 || bottom - top < 8) continue;
        if (shot.DistinctColors(left, top, right - left, bottom - top) > 12) ++count.colourful;
    }
    count.figures = figures.size();
    return count;
}

TEST_F(BattleFiguresScreenshotTest, TheBattlesFiguresAreTexturedAndNoNameIsWritten)
{
    // The first wave walks in.
    RunGameSeconds(4.0);
    const auto shot = Shoot("battle-figures.png", "BATTLE_FIGURES_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_EQ(Window()->LabelsDrawn(), 0) << "no sprite or skeleton name is written over the window";

    const FigureCount count = CountFigures(*shot);
    EXPECT_GE(count.figures, 2u) << "the hero and the monsters";
    EXPECT_EQ(count.untextured, 0) << "every figure draws from its atlas";
    EXPECT_EQ(count.items, static_cast<int>(count.figures)) << "one draw item per figure";
    EXPECT_GE(count.colourful, 2) << "pictures, not flat boxes, inside the figures";
}

// A player with the five partner slots filled, facing the map's boss.
class BattleFiguresWithPartnersTest : public BattleFiguresScreenshotTest
{
protected:
    void BeforeBoot() override
    {
        std::string slots;
        std::string partners;
        const int ids[] = {21011, 21021, 22011, 22021, 23011};
        for (int i = 0; i < 5; ++i)
        {
            const std::string id = std::to_string(ids[i]);
            slots += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(i) +
                     R"(,"IsUnLock":true,"EquipInfoId":)" + id + "}";
            partners += (i ? "," : "") + std::string(R"({"Id":)") + id +
                        R"(,"Level":1,"CurCount":0,"IsEquipped":true,"EquippedSlotId":)" + std::to_string(i) +
                        R"(,"IsUnlock":true})";
        }
        const std::string key = "getUserInfo/" + engine::DeviceId::Get(engine::DataFolder::Current()) + "/" +
                                std::to_string(static_cast<int>(GameEnum::NetType::UserMgr));
        ASSERT_TRUE(engine::StoredSettings::Main().SetString(key, R"({"PartnersSlots":[)" + slots +
                                                                      R"(],"Partners":[)" + partners + "]}"));
    }
};

TEST_F(BattleFiguresWithPartnersTest, PartnersAndTheBossAreTexturedToo)
{
    ASSERT_NE(Stage(), nullptr);
    Stage()->BattleBoss();
    // The boss wave comes out after its delay and walks in.
    RunGameSeconds(PlayStage::BossWaveDelay + 3.0);
    const auto shot = Shoot("battle-boss.png", "BATTLE_BOSS_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_EQ(Window()->LabelsDrawn(), 0);
    const FigureCount count = CountFigures(*shot);
    EXPECT_GE(count.figures, 7u) << "the hero, five partners and the boss";
    EXPECT_EQ(count.untextured, 0);
    EXPECT_EQ(count.items, static_cast<int>(count.figures)) << "one draw item per figure";
}

} // namespace
