/*
 * Checks that handles and actions made through a LifetimeGuard stop reaching their target once the
 * guard expires, by call or by the owner's destruction. The guard sits inside the object it
 * watches, and what it hands out belongs to the lifetime current at that moment.
 */
#include "engine/core/Action.h"
#include "engine/core/LifetimeGuard.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A manager that is no engine::Object: late callbacks reach it through its guard.
struct Manager
{
    int calls = 0;
    engine::LifetimeGuard lifetime;
    void Tick() { ++calls; }
};

TEST(LifetimeGuardTest, ExpiringEndsWhatWasMadeBeforeAndNotWhatIsMadeAfter)
{
    Manager manager;
    const engine::Handle<Manager> before = manager.lifetime.Watch(&manager);
    const engine::Action<> boundBefore = manager.lifetime.Bind(&manager, &Manager::Tick);
    EXPECT_EQ(before.Get(), &manager);
    boundBefore();
    manager.lifetime.Expire();
    manager.lifetime.Expire(); // idempotent
    // Ignored, so calls stays at the 1 from before the expiry.
    boundBefore();
    EXPECT_EQ(before.Get(), nullptr);
    EXPECT_EQ(manager.calls, 1);

    const engine::Handle<Manager> after = manager.lifetime.Watch(&manager);
    EXPECT_EQ(after.Get(), &manager) << "a new lifetime after re-initialising";
    // Same address but different lifetimes, so the handles must differ.
    EXPECT_FALSE(before == after);
    manager.lifetime.Bind(&manager, &Manager::Tick)();
    EXPECT_EQ(manager.calls, 2);
}

TEST(LifetimeGuardTest, ReferencesOutliveTheirOwnerSafely)
{
    auto manager = std::make_unique<Manager>();
    const engine::Handle<Manager> watched = manager->lifetime.Watch(manager.get());
    const engine::Action<> bound = manager->lifetime.Bind(manager.get(), &Manager::Tick);
    // Destroys the guard along with its owner; no explicit Expire is needed.
    manager.reset();
    EXPECT_FALSE(watched.IsAlive());
    bound(); // does nothing: the owner is gone
}

TEST(LifetimeGuardTest, ABoundActionEqualsTheRawOne)
{
    Manager manager;
    // The guard takes no part in the comparison, only target and method do.
    EXPECT_EQ(manager.lifetime.Bind(&manager, &Manager::Tick), engine::Action<>(&manager, &Manager::Tick));
    Manager other;
    EXPECT_NE(manager.lifetime.Bind(&manager, &Manager::Tick), engine::Action<>(&other, &Manager::Tick));
}

} // namespace
