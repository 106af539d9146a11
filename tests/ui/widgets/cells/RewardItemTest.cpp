/*
 * Checks the reward cell as it comes out of its content template: its parts, what SetData writes
 * into them, and the pop that Tweener plays. The fixture builds a new cell under a canvas for each
 * test, so no test inherits another's sprites or texts. The cell and its effects are hidden by
 * scale and stay active, and so the tests measure visibility by scale; the description line alone
 * is judged by its active flag. Time moves only when a test runs the backend, which lets a test
 * look at a pop both before and after it has played.
 */
#include "ui/widgets/WidgetTestSupport.h"

#include "core/helpers/GameMathFormat.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/SkeletonContent.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/ui/UIContent.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/WidgetComponentTypes.h"
#include "ui/widgets/cells/RewardItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace
{

// The reward cell on its content template.
class RewardItemTest : public widgets_test::WidgetTest
{
public:
    void SetUp() override
    {
        // The types are registered before the content is opened and the cell is built, so that the
        // components named in the template are known by then. A failed ASSERT here makes gtest
        // skip the test body, which may therefore use item without checking it.
        WidgetTest::SetUp();
        UIContent::RegisterAssetTypes();
        UIContent::RegisterComponents();
        SkeletonContent::Register();
        MyText::Register();
        RedPointItem::RegisterComponent();
        WidgetComponentTypes::Register();
        ASSERT_TRUE(ContentSystem::Initialize(GAME_CONTENT_DIR));
        canvas = MakeCanvas("Canvas");
        const auto cell = ContentSystem::LoadSync<TemplateAsset>("widgets/RewardItem").Result();
        ASSERT_TRUE(cell);
        item = Instantiate(*cell, canvas)->GetComponent<RewardItem>();
        ASSERT_NE(item, nullptr);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the content first, the widget base after it.
        ContentSystem::Shutdown();
        WidgetTest::TearDown();
    }

    // Hidden parts have a scale near 0 and shown ones near 1, so a threshold of 0.5 tells them
    // apart without comparing floats exactly.
    static bool Scaled(const Component* part)
    {
        return part->GetGameObject()->GetTransform()->LocalScale().x > 0.5f;
    }

    GameObject* canvas = nullptr;
    RewardItem* item = nullptr;
};

TEST_F(RewardItemTest, FindsItsPartsAndStartsWithEveryEffectHidden)
{
    ASSERT_NE(item->bg, nullptr);
    ASSERT_NE(item->icon, nullptr);
    ASSERT_NE(item->numTxt, nullptr);
    ASSERT_NE(item->desTxt, nullptr);
    EXPECT_NE(item->btn, nullptr);
    for (const SkeletonGraphic* effect : {item->white, item->orange, item->purple, item->gold, item->red})
    {
        ASSERT_NE(effect, nullptr);
        // The effect object stays active while it is hidden; only its scale takes it out of sight.
        EXPECT_TRUE(effect->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(Scaled(effect));
    }
}

TEST_F(RewardItemTest, SetDataShowsFrameIconAndAmount)
{
    struct Case
    {
        GameEnum::RewardType type;
        double num;
        bool numShowX;
        std::string text;
    };
    // Gems print the whole number, coins go through GetDoubleString, and numShowX puts an X in
    // front of either: 30 gems become "X30".
    const Case cases[] = {
        {GameEnum::RewardType::Gems, 12345, false, "12345"},
        {GameEnum::RewardType::Coin, 12345, false, GameMath::GetDoubleString(12345, true)},
        {GameEnum::RewardType::Gems, 30, true, "X30"},
        {GameEnum::RewardType::Coin, 12345, true, "X" + GameMath::GetDoubleString(12345, true)},
    };
    // The sprites need no texture, since the checks only compare which sprite object each image
    // holds.
    auto frame = std::make_shared<Sprite>("Frame", nullptr, Rect{0, 0, 8, 8});
    auto icon = std::make_shared<Sprite>("Icon", nullptr, Rect{0, 0, 8, 8});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Each pass starts with the cell hidden, so the scale check below proves that SetData
        // itself shows it again.
        item->Active(false);
        item->SetData(frame, icon, GameEnum::QualityType::Gold, c.type, c.num, c.numShowX, "Gold bars");
        EXPECT_TRUE(Scaled(item));
        EXPECT_EQ(item->bg->Sprite(), frame);
        EXPECT_EQ(item->icon->Sprite(), icon);
        EXPECT_EQ(item->numTxt->Text(), c.text);
        EXPECT_EQ(item->desTxt->Text(), "Gold bars");
        EXPECT_EQ(item->qualityType, GameEnum::QualityType::Gold);
    }
    // The coin form is the short one, not the whole number.
    EXPECT_NE(GameMath::GetDoubleString(12345, true), "12345");

    // No frame keeps the old one, no icon clears it, an empty description keeps the old one.
    item->SetData(nullptr, nullptr, GameEnum::QualityType::White, GameEnum::RewardType::Gems, 1, false, "");
    // The cell still holds what the last pass of the loop gave it, which is why the old frame and
    // "Gold bars" are the values expected to survive.
    EXPECT_EQ(item->bg->Sprite(), frame);
    EXPECT_EQ(item->icon->Sprite(), nullptr);
    EXPECT_EQ(item->desTxt->Text(), "Gold bars");
    EXPECT_EQ(item->numTxt->Text(), "1");
}

TEST_F(RewardItemTest, TheDescriptionLineShowsOnlyWhenItHasWords)
{
    // A fresh cell given no description has none to show.
    item->SetData(nullptr, nullptr, GameEnum::QualityType::White, GameEnum::RewardType::Gems, 5, false, "");
    EXPECT_FALSE(item->desTxt->GetGameObject()->ActiveSelf());
    item->SetData(nullptr, nullptr, GameEnum::QualityType::White, GameEnum::RewardType::Gems, 5, false,
                  "Gems");
    EXPECT_TRUE(item->desTxt->GetGameObject()->ActiveSelf());
    // An empty one keeps the old words, and they stay shown.
    item->SetData(nullptr, nullptr, GameEnum::QualityType::White, GameEnum::RewardType::Gems, 5, false, "");
    EXPECT_TRUE(item->desTxt->GetGameObject()->ActiveSelf());
}

// Quality and effect name do not match one to one: Purple plays the child "orange" and Orange
// plays "purple", while None and Blue share "white". The table pins this mapping, so tidying up
// the names in the cell would fail here.
TEST_F(RewardItemTest, ThePopShowsTheEffectOfTheQualityWithItsCrossedNames)
{
    struct Case
    {
        GameEnum::QualityType quality;
        const char* child;
    };
    const Case cases[] = {
        {GameEnum::QualityType::None, "white"},    {GameEnum::QualityType::Blue, "white"},
        {GameEnum::QualityType::Purple, "orange"}, {GameEnum::QualityType::Orange, "purple"},
        {GameEnum::QualityType::Gold, "gold"},     {GameEnum::QualityType::Red, "red"},
    };
    int finished = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.child);
        item->SetData(nullptr, nullptr, c.quality, GameEnum::RewardType::Coin, 5, false, "");
        // Only the first pop's finish is kept.
        item->Tweener(0.05f, [&finished] { ++finished; });
        // The pop starts from the small scale at once, before a frame has run. Half a second is
        // ample for the 0.05 passed in, after which the cell is back at full size.
        EXPECT_FALSE(Scaled(item));
        Backend().RunSeconds(0.5);
        EXPECT_TRUE(Scaled(item));
        ASSERT_NE(item->curSkeletonGraphic, nullptr);
        EXPECT_EQ(item->curSkeletonGraphic->GetGameObject()->Name(), c.child);
        // Exactly one effect may be visible. As the same cell is used for all the cases, this also
        // proves that the effect of the previous pass was hidden again.
        for (const SkeletonGraphic* effect : {item->white, item->orange, item->purple, item->gold, item->red})
            EXPECT_EQ(Scaled(effect), effect == item->curSkeletonGraphic) << effect->GetGameObject()->Name();
    }
    // Each pop runs to its end before the next one starts, so the six cases give six finishes.
    EXPECT_EQ(finished, static_cast<int>(std::size(cases)));
}

TEST_F(RewardItemTest, StopTweenerEndsThePopWithoutItsFinish)
{
    int finished = 0;
    item->Tweener(1.0f, [&finished] { ++finished; });
    item->StopTweener();
    // Stopping leaves the cell at full size immediately, without waiting for a frame. Running 1.5
    // seconds, longer than the 1.0 asked for, then shows that the finish callback was dropped and
    // not merely delayed.
    EXPECT_TRUE(Scaled(item));
    Backend().RunSeconds(1.5);
    EXPECT_EQ(finished, 0);
}

} // namespace
