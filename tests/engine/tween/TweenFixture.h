#pragma once

#include "engine/core/Action.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "support/EventRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tween_test
{

// A fresh tween manager per test, stepped by hand at fixed frame times.
class TweenFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        engine::TweenManager::Reset();
        engine::Time::Reset();
    }
    void TearDown() override
    {
        engine::TweenManager::Reset();
        engine::Time::Reset();
    }

    static void Step(int frames = 1, float dt = 0.1f)
    {
        for (int i = 0; i < frames; ++i)
            engine::TweenManager::Update(dt, dt);
    }

    // A handler that records `name` each time it runs.
    engine::Action<> Record(const std::string& name)
    {
        return engine::Action<>([this, name] { events.Record(name); });
    }

    testing_support::EventRecorder events;
};

// Stand-ins for the UI classes the fade, colour and text shortcuts work on.
struct AlphaDouble : engine::Object
{
    float Alpha() const { return alpha; }
    void SetAlpha(float a)
    {
        alpha = a;
        ++writes;
    }
    float alpha = 1.0f;
    int writes = 0;
};

struct ColorDouble : engine::Object
{
    engine::Color Color() const { return color; }
    void SetColor(engine::Color c)
    {
        color = c;
        ++writes;
    }
    engine::Color color{1.0f, 0.5f, 0.25f, 1.0f};
    int writes = 0;
};

struct TextDouble : engine::Object
{
    const std::string& Text() const { return text; }
    void SetText(std::string t)
    {
        text = std::move(t);
        ++writes;
    }
    std::string text;
    int writes = 0;
};

} // namespace tween_test
