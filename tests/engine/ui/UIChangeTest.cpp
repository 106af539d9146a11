#include "UiTestSupport.h"

#include "engine/core/Runtime.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWalker.h"
#include "support/PresenterScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace
{

constexpr int Probe = 7;

// A, then a cover over it (on top, as the later sibling), B beside them, an empty rectangle
// far below, a text sized by its content and, away from them, a column holding a grid, all on
// one canvas.
struct Scene
{
    GameObject* canvas = nullptr;
    Image* a = nullptr;
    Image* cover = nullptr;
    Image* b = nullptr;
    GameObject* far = nullptr;
    UIText* label = nullptr;
};

Scene BuildScene()
{
    Scene scene;
    scene.canvas = UiTest::MakeCanvas("Canvas");
    scene.a = UiTest::MakeImage("A", scene.canvas, {0, 0}, {100, 100});
    scene.cover = UiTest::MakeImage("Cover", scene.canvas, {0, 0}, {100, 100});
    scene.b = UiTest::MakeImage("B", scene.canvas, {300, 0}, {100, 100});
    scene.far = UiTest::MakeRect("Far", scene.canvas, {0, -500}, {100, 100});
    scene.label = UiTest::MakeRect("Label", scene.canvas, {-300, 300}, {10, 50})->AddComponent<UIText>();
    scene.label->SetText("ab");
    scene.label->SetWordWrapping(false);
    scene.label->GetGameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    GameObject* column = UiTest::MakeRect("Column", scene.canvas, {-300, -600}, {300, 400});
    column->AddComponent<VerticalLayoutGroup>()->SetSpacing(10);
    GameObject* grid = UiTest::MakeRect("Grid", column, {0, 0}, {300, 200});
    auto* cells = grid->AddComponent<GridLayoutGroup>();
    cells->SetCellSize({80, 80});
    cells->SetSpacing({5, 5});
    for (int i = 0; i < 5; ++i)
        UiTest::MakeImage("Cell", grid, {0, 0}, {10, 10});
    return scene;
}

const DrawItem* Item(const std::string& name)
{
    return DrawList::Current().FindByObjectName(name);
}

std::ptrdiff_t IndexOf(const std::string& name)
{
    const auto& items = DrawList::Current().Items();
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const DrawItem& item) { return item.objectName == name; });
    return it - items.begin();
}

Vector2 Centre(const DrawItem& item)
{
    return item.bounds.Center();
}

} // namespace

// Each kind of change made between two frames is seen by the next frame's input (the object
// under a pointer sample) and by its drawing, although idle frames before it reused the walk
// and the layout.
TEST_F(UiTest, EveryKindOfChangeBetweenFramesIsSeenByInputAndDrawing)
{
    struct Case
    {
        std::string what;
        std::function<void(Scene&)> change;
        Vector2 probe;         // canvas position of the pointer sample
        std::string hitBefore; // what the sample hits before the change ("" nothing)
        std::string hitAfter;
        std::function<bool()> drawn; // the draw list shows the change
    };
    const auto spriteOf = [](const char* name) {
        return Sprite::Placeholder(name, Color::Blue(), {100, 100});
    };
    const std::vector<Case> cases = {
        {"moved",
         [](Scene& s) {
             s.a->GetRectTransform()->SetAnchoredPosition({0, 300});
         },
         {0, 300},
         "",
         "A",
         [] { return Centre(*Item("A")).y == 960.0f + 300.0f; }},
        {"reparented",
         [](Scene& s) { s.a->GetGameObject()->SetParent(s.far, false); },
         {0, -500},
         "",
         "A",
         [] { return Centre(*Item("A")).y == 960.0f - 500.0f; }},
        {"deactivated",
         [](Scene& s) { s.cover->GetGameObject()->SetActive(false); },
         {0, 0},
         "Cover",
         "A",
         [] { return Item("Cover") == nullptr && Item("A") != nullptr; }},
        {"disabled",
         [](Scene& s) { s.cover->SetEnabled(false); },
         {0, 0},
         "Cover",
         "A",
         [] { return Item("Cover") == nullptr; }},
        {"group stops blocking",
         [](Scene& s) { s.cover->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         {0, 0},
         "Cover",
         "A",
         [] { return Item("Cover") != nullptr; }},
        {"sibling order",
         [](Scene& s) { s.a->GetTransform()->SetAsLastSibling(); },
         {0, 0},
         "Cover",
         "A",
         [] { return IndexOf("A") > IndexOf("Cover"); }},
        // A stays at the canvas centre, which moves up with the screen's top.
        {"resized screen",
         [this](Scene&) { Backend().SetScreenSize(1080, 2400); },
         {0, 240},
         "",
         "Cover",
         [] { return Centre(*Item("A")).y == 1200.0f; }},
        {"text changed",
         [](Scene& s) { s.label->SetText("abcdefghijklmnopqrstuvwxyz"); },
         {-300 + 150, 300},
         "",
         "Label",
         [] {
             return Item("Label")->text == "abcdefghijklmnopqrstuvwxyz" &&
                    Item("Label")->bounds.width > 300.0f;
         }},
        {"colour changed",
         [](Scene& s) { s.b->SetColor(Color::Red()); },
         {300, 0},
         "B",
         "B",
         [] { return Item("B")->color == Color::Red(); }},
        {"sprite changed",
         [&](Scene& s) { s.b->SetSprite(spriteOf("gem")); },
         {300, 0},
         "B",
         "B",
         [] { return Item("B")->spriteName == "gem"; }},
        {"destroyed",
         [](Scene& s) { GameObject::Destroy(s.cover->GetGameObject()); },
         {0, 0},
         "Cover",
         "A",
         [] { return Item("Cover") == nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Scene scene = BuildScene();
        Backend().RunFrames(3);
        const auto hitAt = [&](Vector2 position)
        {
            Backend().QueueTouches({{Probe, PointerPhase::Move, position}});
            Backend().RunFrames(1);
            const PointerEventData* data = EventSystem::Current()->GetPointerData(Probe);
            const GameObject* hit = data != nullptr ? data->pointerCurrentRaycast.gameObject.Get() : nullptr;
            return hit != nullptr ? hit->Name() : std::string();
        };
        const Vector2 at = Screen(c.probe);
        EXPECT_EQ(hitAt(at), c.hitBefore);
        Backend().RunFrames(2);
        const std::uint64_t walks = UIWalker::WalkCount();
        Backend().RunFrames(2);
        ASSERT_EQ(UIWalker::WalkCount(), walks) << "idle frames walk again";

        c.change(scene);
        EXPECT_EQ(hitAt(at), c.hitAfter);
        EXPECT_TRUE(c.drawn());

        GameObject::Destroy(scene.canvas);
        Backend().SetScreenSize(1080, 1920);
        Backend().RunFrames(1);
    }
}

// Idle frames, and samples that change nothing, reuse the walk and the layout of the frame
// before; a change walks once for the frame's input and drawing together.
TEST_F(UiTest, IdleFramesReuseTheWalkAndTheLayout)
{
    // Frames that draw, as under a window.
    testing_support::PresenterScope presenter;
    Scene scene = BuildScene();
    Backend().RunFrames(3);
    const std::uint64_t walks = UIWalker::WalkCount();
    const std::uint64_t layouts = LayoutPass::RunCount();
    const std::uint64_t passes = UISystem::PassCount();
    Backend().QueueTouches({{Probe, PointerPhase::Move, Screen({300, 0})}});
    Backend().RunFrames(5);
    EXPECT_EQ(UISystem::PassCount(), passes + 5);
    EXPECT_EQ(UIWalker::WalkCount(), walks);
    EXPECT_EQ(LayoutPass::RunCount(), layouts);
    EXPECT_EQ(EventSystem::Current()->GetPointerData(Probe)->pointerCurrentRaycast.gameObject.Get(),
              scene.b->GetGameObject());

    scene.b->GetRectTransform()->SetAnchoredPosition({300, 200});
    Backend().QueueTouches({{Probe, PointerPhase::Move, Screen({300, 200})}});
    Backend().RunFrames(1);
    EXPECT_EQ(UIWalker::WalkCount(), walks + 1);
    EXPECT_EQ(EventSystem::Current()->GetPointerData(Probe)->pointerCurrentRaycast.gameObject.Get(),
              scene.b->GetGameObject());
    Backend().RunFrames(3);
    EXPECT_EQ(UIWalker::WalkCount(), walks + 1);
}

// An object destroyed after the frame's pass walked (an end-of-frame handler) is gone from the
// walk the next frame's input uses: no touch reaches it, nothing reads its freed memory.
TEST_F(UiTest, ObjectDestroyedAfterThePassIsNeverTouchedFromTheKeptWalk)
{
    Scene scene = BuildScene();
    int clicks = 0;
    scene.cover->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    Backend().RunFrames(3);
    GameObject* doomed = scene.cover->GetGameObject();
    const Connection connection = Runtime::EndOfFrame().Connect(
        [&]
        {
            if (doomed != nullptr) GameObject::Destroy(doomed);
            doomed = nullptr;
        });
    Backend().RunFrames(1);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::Current()->GetPointerData(0)->pointerPressRaycast.gameObject.Get(),
              scene.a->GetGameObject());
}

// Kept items are written over in place: their buffers stay, their values are all new.
TEST(DrawListRewrite, ItemsAreWrittenOverInPlaceAndTheRestDropped)
{
    DrawList list;
    list.BeginRewrite();
    DrawItem& first = list.AddNew();
    first.objectName = "A name long enough to live on the heap";
    first.vertices.resize(8);
    first.color = Color::Red();
    list.AddNew().objectName = "B";
    list.EndRewrite();
    ASSERT_EQ(list.Size(), 2u);
    const DrawVertex* vertices = list.Items()[0].vertices.data();
    const char* name = list.Items()[0].objectName.data();

    list.BeginRewrite();
    DrawItem& again = list.AddNew();
    EXPECT_TRUE(again == DrawItem{});
    again.objectName = "A name long enough to live on the heap";
    again.vertices.resize(8);
    list.EndRewrite();
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Items()[0].vertices.data(), vertices);
    EXPECT_EQ(list.Items()[0].objectName.data(), name);
    EXPECT_EQ(list.Items()[0].color, Color::White());

    // An item that turns out to draw nothing is taken back, in a rewrite, a build and outside.
    list.BeginRewrite();
    list.AddNew();
    list.DropLast();
    list.EndRewrite();
    EXPECT_EQ(list.Size(), 0u);
    list.BeginBuild();
    list.AddNew().objectName = "Kept";
    list.AddNew().objectName = "Dropped";
    list.DropLast();
    list.EndBuild();
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Items()[0].objectName, "Kept");
    list.AddNew();
    list.DropLast();
    EXPECT_EQ(list.Size(), 1u);
}
