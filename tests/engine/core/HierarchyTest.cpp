/*
 * Builds one small object tree for each test and checks what the hierarchy does with it: path
 * lookup, active state, component searches up and down, sibling order, reparenting, layers and
 * tags, and what a scene load keeps or destroys. Marker components give objects an id, so a search
 * result can be compared as a list of strings. Where the order of callbacks matters, a
 * LifecycleProbe writes them into the shared recorder. Refused operations are checked twice, by
 * their return value or unchanged state and by the errors in a LogCapture.
 */
#include "LifecycleProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using engine::GameObject;

struct Marker : engine::Component
{
    std::string id;
};
// Adds nothing to Marker; it exists so that searches by base type and by derived type can be told
// apart.
struct SpecialMarker : Marker
{
};

// Keeps the order of the input, which the depth-first test relies on. The pointers must not be
// null.
std::vector<std::string> Ids(const std::vector<Marker*>& markers)
{
    std::vector<std::string> out;
    for (const Marker* marker : markers)
        out.push_back(marker->id);
    return out;
}

class HierarchyTest : public ::testing::Test
{
protected:
    // Root
    //   Panel            (marker "panel")
    //     CloseBtn       (marker "close")
    //     Hidden         inactive (marker "hidden")
    //       Deep         (marker "deep")
    //   Panel            second of the name (marker "panel2", special)
    void SetUp() override
    {
        // Creation order is sibling order, so the first "Panel" gets index 0 under the root and
        // panel2 index 1.
        root = GameObject::Create("Root");
        panel = GameObject::Create("Panel", root);
        closeBtn = GameObject::Create("CloseBtn", panel);
        hidden = GameObject::Create("Hidden", panel);
        deep = GameObject::Create("Deep", hidden);
        panel2 = GameObject::Create("Panel", root);
        Mark(panel, "panel");
        Mark(closeBtn, "close");
        Mark(hidden, "hidden");
        Mark(deep, "deep");
        panel2->AddComponent<SpecialMarker>()->id = "panel2";
        // Switched off after its markers are in place, so the subtree goes from active to
        // inactive. Deep keeps its own active flag and is inactive only through this parent.
        hidden->SetActive(false);
    }

    static void Mark(GameObject* object, const char* id) { object->AddComponent<Marker>()->id = id; }

    // Declared first so it outlives the objects that record into it.
    testing_support::EventRecorder events;
    // Constructed before SetUp runs, so it is there for the first Create. Every test gets its own.
    testing_support::HeadlessApp app;
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    GameObject* closeBtn = nullptr;
    GameObject* hidden = nullptr;
    GameObject* deep = nullptr;
    GameObject* panel2 = nullptr;
};

TEST_F(HierarchyTest, FindWalksDirectChildrenStepByStep)
{
    const std::pair<const char*, GameObject*> cases[] = {
        {"Panel", panel},
        {"Panel/CloseBtn", closeBtn},
        {"Panel/Hidden/Deep", deep}, // inactive objects are found too
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(root->Find(path), expected) << path;
    // A single name is looked up one level down only; CloseBtn is a grandchild of the root.
    EXPECT_EQ(root->Find("CloseBtn"), nullptr) << "not a direct child";
    EXPECT_EQ(root->Find("Panel/Nothing"), nullptr);
    EXPECT_EQ(root->GetTransform()->Find("Panel/CloseBtn"), closeBtn->GetTransform());
}

TEST_F(HierarchyTest, MalformedFindPathsAreLogged)
{
    testing_support::LogCapture log;
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(root->Find("Panel//CloseBtn"), nullptr);
    EXPECT_EQ(root->Find("Panel/"), nullptr);
    // One error for each malformed path: an empty one, an empty middle step and an empty last
    // step. A well-formed path that finds nothing is a different case and is tested above.
    EXPECT_EQ(log.ErrorCount(), 3u);
    EXPECT_TRUE(log.HasError("'Panel//CloseBtn'"));
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsTheParents)
{
    EXPECT_TRUE(hidden->ActiveSelf() == false && !hidden->ActiveInHierarchy());
    EXPECT_TRUE(deep->ActiveSelf());
    EXPECT_FALSE(deep->ActiveInHierarchy());
    hidden->SetActive(true);
    EXPECT_TRUE(deep->ActiveInHierarchy());
    // Switching off the root reaches a grandchild without touching that grandchild's own flag.
    root->SetActive(false);
    EXPECT_FALSE(closeBtn->ActiveInHierarchy());
    EXPECT_TRUE(closeBtn->ActiveSelf());
}

TEST_F(HierarchyTest, ComponentsInChildrenAreDepthFirstSelfFirst)
{
    // Hidden is skipped together with Deep below it, although Deep's own flag is on. The root has
    // no marker, so the list begins with its first child.
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()),
              (std::vector<std::string>{"panel", "close", "panel2"}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>(true)),
              (std::vector<std::string>{"panel", "close", "hidden", "deep", "panel2"}));
    EXPECT_EQ(panel->GetComponentInChildren<Marker>()->id, "panel");
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr) << "inactive objects are skipped by default";
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true)->id, "hidden");
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>()->id, "panel2") << "by dynamic type";
}

TEST_F(HierarchyTest, ComponentInParentSearchesSelfThenUp)
{
    EXPECT_EQ(closeBtn->GetComponentInParent<Marker>()->id, "close");
    GameObject* bare = GameObject::Create("Bare", closeBtn);
    // Bare has no marker of its own, so the search climbs one step to CloseBtn.
    EXPECT_EQ(bare->GetComponentInParent<Marker>()->id, "close");
    // Inactive objects are skipped, active parents above them are not.
    EXPECT_EQ(deep->GetComponentInParent<Marker>()->id, "panel");
    EXPECT_EQ(deep->GetComponentInParent<Marker>(true)->id, "deep");
    // The root has neither a marker nor a parent, and the search never turns down into the
    // children.
    EXPECT_EQ(root->GetComponentInParent<Marker>(), nullptr);
    // The SpecialMarker is found through its base type and counted once.
    EXPECT_EQ(panel2->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(panel2->GetComponent<engine::Transform>(), panel2->GetTransform());
}

TEST_F(HierarchyTest, SiblingOrderAndReparenting)
{
    EXPECT_EQ(panel->SiblingIndex(), 0u);
    EXPECT_EQ(panel2->SiblingIndex(), 1u);
    panel2->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), panel2);
    panel2->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(1), panel2);
    // An index past the end is clamped to the last place, here 1 of two children. This also puts
    // the first Panel back in front, which the path lookup below depends on.
    panel2->SetSiblingIndex(99);
    EXPECT_EQ(root->GetChild(1), panel2);

    ASSERT_TRUE(closeBtn->SetParent(panel2));
    EXPECT_EQ(closeBtn->Parent(), panel2);
    // The path follows the first child named "Panel" and does not try the second one, where
    // CloseBtn now is.
    EXPECT_EQ(root->Find("Panel/CloseBtn"), nullptr) << "first Panel no longer has it";
    // Only Hidden is left.
    EXPECT_EQ(panel->ChildCount(), 1u);
    ASSERT_TRUE(closeBtn->SetParent(nullptr));
    EXPECT_EQ(closeBtn->Parent(), nullptr);
    // An object without a parent becomes a root and goes to the end of the root list.
    EXPECT_EQ(engine::Runtime::RootObjects().back(), closeBtn);
}

TEST_F(HierarchyTest, ReparentingUnderItselfIsRefused)
{
    testing_support::LogCapture log;
    // Deep lies below panel, so accepting this would close a loop in the tree. Being one's own
    // parent is the shortest such loop. Both leave the old parent in place.
    EXPECT_FALSE(panel->SetParent(deep));
    EXPECT_FALSE(panel->SetParent(panel));
    EXPECT_EQ(panel->Parent(), root);
    EXPECT_EQ(log.ErrorCount(), 2u);
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDisablesAndBack)
{
    closeBtn->AddComponent<engine_tests::LifecycleProbe>(events, "C");
    // The move itself causes the disable, and the move back causes the enable. Awake is not
    // repeated, since it runs once in a component's life.
    closeBtn->SetParent(hidden);
    closeBtn->SetParent(panel);
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"awake:C", "enable:C", "disable:C", "enable:C"}));
}

TEST_F(HierarchyTest, LayersAndTagsByName)
{
    EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Monster"), 10);
    EXPECT_EQ(engine::LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(engine::LayerMask::LayerToName(11), "Player");
    // Layers run from 0 to 31, one for each bit of a mask, so 40 has no name.
    EXPECT_EQ(engine::LayerMask::LayerToName(40), "");
    // An unknown name adds no bit: layers 0 and 5 give 1 + 32 = 33.
    EXPECT_EQ(engine::LayerMask::GetMask({"Default", "UI", "Nope"}), (1u << 0) | (1u << 5));

    testing_support::LogCapture log;
    panel->SetLayer(engine::LayerMask::NameToLayer("UI2D"));
    EXPECT_EQ(engine::LayerMask::LayerToName(panel->Layer()), "UI2D");
    // The first value out of range. It is refused with one error, and the layer stays at the 8
    // that "UI2D" gave.
    panel->SetLayer(32);
    EXPECT_EQ(panel->Layer(), 8);
    EXPECT_EQ(log.ErrorCount(), 1u);

    EXPECT_EQ(panel->Tag(), "Untagged");
    panel->SetTag("CameraUI2D");
    EXPECT_TRUE(panel->CompareTag("CameraUI2D"));
}

TEST_F(HierarchyTest, SceneLoadKeepsOnlyObjectsMarkedToStay)
{
    std::vector<std::string> loaded;
    // The handler writes into a local, so no scene may load after the test body has ended.
    engine::SceneManager::SceneLoaded().Add([&](const std::string& name) { loaded.push_back(name); });
    engine::SceneManager::RegisterScene("Battle", [] { GameObject::Create("BattleRoot"); });
    GameObject::DontDestroyOnLoad(closeBtn); // keeps its root
    GameObject* scenery = GameObject::Create("Scenery");
    scenery->AddComponent<engine_tests::LifecycleProbe>(events, "S");

    ASSERT_TRUE(engine::SceneManager::LoadScene("Battle"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Battle");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Battle"}));
    // Outside a frame the load is carried out at once, so the destruction is already recorded
    // here.
    EXPECT_EQ(events.Count("destroy:S"), 1u);
    const auto roots = engine::Runtime::RootObjects();
    // Root stays with its tree because of the mark on CloseBtn, Scenery is gone, and the new scene
    // adds BattleRoot behind the survivor.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], root);
    EXPECT_EQ(roots[1]->Name(), "BattleRoot");
}

TEST_F(HierarchyTest, SceneLoadAskedDuringAFrameHappensAtItsEnd)
{
    engine::SceneManager::RegisterScene("Next", [] {});
    auto* probe = panel->AddComponent<engine_tests::LifecycleProbe>(events, "P");
    probe->onUpdate = [](engine_tests::LifecycleProbe& self)
    {
        // Makes the request a single one, however many frames are run.
        self.onUpdate = nullptr;
        engine::SceneManager::LoadScene("Next");
    };
    app.RunFrames(1);
    // The load waits for the end of the frame: P still gets its LateUpdate and is destroyed after
    // it. Nothing was marked to stay and "Next" creates nothing, so no object is left.
    EXPECT_EQ(events.Events().back(), "destroy:P");
    EXPECT_EQ(events.Count("late:P"), 1u);
    EXPECT_EQ(engine::Runtime::ObjectCount(), 0u);
}

TEST_F(HierarchyTest, UnknownSceneIsRefusedAndNothingIsLost)
{
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.HasError("'Nowhere'"));
    // The six objects of SetUp: the name is checked before anything is destroyed.
    EXPECT_EQ(engine::Runtime::ObjectCount(), 6u);
}

} // namespace
