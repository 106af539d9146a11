#include "TweenFixture.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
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
