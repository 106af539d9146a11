#pragma once

#include "engine/graphics/DebugDraw.h"

namespace testing_support
{

// Turns the developer's drawing aids on or off for a test's life and puts them back after.
class DebugDrawScope
{
public:
    explicit DebugDrawScope(bool enabled = true) : m_Before(engine::DebugDraw::Enabled())
    {
        engine::DebugDraw::SetEnabled(enabled);
    }
    ~DebugDrawScope() { engine::DebugDraw::SetEnabled(m_Before); }
    DebugDrawScope(const DebugDrawScope&) = delete;
    DebugDrawScope& operator=(const DebugDrawScope&) = delete;

private:
    bool m_Before;
};

} // namespace testing_support
