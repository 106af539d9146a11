#pragma once

namespace engine
{

// Moves an installed VirtualClockSource on by each frame's time, so game time and "now" move
// together: whole milliseconds to the clock, the fraction carried (60 frames of 1/60 s are one
// second). Under any other clock source it does nothing.
class FrameClock
{
public:
    void Advance(float frameTime);

private:
    double m_Remainder = 0.0;
};

} // namespace engine
