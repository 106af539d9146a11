#include "TweenFixture.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::SequenceHandle;
using tween_test::TweenFixture;

namespace
{

// A badge that pops in with a sequence of its own: a callback, a scale over half a second,
// another callback. Everything the sequence does touches the badge itself.
class PopBadge : public engine::Component
{
public:
    std::vector<std::string>* log = nullptr;
    bool destroyAtFirstCallback = false;
    SequenceHandle pop;

    void Start() override
    {
        pop =
            engine::CreateSequence()
                .SetOwner(this)
                .AppendCallback(engine::Action<>(
                    [this]
                    {
                        log->push_back("first");
                        if (destroyAtFirstCallback) engine::Component::Destroy(this);
                    }))
                .Append(engine::To([this] { return m_Scale; }, [this](float v) { m_Scale = v; }, 1.0f, 0.5f))
                .AppendCallback(
                    engine::Action<>([this] { log->push_back("second:" + std::to_string(m_Scale)); }));
        pop.OnUpdate(engine::Action<>([this] { m_Updates++; }));
        pop.OnComplete(engine::Action<>([this] { log->push_back("complete"); }));
    }

private:
    float m_Scale = 0.0f;
    int m_Updates = 0;
};

// A component of a panel's view that owns a tween of its own.
class Glow final : public engine::Component
{
};

class TweenOwnerTest : public TweenFixture
{
protected:
    void TearDown() override
    {
        TweenFixture::TearDown();
        engine::Runtime::Reset();
    }
};

} // namespace

TEST_F(TweenOwnerTest, AComponentDestroyedDuringItsOwnSequenceGetsNothingOfItAfterwards)
{
    // Destroyed from outside half-way, and from the sequence's own first callback.
    for (const bool fromItsCallback : {false, true})
    {
        std::vector<std::string> log;
        engine::GameObject* object = engine::GameObject::Create("Badge");
        auto* badge = object->AddComponent<PopBadge>();
        badge->log = &log;
        badge->destroyAtFirstCallback = fromItsCallback;
        engine::Runtime::Frame(0.1f); // Start makes the sequence
        const SequenceHandle pop = badge->pop;
        engine::Runtime::Frame(0.1f); // its first step: the first callback
        ASSERT_TRUE(pop.IsActive());
        if (!fromItsCallback) engine::GameObject::Destroy(object);
        engine::Runtime::Frame(0.1f); // the badge goes at the end of this frame
        for (int i = 0; i < 20; ++i)  // any call on the freed badge would show under the sanitizer
            engine::Runtime::Frame(0.1f);
        EXPECT_FALSE(pop.IsActive()) << "from its callback " << fromItsCallback;
        EXPECT_EQ(log, (std::vector<std::string>{"first"})) << "from its callback " << fromItsCallback;
    }
}

TEST_F(TweenOwnerTest, AnOwnerGoneInTheMiddleOfAStepStopsTheRestOfThatStep)
{
    auto owner = std::make_unique<tween_test::AlphaDouble>();
    SequenceHandle sequence = engine::CreateSequence()
                                  .SetOwner(owner.get())
                                  .AppendCallback(engine::Action<>(
                                      [&]
                                      {
                                          events.Record("first");
                                          owner.reset();
                                      }))
                                  .AppendCallback(Record("second"))
                                  .OnUpdate(Record("update"))
                                  .OnComplete(Record("complete"));
    Step();
    EXPECT_FALSE(sequence.IsActive()) << "killed at once";
    Step(3);
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"first"}));
}

TEST_F(TweenOwnerTest, AnOwnerIsNotATarget)
{
    tween_test::AlphaDouble owner;
    float x = 0.0f;
    engine::TweenHandle tween =
        engine::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetOwner(&owner);
    EXPECT_EQ(tween.Get()->Owner(), &owner);
    EXPECT_EQ(engine::TweenManager::KillTweensOf(&owner), 0);
    Step();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_GT(x, 0.0f);
}

// A panel hidden for its next open is asleep: the tweens on its objects (by target or by owner,
// sequences too) that loop forever are not stepped, call nothing back and keep their time; once
// it wakes they go on from where they stood. A tween with an end runs to it (its completion may
// carry a consequence, a turn's reward shown), and a tween outside runs throughout.
TEST_F(TweenOwnerTest, EndlessTweensOfAnAsleepSubtreeWaitUntilItWakes)
{
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::GameObject* coin = engine::GameObject::Create("Coin", panel);
    auto* badge = engine::GameObject::Create("Badge", coin)->AddComponent<Glow>();
    engine::GameObject* outside = engine::GameObject::Create("Outside");
    float targeted = 0.0f;
    float owned = 0.0f;
    float ending = 0.0f;
    float free = 0.0f;
    const auto linear = [](float& value)
    {
        return engine::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(engine::Ease::Linear);
    };
    engine::TweenHandle byTarget =
        linear(targeted).SetLoops(-1).SetTarget(coin->GetTransform()).OnUpdate(Record("target"));
    engine::SequenceHandle byOwner =
        engine::CreateSequence().SetOwner(badge).Append(linear(owned)).SetLoops(-1).OnUpdate(Record("owner"));
    engine::TweenHandle withAnEnd =
        linear(ending).SetTarget(coin->GetTransform()).OnComplete(Record("ended"));
    engine::TweenHandle elsewhere = linear(free).SetTarget(outside).OnUpdate(Record("outside"));
    Step(2);
    ASSERT_FLOAT_EQ(targeted, 0.2f);
    ASSERT_FLOAT_EQ(owned, 0.2f);

    panel->SetAsleep(true);
    events.Clear();
    Step(10);
    EXPECT_FLOAT_EQ(targeted, 0.2f);
    EXPECT_FLOAT_EQ(owned, 0.2f);
    EXPECT_EQ(events.Count("target"), 0u);
    EXPECT_EQ(events.Count("owner"), 0u);
    EXPECT_TRUE(byTarget.IsActive());
    EXPECT_TRUE(byOwner.IsActive());
    EXPECT_FLOAT_EQ(ending, 1.0f);
    EXPECT_EQ(events.Count("ended"), 1u);
    EXPECT_FALSE(withAnEnd.IsActive());
    EXPECT_EQ(events.Count("outside"), 8u);
    EXPECT_FLOAT_EQ(free, 1.0f);
    EXPECT_FALSE(elsewhere.IsActive());

    panel->SetAsleep(false);
    Step(3);
    EXPECT_FLOAT_EQ(targeted, 0.5f);
    EXPECT_FLOAT_EQ(owned, 0.5f);
    EXPECT_EQ(events.Count("target"), 3u);
}
