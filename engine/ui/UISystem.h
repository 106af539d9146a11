#pragma once

#include <cstdint>

namespace engine
{

class DrawList;

// The UI's place in the frame loop, in the runtime's slots: at the start of each frame (input)
// the current event system handles the pointer samples queued since the last one; late in the
// frame (UI) the root canvases are scaled and placed on the screen, the layout runs, and the
// frame's draw list is rebuilt.
class UISystem
{
public:
    // The current event system handles its queued pointer samples.
    static void ProcessInput();

    // Canvas scalers, then the placement of root canvases on the screen.
    static void PrepareCanvases();
    // PrepareCanvases, then the layout of every active group and size fitter (when a tree
    // holding one changed: LayoutPass::Update).
    static void UpdateLayout();
    // The ordered draw items of the UI (from the frame's walk, walked again only when a tree it
    // covers changed: UIWalker::Current), then of the runtime's draw slots (the world render
    // pass), then of every contributor (DrawList::Contributors).
    static void BuildDrawList(DrawList& list);
    // UpdateLayout, then BuildDrawList into DrawList::Current(): at once while a presenter
    // draws the list (DrawList::HasPresenter), else on the list's first read.
    static void Update();
    static std::uint64_t PassCount();
    // An empty current draw list, no contributors, no passes counted (tests).
    static void Reset();
};

} // namespace engine
