/*
 * Drives a hero cell through its not-owned and its owned, maxed and equipped looks, and checks how
 * a have/need pair becomes a bar fill. The cell is taken from a real instance of the
 * HeroChangePanel template, so set-up loads and instantiates that screen before a test may touch
 * the item. The fill cases need no screen and run without the fixture.
 */
#include "screens/ScreensFixture.h"

#include "battle/dungeonpanels/DungeonPanelTypes.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "screens/herochange/HeroItem.h"
#include "screens/herochange/ProgressFill.h"
#include "support/ShownByScale.h"
#include "ui/text/MyText.h"
#include "ui/widgets/small/GrayComp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using testing_support::ShownByScale;

// The hero cell of the hero change screen's own template (its inactive pattern).
class HeroItemTest : public screens_test::ScreensFixture
{
protected:
    void SetUp() override
    {
        DungeonPanelTypes::Register();
        ScreensFixture::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so it has to be
        // asked for here before going on.
        if (HasFatalFailure()) return;
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("HeroChangePanel");
        ASSERT_NE(handle.Result(), nullptr);
        engine::GameObject* screen = engine::Instantiate(*handle.Result());
        handle.Release();
        ASSERT_NE(screen, nullptr);
        engine::GameObject* pattern = screen->Find("Panel/HeroItem");
        ASSERT_NE(pattern, nullptr);
        item = pattern->GetComponent<HeroItem>();
        ASSERT_NE(item, nullptr);
        RunFrames(2);
    }

    HeroItem* item = nullptr;
};

TEST_F(HeroItemTest, ACellShowsOwnedMaxedAndEquippedStatesBothWays)
{
    std::vector<std::int32_t> clicks;
    const engine::Action<std::int32_t> click([&clicks](std::int32_t id) { clicks.push_back(id); });
    item->SetData(11002, nullptr, nullptr, "Rein", "LV3", false, false, false, false, click);
    EXPECT_TRUE(item->iconGray->CurGray()) << "not owned: grey";
    EXPECT_TRUE(ShownByScale(item->noHaveLabel));
    EXPECT_FALSE(ShownByScale(item->lvTxt));
    EXPECT_FALSE(ShownByScale(item->equippedLabel));
    EXPECT_EQ(item->nameTxt->Text(), "Rein");

    // The same cell is filled a second time with each flag turned round, which proves that nothing
    // stays from the first call. The level text passed in is "LV100", yet the maxed cell writes
    // "MAX" in its place.
    item->SetData(11002, nullptr, nullptr, "Rein", "LV100", true, true, true, true, click);
    EXPECT_FALSE(item->iconGray->CurGray()) << "owned again: no longer grey";
    EXPECT_FALSE(ShownByScale(item->noHaveLabel));
    EXPECT_TRUE(ShownByScale(item->lvTxt));
    EXPECT_EQ(item->lvTxt->Text(), "MAX");
    EXPECT_TRUE(ShownByScale(item->equippedLabel));
    EXPECT_TRUE(ShownByScale(item->select_));

    item->OnItemClick();
    EXPECT_EQ(clicks, std::vector<std::int32_t>{11002});
    item->id = -1;
    item->OnItemClick();
    EXPECT_EQ(clicks.size(), 1u) << "a cell without a hero reports nothing";
}

TEST(ProgressFillTest, ANeedOfZeroOrLessFillsAndTheRestIsClamped)
{
    struct Case
    {
        double have;
        double need;
        float fill;
    };
    // 3 of 10 gives 0.3, 12 of 10 would be 1.2 and is cut to 1, and -2 of 10 is raised to 0. A
    // need of 0 or -3 gives a full bar whatever is owned.
    for (const Case& c : {Case{0, 0, 1.0f}, Case{5, 0, 1.0f}, Case{5, -3, 1.0f}, Case{3, 10, 0.3f},
                          Case{12, 10, 1.0f}, Case{-2, 10, 0.0f}, Case{10, 10, 1.0f}})
        EXPECT_FLOAT_EQ(ProgressFill(c.have, c.need), c.fill) << c.have << "/" << c.need;
}

} // namespace
