/*
 * Checks that Instance makes its object once, names it after the class and prefers a component
 * already in the scene. Each test has its own class, so neither meets an instance left by the
 * other.
 */
#include "core/injection/Singleton.h"

#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

namespace
{

class Loader : public LumoFrameWork::Singleton<Loader>
{
};
class Other : public LumoFrameWork::Singleton<Other>
{
};

TEST(SingletonTest, MadeOnceAndNamedAfterItsClass)
{
    testing_support::HeadlessApp app;
    Loader* first = Loader::Instance();
    EXPECT_EQ(Loader::Instance(), first);
    EXPECT_EQ(first->GetGameObject()->Name(), "Loader");
    EXPECT_EQ(engine::Runtime::ObjectCount(), 1u);
}

TEST(SingletonTest, FindsTheOneAlreadyInTheScene)
{
    testing_support::HeadlessApp app;
    engine::GameObject* holder = engine::GameObject::Create("Root");
    Other* placed = engine::GameObject::Create("Child", holder)->AddComponent<Other>();
    EXPECT_EQ(Other::Instance(), placed);
    EXPECT_EQ(engine::Runtime::ObjectCount(), 2u) << "no object is made";
    // Destroying Root takes Child and its component along. Instance must then notice that the
    // object it found earlier is gone.
    engine::GameObject::Destroy(holder);
    app.RunFrames(1);
    Other* again = Other::Instance();
    EXPECT_NE(again, nullptr) << "after its destruction a new one is made";
    EXPECT_EQ(again->GetGameObject()->Name(), "Other");
}

} // namespace
