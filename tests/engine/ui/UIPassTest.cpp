/*
 * Checks when a frame's draw list gets built, when its version number moves, which draw items are
 * made anew, and that taps meet the UI as it stands. Without a presenter a frame leaves the build
 * pending, and reading the list then walks the UI; inside a PresenterScope the frame builds it
 * itself. The tests therefore sample counters and versions around a change, and where they read
 * the list matters, since a read can do the very work being measured.
 */
#include "engine/ui/UiTestSupport.h"

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWalker.h"
#include "support/PresenterScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::PresenterScope;
using ui_test::UiTest;

namespace
{

// A small screen: a panel with an image, a text and a masked child, on one canvas.
struct SmallScreen
{
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    Image* image = nullptr;
    UIText* text = nullptr;
    Image* inMask = nullptr;
};

// Yields three draw items, as the panel and the viewport carry no graphic. The pointers are
// borrowed from the scene and are not freed by the struct.
SmallScreen Build()
{
    SmallScreen screen;
    screen.canvas = UiTest::MakeCanvas("Canvas");
    screen.panel = UiTest::MakeRect("Panel", screen.canvas, {0, 0}, {600, 600});
    screen.panel->AddComponent<CanvasGroup>();
    screen.image = UiTest::MakeImage("Picture", screen.panel, {-100, 0}, {100, 100});
    screen.image->SetSprite(Sprite::Placeholder("coin", Color::Yellow(), {100, 100}));
    screen.text = UiTest::MakeRect("Label", screen.panel, {100, 0}, {300, 60})->AddComponent<UIText>();
    screen.text->SetText("Gold");
    GameObject* viewport = UiTest::MakeRect("Viewport", screen.panel, {0, -200}, {200, 100});
    viewport->AddComponent<RectMask2D>();
    screen.inMask = UiTest::MakeImage("InMask", viewport, {0, 0}, {150, 50});
    return screen;
}

} // namespace

// Headless the pass leaves the list to its first reader: frames nobody reads walk nothing, and
// the list read is the one a presenter's pass builds every frame, change by change.
TEST_F(UiTest, WithoutAPresenterTheDrawListIsBuiltOnlyWhenRead)
{
    SmallScreen screen = Build();
    Backend().RunFrames(2);
    // This read runs the pending build, so the loop below starts with nothing outstanding.
    ASSERT_EQ(DrawList::Current().Size(), 3u);
    // The changes add up: each one is applied on top of those before it, with nothing restored in
    // between.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"position",
         [&] {
             screen.image->GetRectTransform()->SetAnchoredPosition({-90, 0});
         }},
        {"colour", [&] { screen.image->SetColor(Color::Red()); }},
        {"text", [&] { screen.text->SetText("Gems"); }},
        {"object off", [&] { screen.inMask->GetGameObject()->SetActive(false); }},
        {"new graphic",
         [&] {
             MakeImage("Made", screen.panel, {0, 200}, {50, 50});
         }},
    };
    for (const auto& [what, change] : changes)
    {
        change();
        // Sampled after the change, so the three frames that follow must add no walk, and the
        // first read after them exactly one.
        const std::uint64_t walks = UIWalker::WalkCount();
        Backend().RunFrames(3);
        EXPECT_EQ(UIWalker::WalkCount(), walks) << "no reader yet after " << what;
        EXPECT_TRUE(DrawList::BuildDeferred()) << what;
        // A copy, because the presenter's frame below builds the list again and the two results
        // are compared.
        const std::vector<DrawItem> deferred = DrawList::Current().Items();
        EXPECT_EQ(UIWalker::WalkCount(), walks + 1) << what;
        EXPECT_FALSE(DrawList::BuildDeferred()) << what;

        // Lives to the end of this round of the loop, so the next change is again made with no
        // presenter.
        PresenterScope presenter;
        Backend().RunFrames(1);
        EXPECT_FALSE(DrawList::BuildDeferred()) << "a presenter's pass builds at once";
        EXPECT_EQ(DrawList::Current().Items(), deferred) << what;
    }
}

// A reference to the frame's list taken before the frames reads what they built.
TEST_F(UiTest, AHeldReferenceToTheFrameListSeesTheDeferredBuild)
{
    SmallScreen screen = Build();
    const DrawList& list = DrawList::Current();
    Backend().RunFrames(1);
    // Reading the version through the held reference has to run the pending build too; if it did
    // not, the later comparison would see the old number and fail.
    const std::uint64_t before = list.Version();
    screen.image->SetColor(Color::Red());
    Backend().RunFrames(1);
    EXPECT_NE(list.Version(), before);
    ASSERT_NE(list.FindByObjectName("Picture"), nullptr);
    EXPECT_EQ(list.FindByObjectName("Picture")->color, Color::Red());
}

// Taps find the top-most graphic whether or not anything reads the list between frames.
TEST_F(UiTest, TapsHitTheTopGraphicWithAndWithoutAPresenter)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int below = 0;
    int above = 0;
    Image* back = MakeImage("Back", canvas, {0, 0}, {200, 200});
    back->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([&below] { ++below; });
    // Back spans x -100 to 100 and Front -50 to 150. The point 20 lies in both, where Front wins
    // as the later sibling; the point -80 lies in Back alone.
    Image* front = MakeImage("Front", canvas, {50, 0}, {200, 200});
    front->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([&above] { ++above; });
    for (const bool presented : {false, true})
    {
        // Optional, so that the scope exists in the second round only and the same taps run both
        // ways.
        std::optional<PresenterScope> presenter;
        if (presented) presenter.emplace();
        below = above = 0;
        Tap(Screen({20, 0}));
        EXPECT_EQ(above, 1) << "presented " << presented;
        EXPECT_EQ(below, 0) << "presented " << presented;
        Tap(Screen({-80, 0}));
        EXPECT_EQ(below, 1) << "presented " << presented;
        // The front one moves behind: the next tap on the overlap takes the back one.
        front->GetTransform()->SetAsFirstSibling();
        Tap(Screen({20, 0}));
        // The counters are not reset between taps: 2 is the tap at -80 plus this one, and above
        // stays at 1.
        EXPECT_EQ(below, 2) << "presented " << presented;
        EXPECT_EQ(above, 1) << "presented " << presented;
        front->GetTransform()->SetAsLastSibling();
        Backend().RunFrames(1);
    }
}

// The version stays put over idle frames and moves for every visible change, each change in
// a frame of its own.
TEST_F(UiTest, DrawListVersionMovesOnlyWhenWhatIsDrawnChanges)
{
    SmallScreen screen = Build();
    Backend().RunFrames(2);
    const DrawList& list = DrawList::Current();
    ASSERT_EQ(list.Size(), 3u);
    // Filled in by the new graphic step and used by the destroyed graphic step, so those two have
    // to stay in that order.
    GameObject* made = nullptr;
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"position",
         [&] {
             screen.image->GetRectTransform()->SetAnchoredPosition({-90, 0});
         }},
        {"colour", [&] { screen.image->SetColor(Color::Red()); }},
        {"renderer colour",
         [&] {
             screen.image->SetRendererColor({1, 1, 1, 0.5f});
         }},
        {"group alpha", [&] { screen.panel->GetComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"text", [&] { screen.text->SetText("Gems"); }},
        {"sprite",
         [&] {
             screen.image->SetSprite(Sprite::Placeholder("gem", Color::Blue(), {100, 100}));
         }},
        {"disable", [&] { screen.image->SetEnabled(false); }},
        {"enable", [&] { screen.image->SetEnabled(true); }},
        {"clip",
         [&] {
             // Narrows the viewport from 200 to 120, below the 150 of the image inside it, so the
             // clipping really changes what shows.
             screen.inMask->GetGameObject()->Parent()->GetRectTransform()->SetSizeDelta({120, 100});
         }},
        {"sorting order", [&] { screen.canvas->GetComponent<Canvas>()->SetSortingOrder(5); }},
        {"new graphic",
         [&] {
             made = MakeImage("Made", screen.panel, {0, 200}, {50, 50})->GetGameObject();
         }},
        {"destroyed graphic", [&] { GameObject::Destroy(made); }},
        {"object off", [&] { screen.text->GetGameObject()->SetActive(false); }},
    };
    for (const auto& [what, change] : changes)
    {
        const std::uint64_t before = list.Version();
        change();
        Backend().RunFrames(1);
        EXPECT_NE(list.Version(), before) << what;
        const std::uint64_t after = list.Version();
        Backend().RunFrames(2);
        EXPECT_EQ(list.Version(), after) << "idle after " << what;
    }
}

TEST_F(UiTest, SettingAValueToWhatItIsLeavesTheVersionAlone)
{
    SmallScreen screen = Build();
    Backend().RunFrames(2);
    const std::uint64_t before = DrawList::Current().Version();
    // These are the values Build gave: the image's own colour, the text Gold and x -100. A change
    // to Build has to be repeated here, or the test would set something new.
    screen.image->SetColor(screen.image->Color());
    screen.text->SetText("Gold");
    screen.image->GetRectTransform()->SetAnchoredPosition({-100, 0});
    Backend().RunFrames(1);
    EXPECT_EQ(DrawList::Current().Version(), before);
}

// Idle frames make no item anew; a moved graphic makes only its own.
TEST_F(UiTest, DrawItemsAreKeptUntilWhatTheyDependOnChanges)
{
    // Passes that build every frame, as under a window.
    PresenterScope presenter;
    SmallScreen screen = Build();
    Backend().RunFrames(2);
    const int image = screen.image->DrawItemBuildCount();
    const int text = screen.text->DrawItemBuildCount();
    Backend().RunFrames(5);
    EXPECT_EQ(screen.image->DrawItemBuildCount(), image);
    EXPECT_EQ(screen.text->DrawItemBuildCount(), text);

    // Kept by value, since the next frame builds the list again. Moving x from -100 to -50 must
    // shift the corner by 50.
    const Vector2 before = DrawList::Current().FindByObjectName("Picture")->corners[0];
    screen.image->GetRectTransform()->SetAnchoredPosition({-50, 0});
    Backend().RunFrames(1);
    EXPECT_EQ(screen.image->DrawItemBuildCount(), image + 1);
    EXPECT_EQ(screen.text->DrawItemBuildCount(), text);
    EXPECT_FLOAT_EQ(DrawList::Current().FindByObjectName("Picture")->corners[0].x, before.x + 50.0f);

    // A parent's move moves the children's items too.
    screen.panel->GetRectTransform()->SetAnchoredPosition({0, 30});
    Backend().RunFrames(1);
    // The label itself was not touched, so its item has to agree with the corners its transform
    // gives now.
    EXPECT_FLOAT_EQ(DrawList::Current().FindByObjectName("Label")->corners[0].y,
                    screen.text->GetRectTransform()->GetWorldCorners()[0].y);
}

// A list built outside a pass changes at once and moves the version; a pass over the same
// items leaves it.
TEST(DrawListVersion, AddClearAndSortMoveItOnlyWhenTheyChangeTheList)
{
    DrawList list;
    const std::uint64_t empty = list.Version();
    list.Clear();
    EXPECT_EQ(list.Version(), empty);
    DrawItem a;
    a.objectName = "A";
    // A is added first but has the higher sequence, so B coming out first shows that EndBuild
    // sorts.
    a.order.sequence = 2;
    DrawItem b;
    b.objectName = "B";
    b.order.sequence = 1;
    list.BeginBuild();
    list.AddShared(a, DrawList::NewStamp());
    list.Add(b);
    list.EndBuild();
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Items()[0].objectName, "B");
    const std::uint64_t built = list.Version();
    EXPECT_NE(built, empty);
    // Here A comes in through Add, without the stamp it had before. The version still holds,
    // because the items are equal in content.
    list.BeginBuild();
    list.Add(a);
    list.Add(b);
    list.EndBuild();
    EXPECT_EQ(list.Version(), built);
    b.color = Color::Red();
    list.BeginBuild();
    list.Add(a);
    list.Add(b);
    list.EndBuild();
    EXPECT_NE(list.Version(), built);
    const std::uint64_t recoloured = list.Version();
    list.Sort(); // already in order
    EXPECT_EQ(list.Version(), recoloured);
}

// Taps are tested against the UI as it is when the frame's input runs.
TEST_F(UiTest, TapsHitButtonsMadeOrMovedJustBeforeAndNeverDestroyedOnes)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Backend().RunFrames(1);
    int madeClicks = 0;
    Image* made = MakeImage("Made", canvas, {0, 0}, {100, 100});
    made->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([&] { ++madeClicks; });
    // No frame is run between making the button and the tap, so the hit test cannot lean on a list
    // from an earlier frame.
    Tap(Screen({0, 0}));
    EXPECT_EQ(madeClicks, 1) << "made this frame";

    made->GetRectTransform()->SetAnchoredPosition({300, 0});
    Tap(Screen({300, 0}));
    EXPECT_EQ(madeClicks, 2) << "moved this frame";
    // The button spans 250 to 350 now, so the old centre has to miss.
    Tap(Screen({0, 0}));
    EXPECT_EQ(madeClicks, 2) << "where it was";

    GameObject::Destroy(made->GetGameObject());
    Tap(Screen({300, 0}));
    EXPECT_EQ(madeClicks, 2) << "destroyed";
}

// A click that opens a panel over the pointer: the next sample in the same frame hits the panel.
TEST_F(UiTest, SamplesOfOneFrameSeeWhatEarlierHandlersChanged)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Image* button = MakeImage("Open", canvas, {0, 0}, {100, 100});
    int coverClicks = 0;
    button->GetGameObject()->AddComponent<Button>()->OnClick().AddListener(
        [&]
        {
            // A later sibling, twice as wide and high as the button, so it lies on top of it at
            // the same point.
            Image* cover = MakeImage("Cover", canvas, {0, 0}, {200, 200});
            cover->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([&] { ++coverClicks; });
        });
    Backend().RunFrames(1);
    const Vector2 at = Screen({0, 0});
    // Two whole clicks queued for one frame. The first opens the cover; if the second were tested
    // against the UI from before it, it would press Open again and coverClicks would stay 0.
    Backend().QueueTouches({{0, PointerPhase::Down, at},
                            {0, PointerPhase::Up, at},
                            {0, PointerPhase::Down, at},
                            {0, PointerPhase::Up, at}});
    Backend().RunFrames(2);
    EXPECT_EQ(coverClicks, 1);
}
