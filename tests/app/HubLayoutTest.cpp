/*
 * Checks the hub's layout by finding its parts by path, turning them into screen rectangles and
 * comparing their edges. Page tests tap the bottom buttons and then read the pressed index, the
 * page canvases and the places of the drawers. The page number ties these together: it indexes
 * both name tables and is the value the view reports as pressed, with -1 for no page. The other
 * tests measure the hub without opening a page, and loops that skip parts count what they measured
 * so that they cannot pass on nothing.
 */
#include "HubFixture.h"

#include "engine/input/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "player/FightAttribution.h"
#include "player/UserMgr.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Ends in a slash so that a button's name can be appended directly; the two paths below do not,
// and their users add it.
constexpr const char* Buttons = "Panel/Bottom/ScrollViewMemuBtnGroup/";
constexpr const char* Attributes = "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent";
constexpr const char* Skill = "Panel/AttributesViewCanvas/AttributesView/Skill";
// The order matters: a name's index is the page number, and the button at the same index in the
// next table opens that page.
constexpr const char* Pages[] = {"HeroMenu", "PartnerMenu", "ChapterMenu", "LearnMenu", "ShopMenu"};
constexpr const char* PageButtons[] = {"HeroBtn", "PartnerBtn", "ChapterBtn", "LearnBtn", "ShopBtn"};

// A part's rectangle on the screen.
struct ScreenRect
{
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;

    // The comparisons are strict, so parts that merely touch do not overlap: one ending at x = 100
    // and one starting at 100 are clear of each other.
    bool Overlaps(const ScreenRect& other) const
    {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    ScreenRect Moved(float dy) const { return {left, bottom + dy, right, top + dy}; }
};

// The hub as a new phone player sees it: the battle band, the drawers of the pages, the sizes
// and places of its controls, measured on the screen through the canvas camera.
class HubLayoutTest : public hub_test::HubFixture
{
protected:
    // Two opposite corners, given as fractions of the part, are enough as long as the part is not
    // turned or mirrored; otherwise left could lie beyond right.
    static ScreenRect RectOf(const engine::GameObject& part)
    {
        const engine::Vector2 low = ScreenPoint(part, 0.0f, 0.0f);
        const engine::Vector2 high = ScreenPoint(part, 1.0f, 1.0f);
        return {low.x, low.y, high.x, high.y};
    }
    // A fatal assertion cannot be used in a function that returns a value, so a missing part
    // records a failure and yields an all-zero rectangle, and the test goes on.
    static ScreenRect RectAt(std::string_view path)
    {
        engine::GameObject* part = HubPart(path);
        EXPECT_NE(part, nullptr) << path;
        return part != nullptr ? RectOf(*part) : ScreenRect{};
    }
    static engine::Canvas* PageCanvas(int page)
    {
        return HubComponent<engine::Canvas>(std::string("Panel/Bottom/MenuContent/") + Pages[page]);
    }
    // The drawer is a child of the page's object. It is the part that slides, so its place tells
    // whether the page is up.
    static std::string PageRoot(int page)
    {
        return std::string("Panel/Bottom/MenuContent/") + Pages[page] + "/Page";
    }
};

TEST_F(HubLayoutTest, WithNoPageUpTheBattleBandTakesMoreThanHalfTheScreen)
{
    const ScreenRect screen = RectAt("Panel");
    const float height = screen.top - screen.bottom;
    ASSERT_GT(height, 0.0f);
    // The battle shows from the top bar down to the highest thing drawn over the lower screen.
    float lowerEdge = RectAt(std::string(Buttons) + "HeroBtn").top;
    const engine::Transform* block = HubPart(Attributes)->GetTransform();
    // Each direct child is measured by itself, and the highest top among them and the button
    // becomes the band's lower edge.
    for (std::size_t i = 0; i < block->ChildCount(); ++i)
        lowerEdge = std::max(lowerEdge, RectOf(*block->GetChild(i)->GetGameObject()).top);
    for (int page = 0; page < 5; ++page)
    {
        ASSERT_NE(PageCanvas(page), nullptr) << Pages[page];
        EXPECT_FALSE(PageCanvas(page)->Enabled()) << Pages[page] << " is shown before its button";
    }
    // On a screen 1920 high, a top bar ending at 1800 and a lower edge at 700 leave 1100, a share
    // of 0.57, which passes; a lower edge at 750 leaves 0.547 and fails.
    const float band = RectAt("Panel/Top/Economic/TopBg").bottom - lowerEdge;
    EXPECT_GE(band / height, 0.55f);
}

TEST_F(HubLayoutTest, APageIsUpOnlyWhileItsButtonIsPressed)
{
    OpenEveryOverlay();
    engine::GameObject* attributes = HubPart(Attributes);
    const float barTop = RectAt("Panel/Bottom/ScrollViewMemuBtnGroup").top;
    for (int page = 0; page < 5; ++page)
    {
        SCOPED_TRACE(Pages[page]);
        ASSERT_NE(PageCanvas(page), nullptr);
        // The next button is tapped while the previous page is still up, so from the second round
        // on this also checks the switch between pages.
        TapOn(std::string(Buttons) + PageButtons[page]);
        ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), page);
        EXPECT_TRUE(PageCanvas(page)->Enabled());
        EXPECT_FALSE(attributes->ActiveSelf()) << "the attribute block under an open page";
        // Up: standing on the bar, over the skill bar.
        const ScreenRect up = RectAt(PageRoot(page));
        EXPECT_NEAR(up.bottom, barTop, 2.0f);
        EXPECT_GT(up.top, RectAt(std::string(Skill) + "/Items").top);
        EXPECT_GT(PageCanvas(page)->SortingOrder(), HubView()->Canvas->SortingOrder());
        for (int other = 0; other < 5; ++other)
        {
            if (other == page) continue;
            EXPECT_FALSE(PageCanvas(other)->Enabled()) << Pages[other];
        }
    }
    // The pressed button again: the drawer goes down and the block comes back.
    TapOn(std::string(Buttons) + PageButtons[4]);
    // With no button pressed the index is -1.
    EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), -1);
    EXPECT_FALSE(PageCanvas(4)->Enabled());
    EXPECT_TRUE(attributes->ActiveSelf());
    // A switched-off canvas is not enough: the drawer must also have slid down until its top is no
    // higher than the bar, give or take two pixels.
    EXPECT_LE(RectAt(PageRoot(4)).top, barTop + 2.0f);
}

TEST_F(HubLayoutTest, AnOpenPageLeavesTheMainTaskBarWholeAndTappable)
{
    const std::string task = "Panel/RightTop/MainTask";
    for (int page : {0, 3, 4})
    {
        SCOPED_TRACE(Pages[page]);
        TapOn(std::string(Buttons) + PageButtons[page]);
        ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), page);
        // One pixel of slack allows for rounding where the drawer's top meets the task bar.
        EXPECT_GE(RectAt(task).bottom, RectAt(PageRoot(page)).top - 1.0f);
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::Current()->RaycastAll(ScreenCentre(*HubPart(task)), hits);
        ASSERT_FALSE(hits.empty());
        // The first hit is what a tap would reach. It must be the task bar itself, so anything
        // drawn over its centre that takes taps fails the test.
        EXPECT_EQ(hits.front().gameObject.Get(), HubPart(task)) << hits.front().gameObject.Get()->Path();
    }
}

TEST_F(HubLayoutTest, AttributeRowTextsAreAtLeast28ReferenceUnits)
{
    const engine::Transform* root = HubView()->GetTransform();
    const float rootScale = root->LossyScale().y;
    ASSERT_GT(rootScale, 0.0f);
    int texts = 0;
    for (MyText* text : HubPart(Attributes)->GetComponentsInChildren<MyText>(true))
    {
        // A part the row pops in by its scale (the max mark, the lock) is measured once shown.
        if (text->GetTransform()->LossyScale().y == 0.0f) continue;
        ++texts;
        // Dividing by the root's scale takes the screen size out. A font of 32 at scale 0.45 under
        // a root of 0.5 gives 28.8 units and passes; at scale 0.4 it gives 25.6 and fails.
        const float units = text->FontSize() * text->GetTransform()->LossyScale().y / rootScale;
        EXPECT_GE(units, 28.0f) << text->GetGameObject()->Name() << " of "
                                << text->GetTransform()->Parent()->GetGameObject()->Name();
    }
    // Guards against a loop that skipped nearly everything: at least 32 texts must have been
    // measured.
    EXPECT_GE(texts, 8 * 4);
}

TEST_F(HubLayoutTest, NamedControlsStandClearOfEachOther)
{
    const std::string left = "Panel/Top/LeftTop/";
    const std::string right = "Panel/RightTop/VerticalContent/";
    // Pairs of paths that must not overlap. Only the listed pairs are compared, so a new control
    // needs its own entries here.
    std::vector<std::pair<std::string, std::string>> cases;
    for (const char* side : {"DailyTaskBtn", "SignBtn", "MagicBookBtn"})
        cases.emplace_back("Panel/Top/BossBtn", right + side);
    for (const char* side :
         {"BlessBtn", "MonthlyBtn", "VerticalContent/PlacementBtn", "VerticalContent/TurnTableBtn",
          "VerticalContent/MainBookBtn", "VerticalContent/PassBtn"})
        cases.emplace_back("Panel/Top/BossBtn", left + side);
    for (const char* skillPart : {"Items", "BattleDes"})
    {
        cases.emplace_back(right + "MagicBookBtn", std::string(Skill) + "/" + skillPart);
        cases.emplace_back("Panel/RightTop/MainTask", std::string(Skill) + "/" + skillPart);
    }
    cases.emplace_back("Panel/RightTop/MainTask", right + "MagicBookBtn");
    for (const auto& [a, b] : cases)
        EXPECT_FALSE(RectAt(a).Overlaps(RectAt(b))) << a << " over " << b;

    // The combat-power pop-up ends its rise (300 units up) below the top bar.
    engine::GameObject* tip = HubPart(std::string(Skill) + "/BattleValueItem/TipItem");
    ASSERT_NE(tip, nullptr);
    const ScreenRect shown = RectOf(*tip);
    // Pixels per reference unit, taking the panel as 1920 units high: on a panel of 960 pixels it
    // is 0.5, and the rise of 300 units is 150 pixels.
    const float unit = (RectAt("Panel").top - RectAt("Panel").bottom) / 1920.0f;
    EXPECT_LT(shown.Moved(300.0f * unit).top, RectAt("Panel/Top/Economic/TopBg").bottom);
}

TEST_F(HubLayoutTest, LockIconsSitInTheirButtonsCorner)
{
    int locks = 0;
    for (UnLockItem* item : HubView()->unLockItems)
    {
        const engine::Transform* icon = item->GetTransform()->Find("LockIcon");
        const engine::Transform* button = item->GetTransform()->Parent();
        // Items without an icon or a parent are passed over, which is why the locks are counted
        // and checked at the end.
        if (icon == nullptr || button == nullptr) continue;
        ++locks;
        const ScreenRect lock = RectOf(*icon->GetGameObject());
        const ScreenRect owner = RectOf(*button->GetGameObject());
        // The caption's middle: the centre half of the button.
        const float w = owner.right - owner.left, h = owner.top - owner.bottom;
        // For a button 200 wide and 80 high this runs from 50 to 150 across and from 20 to 60 up,
        // so a lock must stay within the outer quarters.
        const ScreenRect caption{owner.left + w / 4, owner.bottom + h / 4, owner.right - w / 4,
                                 owner.top - h / 4};
        EXPECT_FALSE(lock.Overlaps(caption)) << button->GetGameObject()->Name();
        EXPECT_TRUE(lock.left >= owner.left - 1 && lock.right <= owner.right + 1 &&
                    lock.top <= owner.top + 1 && lock.bottom >= owner.bottom - 1)
            << button->GetGameObject()->Name();
    }
    EXPECT_GE(locks, 4);
}

TEST_F(HubLayoutTest, HeroSlotsShowNoBlankItemBeforeTheirPageOpens)
{
    const std::string tab = PageRoot(0) + "/Slider/Content/FactorTab/";
    for (int slot = 0; slot < 3; ++slot)
    {
        engine::GameObject* item = HubPart(tab + "EquipmentSlotItem" + std::to_string(slot) + "/Item");
        ASSERT_NE(item, nullptr) << slot;
        // The item's own flag is read, because a closed page above it could hide a blank item that
        // would appear once the page opens.
        EXPECT_FALSE(item->ActiveSelf()) << "slot " << slot << " shows a blank item";
    }
}

} // namespace
