/*
 * Checks that a UI walk that takes unchanged subtrees over from an earlier one gives the same
 * result as walking everything. RandomUI builds a tree from a seed and keeps changing it;
 * ExpectSameAsWholeWalk then compares the frame's elements and draw items with those of a fresh
 * Collect. A second test uses a small fixed tree to count how many objects were walked and how
 * many were taken over. Both run inside a PresenterScope, so the frame itself does the walk and
 * LastWalk is up to date when compared.
 */
#include "UiTestSupport.h"

#include "engine/core/Runtime.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWalker.h"
#include "support/PresenterScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace
{

// Compares the 16 numbers exactly, with no tolerance: an element taken over must be what a new
// walk computes, not something close to it.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b)
{
    return std::equal(&a.m[0][0], &a.m[0][0] + 16, &b.m[0][0]);
}

// Everything of an element but the number of the walk that made its context.
bool SameElement(const UIElement& a, const UIElement& b)
{
    const GraphicDrawContext& x = a.draw;
    const GraphicDrawContext& y = b.draw;
    return a.graphic == b.graphic && a.canvas == b.canvas && a.raycaster == b.raycaster &&
           a.camera == b.camera && SameMatrix(a.localToWorld, b.localToWorld) &&
           a.blocksRaycasts == b.blocksRaycasts && a.interactable == b.interactable && a.drawn == b.drawn &&
           SameMatrix(x.toScreen, y.toScreen) && x.screenScale == y.screenScale && x.order == y.order &&
           x.sortingLayerID == y.sortingLayerID && x.groupAlpha == y.groupAlpha && x.clipped == y.clipped &&
           x.clipRect == y.clipRect && x.corners == y.corners && x.bounds == y.bounds &&
           x.localRect == y.localRect;
}

std::string Describe(const UIElement& element)
{
    const GameObject* object = element.graphic->GetGameObject();
    return (object != nullptr ? object->Path() : std::string("?")) + " #" +
           std::to_string(element.draw.order.sequence);
}

// A random UI of two root canvases: images and texts, groups, nested canvases sorting on their
// own, rectangle masks and graphic masks, and a column laid out by a group.
class RandomUI
{
public:
    // The seed fixes the run of random numbers, so a failure reported with its seed can be
    // repeated with the same build; another standard library may draw different numbers from the
    // same engine.
    explicit RandomUI(std::uint32_t seed) : m_Random(seed)
    {
        m_Roots.push_back(UiTest::MakeCanvas("CanvasA", 0));
        m_Roots.push_back(UiTest::MakeCanvas("CanvasB", 5));
        for (int i = 0; i < 40; ++i)
            AddNode();
    }

    // One change of a random kind to a random object; returns what it did.
    std::string Change()
    {
        // Picks 0 to 15: 0 to 14 have a case of their own and 15 falls to the default, which adds
        // an object. A change can turn out to alter nothing, such as drawing the text an object
        // already has.
        switch (Pick(16))
        {
        case 0:
            Node()->GetRectTransform()->SetAnchoredPosition({Coordinate(), Coordinate()});
            return "move";
        case 1:
            NodeWith<Image>()->SetColor({Unit(), Unit(), Unit(), 1.0f});
            return "recolour";
        case 2:
            NodeWith<UIText>()->SetText("t" + std::to_string(Pick(100)));
            return "text";
        case 3:
        {
            GameObject* node = Node();
            node->SetActive(!node->ActiveSelf());
            return "activity";
        }
        case 4:
            return Reparent();
        case 5:
            return Destroy();
        case 6:
        {
            GameObject* node = Node();
            node->GetTransform()->SetSiblingIndex(
                static_cast<std::size_t>(Pick(static_cast<int>(node->Parent()->ChildCount()))));
            return "sibling order";
        }
        case 7:
            // One time in three the second root gets an order of -5 to 5, so it can pass below the
            // first root's 0 or tie with it. Otherwise a nested canvas gets -3 to 3 and overrides
            // sorting three times in four.
            if (Pick(3) == 0)
                m_Roots[1]->GetComponent<Canvas>()->SetSortingOrder(Pick(11) - 5);
            else
            {
                auto* canvas = NodeWith<Canvas>();
                canvas->SetOverrideSorting(Pick(4) != 0);
                canvas->SetSortingOrder(Pick(7) - 3);
            }
            return "sorting order";
        case 8:
        {
            auto* group = NodeWith<CanvasGroup>();
            const int what = Pick(4);
            if (what == 0) group->SetAlpha(Unit());
            if (what == 1) group->SetBlocksRaycasts(!group->BlocksRaycasts());
            if (what == 2) group->SetInteractable(!group->Interactable());
            if (what == 3) group->SetIgnoreParentGroups(!group->IgnoreParentGroups());
            return "group";
        }
        case 9:
            if (Pick(2) == 0)
            {
                auto* mask = NodeWith<RectMask2D>();
                mask->SetEnabled(!mask->Enabled());
            }
            else
                NodeWith<Mask>()->SetShowMaskGraphic(Pick(2) == 0);
            return "mask";
        case 10:
            // Node is called twice, so the scale and the turn usually land on different objects.
            // The scale runs from 0.5 to 1.5 and does not reach zero, which would flatten the
            // object.
            Node()->GetTransform()->SetLocalScale({0.5f + Unit(), 0.5f + Unit(), 1.0f});
            Node()->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, Unit() * 90.0f});
            return "scale and turn";
        case 11:
        {
            auto* image = NodeWith<Image>();
            image->SetEnabled(!image->Enabled());
            return "graphic enabled";
        }
        case 12:
            Node()->GetRectTransform()->SetSizeDelta({20.0f + Unit() * 300.0f, 20.0f + Unit() * 300.0f});
            return "resize";
        case 13:
            Anchor(*Node()->GetRectTransform());
            return "anchors";
        case 14:
        {
            // A canvas sorting with its parent's, or a raycaster, comes or goes: what lies
            // below has another canvas or raycaster in the same place and order.
            GameObject* node = Node();
            // The checks take parts off before they add any: a raycaster goes first, then a canvas
            // that does not override sorting. An overriding canvas is kept and gains a raycaster,
            // and an object with neither gains a plain canvas. Repeated picks of one object thus
            // swing back and forth.
            auto* raycaster = node->GetComponent<GraphicRaycaster>();
            auto* canvas = node->GetComponent<Canvas>();
            if (raycaster != nullptr)
                Component::Destroy(raycaster);
            else if (canvas != nullptr && !canvas->OverrideSorting())
                Component::Destroy(canvas);
            else if (canvas != nullptr)
                node->AddComponent<GraphicRaycaster>();
            else
                node->AddComponent<Canvas>();
            return "canvas or raycaster";
        }
        default:
            AddNode();
            return "new object";
        }
    }

private:
    // Gives 0 to count - 1. The count must be at least 1, since the distribution is undefined for
    // a range that ends before it begins.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_Random); }
    float Unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_Random); }
    float Coordinate() { return std::uniform_real_distribution<float>(-500.0f, 500.0f)(m_Random); }

    std::vector<GameObject*> All() const
    {
        std::vector<GameObject*> all(m_Roots.begin(), m_Roots.end());
        all.insert(all.end(), m_Nodes.begin(), m_Nodes.end());
        return all;
    }

    // A live object below a root canvas.
    GameObject* Node()
    {
        if (m_Nodes.empty()) AddNode();
        return m_Nodes[static_cast<std::size_t>(Pick(static_cast<int>(m_Nodes.size())))];
    }

    // A component of that type on a live object, added to one when no object has one.
    template <class T> T* NodeWith()
    {
        std::vector<T*> found;
        for (GameObject* node : m_Nodes)
            if (T* component = node->GetComponent<T>()) found.push_back(component);
        if (found.empty())
        {
            // AddNode appends, so back() is the new object. It may have got the wanted component
            // by chance, in which case that one is returned and no second is added.
            AddNode();
            GameObject* node = m_Nodes.back();
            if constexpr (std::is_same_v<T, Mask>) node->AddComponent<Image>();
            // Overriding from the start, so that the sorting order set on it counts.
            if constexpr (std::is_same_v<T, Canvas>) node->AddComponent<Canvas>()->SetOverrideSorting(true);
            if (T* component = node->GetComponent<T>()) return component;
            return node->AddComponent<T>();
        }
        return found[static_cast<std::size_t>(Pick(static_cast<int>(found.size())))];
    }

    // Anchors at a point of the parent or stretched along it, and a pivot anywhere: the place
    // then hangs on the parent's rectangle.
    void Anchor(RectTransform& rect)
    {
        // The low anchor stays below 0.5 and the stretched high one starts at 0.5, so the two
        // never cross. The negative size then makes the rectangle up to 40 smaller than the span
        // between its anchors.
        const Vector2 low{Unit() * 0.5f, Unit() * 0.5f};
        const bool stretch = Pick(2) == 0;
        rect.SetAnchorMin(low);
        rect.SetAnchorMax(stretch ? Vector2{0.5f + Unit() * 0.5f, 0.5f + Unit() * 0.5f} : low);
        rect.SetPivot({Unit(), Unit()});
        if (stretch) rect.SetSizeDelta({-Unit() * 40.0f, -Unit() * 40.0f});
    }

    void AddNode()
    {
        const std::vector<GameObject*> all = All();
        GameObject* parent = all[static_cast<std::size_t>(Pick(static_cast<int>(all.size())))];
        GameObject* object =
            UiTest::MakeRect("N" + std::to_string(m_Made++), parent, {Coordinate(), Coordinate()},
                             {20.0f + Unit() * 400.0f, 20.0f + Unit() * 400.0f});
        if (Pick(2) == 0) Anchor(*object->GetRectTransform());
        // Of nine results three give a plain image; the others give a text, a group, a sorting
        // canvas, a rectangle mask, a graphic mask or, for 8, a column.
        switch (Pick(9))
        {
        case 0:
        case 1:
        case 2:
            object->AddComponent<Image>()->SetColor({Unit(), Unit(), Unit(), 1.0f});
            break;
        case 3:
            object->AddComponent<UIText>()->SetText("t" + std::to_string(Pick(100)));
            break;
        case 4:
            object->AddComponent<CanvasGroup>()->SetAlpha(Unit());
            object->AddComponent<Image>();
            break;
        case 5:
        {
            auto* canvas = object->AddComponent<Canvas>();
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(Pick(7) - 3);
            object->AddComponent<Image>();
            break;
        }
        case 6:
            object->AddComponent<RectMask2D>();
            break;
        case 7:
            object->AddComponent<Image>();
            object->AddComponent<Mask>()->SetShowMaskGraphic(Pick(2) == 0);
            break;
        default:
            object->AddComponent<VerticalLayoutGroup>()->SetSpacing(5.0f);
            break;
        }
        m_Nodes.push_back(object);
    }

    std::string Reparent()
    {
        GameObject* node = Node();
        std::vector<GameObject*> targets;
        // Leaves out the object and all below it, which would close the tree into a ring. The
        // roots are never left out, so there is a target to pick.
        for (GameObject* target : All())
            if (target != node && !target->IsChildOf(node)) targets.push_back(target);
        node->SetParent(targets[static_cast<std::size_t>(Pick(static_cast<int>(targets.size())))],
                        Pick(2) == 0);
        return "reparent";
    }

    std::string Destroy()
    {
        GameObject* node = Node();
        // The object and all below it leave the list before Destroy is called. A step can make up
        // to three changes, and a later one must not pick an object that is on its way out.
        std::erase_if(m_Nodes,
                      [node](GameObject* object) { return object == node || object->IsChildOf(node); });
        GameObject::Destroy(node);
        return "destroy";
    }

    std::mt19937 m_Random;
    std::vector<GameObject*> m_Roots;
    // Live objects below the roots, not owned. Node and NodeWith hand them out unchecked, so
    // nothing destroyed may stay in here.
    std::vector<GameObject*> m_Nodes;
    int m_Made = 0;
};

// The frame's elements against a whole walk's, element by element.
void ExpectSameAsWholeWalk(const std::string& after)
{
    // The asserts in here end this function, not the test, so a caller with more steps to run has
    // to look at HasFatalFailure.
    ASSERT_TRUE(UIWalker::IsCurrent()) << "after " << after;
    const std::vector<UIElement> kept = UIWalker::LastWalk();
    std::vector<UIElement> whole;
    UIWalker::Collect(whole);
    ASSERT_EQ(kept.size(), whole.size()) << "after " << after;
    for (std::size_t i = 0; i < whole.size(); ++i)
        ASSERT_TRUE(SameElement(kept[i], whole[i]))
            << "after " << after << ": element " << i << " is " << Describe(kept[i])
            << ", a whole walk gives " << Describe(whole[i]);

    // The draw items made from the whole walk's contexts are the frame's.
    DrawList list;
    // Stages only the elements marked as drawn; EndBuild then puts the items in order, so they can
    // be compared by index.
    list.BeginBuild();
    for (const UIElement& element : whole)
        if (element.drawn) element.graphic->StageDrawItems(list, element.draw);
    list.EndBuild();
    const std::vector<DrawItem>& items = DrawList::Current().Items();
    ASSERT_EQ(items.size(), list.Items().size()) << "after " << after;
    for (std::size_t i = 0; i < items.size(); ++i)
        ASSERT_TRUE(items[i] == list.Items()[i])
            << "after " << after << ": draw item " << i << " of '" << items[i].objectName << "'";
}

} // namespace

// After any run of changes, the walk that takes unchanged subtrees over gives what a whole walk
// gives: the same elements in the same order, and the same draw items.
TEST_F(UiTest, WalkTakingSubtreesOverEqualsAWholeWalk)
{
    testing_support::PresenterScope presenter;
    for (std::uint32_t seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomUI ui(seed);
        App().RunFrames(1);
        ExpectSameAsWholeWalk("the first frame");
        std::size_t takenOver = 0;
        for (int step = 0; step < 80; ++step)
        {
            std::string what;
            // One, two or three changes in turn, so changes that meet in one frame are covered
            // too.
            const int changes = 1 + step % 3;
            for (int i = 0; i < changes; ++i)
                what += ui.Change() + " ";
            // The second frame walks after the destroys at the end of the first.
            App().RunFrames(2);
            takenOver += UIWalker::LastWalkTakenOver();
            ExpectSameAsWholeWalk("step " + std::to_string(step) + ": " + what);
            if (HasFatalFailure()) return;
        }
        // The comparison means something only when the walks did take subtrees over.
        EXPECT_GT(takenOver, 0u);
        // Clears the scene for the next seed; the frame after it carries the destroys out.
        for (GameObject* root : Runtime::RootObjects())
            GameObject::Destroy(root);
        App().RunFrames(1);
    }
}

// A change walks the path from the root to what changed and what lies below it; every other
// subtree is taken over.
TEST_F(UiTest, AChangeWalksOnlyItsPathAndWhatLiesBelowIt)
{
    testing_support::PresenterScope presenter;
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* left = MakeRect("Left", canvas, {-300, 0}, {400, 800});
    GameObject* right = MakeRect("Right", canvas, {300, 0}, {400, 800});
    std::vector<Image*> leftCells;
    for (int i = 0; i < 10; ++i)
    {
        leftCells.push_back(MakeImage("L" + std::to_string(i), left, {0, 60.0f * i}, {50, 50}));
        MakeImage("R" + std::to_string(i), right, {0, 60.0f * i}, {50, 50});
    }
    App().RunFrames(2);
    // Canvas, two panels with ten cells each.
    constexpr std::size_t All = 23;

    // The numbers expected after one change. The cases run in order on the same tree and are not
    // undone.
    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::size_t walked; // objects walked anew
        std::size_t shown;  // objects on active paths: those not walked are taken over
    };
    // One cell costs 3: canvas, panel and cell, leaving 20 taken over. A panel costs 12: canvas,
    // panel and its ten cells. Hiding a cell costs 2, since it is no longer on an active path, and
    // from then on 22 objects count instead of 23. The reordered cell is again 3, now of 22.
    const std::vector<Case> cases = {
        {"one cell moved",
         [&] {
             leftCells[3]->GetRectTransform()->SetAnchoredPosition({5, 5});
         },
         3, All},
        {"one cell recoloured", [&] { leftCells[4]->SetColor(Color::Red()); }, 3, All},
        {"a panel moved",
         [&] {
             left->GetRectTransform()->SetAnchoredPosition({-310, 0});
         },
         12, All},
        {"a cell hidden", [&] { leftCells[5]->GetGameObject()->SetActive(false); }, 2, All - 1},
        {"cells reordered", [&] { leftCells[0]->GetTransform()->SetAsLastSibling(); }, 3, All - 1},
    };
    for (const Case& c : cases)
    {
        c.change();
        // Exactly one frame, as the two counters describe the last walk alone and another frame
        // could replace them.
        App().RunFrames(1);
        EXPECT_EQ(UIWalker::LastWalkVisits(), c.walked) << c.what;
        EXPECT_EQ(UIWalker::LastWalkVisits() + UIWalker::LastWalkTakenOver(), c.shown) << c.what;
        ExpectSameAsWholeWalk(c.what);
    }

    // Something every tree reads (the screen's size) walks everything.
    Backend().SetScreenSize(1080, 2400);
    App().RunFrames(1);
    EXPECT_EQ(UIWalker::LastWalkTakenOver(), 0u);
    // Still one short of All because the cell hidden above was never shown again.
    EXPECT_EQ(UIWalker::LastWalkVisits(), All - 1);
    ExpectSameAsWholeWalk("resized screen");
}
