#pragma once

namespace engine
{

// The developer's drawing aids: names written over items without a picture, skeleton bones and
// stand-in boxes for skeleton parts that have no picture. Off unless the program is started
// with --debug-draw, so a player's window never shows them.
class DebugDraw
{
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);
};

} // namespace engine
