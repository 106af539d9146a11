/*
 * Exercises the scene helpers of GameHelper and Tools on small object trees built by hand. One
 * test looks up, adds and removes components, one re-parents objects and reads back their local
 * transforms and sibling order, and one needs no scene and checks type markers. The tests that
 * create game objects declare a HeadlessApp first, so it is alive during each engine call they
 * make.
 */
#include "core/GameHelper.h"
#include "core/Tools.h"
#include "core/injection/Markers.h"
#include "engine/core/GameObject.h"

#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

namespace
{

struct Badge : engine::Component
{
};
struct KeptMgr
{
    // Belongs to the type, not to an object, so ChildMgr inherits it through ordinary member
    // lookup without declaring anything.
    static constexpr bool MarkedDontDestroyOnLoadScene = true;
};
struct ChildMgr : KeptMgr
{
};

TEST(SceneToolsTest, ComponentLookups)
{
    testing_support::HeadlessApp app;
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* first = engine::GameObject::Create("First", root);
    engine::GameObject::Create("Second", root);
    engine::GameObject* third = engine::GameObject::Create("Third", root);
    engine::GameObject* deep = engine::GameObject::Create("Deep", third);
    Badge* onThird = third->AddComponent<Badge>();
    Badge* onDeep = deep->AddComponent<Badge>();

    // Starts as a non-null junk address that is never dereferenced, so a helper that forgot to
    // write its out parameter would be caught.
    Badge* found = reinterpret_cast<Badge*>(0x1);
    // First and Second are passed over because they hold no Badge, and Third's own Badge is found
    // before the one on Deep below it.
    GameHelper::GetILRComponentAtPath(root->GetTransform(), std::nullopt, found);
    EXPECT_EQ(found, onThird) << "without a path: the first child that has one";
    GameHelper::GetILRComponentAtPath(root->GetTransform(), std::string_view("Third/Deep"), found);
    EXPECT_EQ(found, onDeep);
    // found still points at onDeep here, so a path that matches nothing must overwrite it with
    // null.
    GameHelper::GetILRComponentAtPath(root->GetTransform(), std::string_view("Nope"), found);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(GameHelper::GetILRComponent<Badge>(first->GetTransform()), nullptr);
    // The two are on Third and Deep, which shows that the search goes below direct children.
    EXPECT_EQ(GameHelper::GetILRComponentsInChildren<Badge>(root->GetTransform(), true).size(), 2u);

    Badge* added = Tools::GetComponent<Badge>(first);
    EXPECT_EQ(Tools::GetComponent<Badge>(first), added) << "added once, then found";
    Tools::DeleteComponent<Badge>(first);
    // The check waits for a frame, so it does not demand that the component is gone the moment
    // DeleteComponent returns.
    app.RunFrames(1);
    EXPECT_EQ(first->GetComponent<Badge>(), nullptr);
}

TEST(SceneToolsTest, SetParentResetsTheLocalTransform)
{
    testing_support::HeadlessApp app;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* a = engine::GameObject::Create("A", parent);
    engine::GameObject* b = engine::GameObject::Create("B", parent);
    b->GetTransform()->SetLocalPosition({3, 4, 5});
    b->GetTransform()->SetLocalScale({2, 2, 2});
    // b is already a child of parent, at index 1 behind a. Setting the same parent again must
    // reset its transform without moving it among its siblings.
    Tools::SetParent(b->GetTransform(), parent->GetTransform(), false);
    EXPECT_EQ(b->SiblingIndex(), 1u) << "the sibling order is kept";
    EXPECT_FLOAT_EQ(b->GetTransform()->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(b->GetTransform()->LocalScale().y, 1.0f);

    engine::GameObject* other = engine::GameObject::Create("Other");
    other->GetTransform()->SetLocalScale({3, 3, 3});
    Tools::SetParentKeepScale(other->GetTransform(), parent->GetTransform());
    EXPECT_FLOAT_EQ(other->GetTransform()->LocalScale().x, 3.0f);
    // With true the object goes in front: other takes index 0 and a moves from 0 to 1.
    Tools::SetParent(other->GetTransform(), parent->GetTransform(), true);
    EXPECT_EQ(other->SiblingIndex(), 0u);
    EXPECT_EQ(a->SiblingIndex(), 1u);

    Tools::positionY(a->GetTransform(), 7.0f);
    EXPECT_FLOAT_EQ(a->GetTransform()->Position().y, 7.0f);
    EXPECT_FLOAT_EQ(a->GetTransform()->Position().x, 0.0f);
    engine::Transform* made = Tools::NewTransform("Made");
    EXPECT_EQ(made->GetGameObject()->Name(), "Made");
    std::vector<engine::Transform*> list{made};
    EXPECT_TRUE(Tools::IsContains(&list, made));
    // A null list is a valid argument and counts as containing nothing.
    EXPECT_FALSE(Tools::IsContains(nullptr, made));
}

TEST(SceneToolsTest, MarkerTestIncludesBaseClasses)
{
    ChildMgr child;
    // An int has no members at all, so the marker test must also compile for types that are not
    // classes.
    int plain = 0;
    EXPECT_TRUE(Tools::TypeIsAttribute<Injection::DontDestroyOnLoadScene>(&child));
    EXPECT_FALSE(Tools::TypeIsAttribute<Injection::DontDestroyOnLoadScene>(&plain));
    EXPECT_EQ(Tools::DeepCopyByReflect(std::vector<int>{1, 2}), (std::vector<int>{1, 2}));
}

} // namespace
