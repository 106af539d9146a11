#pragma once

#include <cstdint>

namespace engine
{

class DrawList;

// The UI's place in the frame loop. At the start of each frame the current event system
// handles the pointer samples queued since the last one; at the end of each frame (a late
// service) the root canvases are scaled and placed on the screen, the layout runs, and the
// frame's draw list is rebuilt. It hooks itself in when a canvas or an event system is made,
// and again after a runtime reset.
class UISystem
{
public:
    static void EnsureInstalled();
    static bool IsInstalled();

    // Canvas scalers, then the placement of root canvases on the screen.
    static void PrepareCanvases();
    // PrepareCanvases, then the layout of every active group and size fitter.
    static void UpdateLayout();
    // The ordered draw items of the UI and of every contributor (DrawList::Contributors).
    static void BuildDrawList(DrawList& list);
    // UpdateLayout, then BuildDrawList into DrawList::Current().
    static void Update();
    static std::uint64_t PassCount();
};

} // namespace engine
