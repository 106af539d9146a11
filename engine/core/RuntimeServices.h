#pragma once

#include "engine/core/Action.h"
#include "engine/core/Connection.h"

#include <cstddef>
#include <span>

namespace engine
{

class DrawList;

// The engine's process-wide services, one slot each, in the runtime's fixed order. The order
// is the frame order of their hooks and, backwards, the order of their resets; it never
// depends on which service a run touched first. The table itself (which hook and reset each
// slot has) is in engine/services/ServiceTable.cpp, the one file that names every service,
// and is written out in Runtime.h.
enum class RuntimeService
{
    Time,
    Application,
    Settings,
    ContentLoads,
    Http,
    Input,
    Tweens,
    Physics2D,
    UI,
    WorldRender,
    Audio,
    Count
};

// The runtime's table of services. Every slot is there from the start: nothing installs itself
// on first use, and no reset takes a slot out, so nothing has to subscribe again afterwards.
class RuntimeServices
{
public:
    // Where a slot's work runs in the frame: at the start (after Time::BeginFrame, before the
    // game's frame services), late (after the game's late services), while the UI pass builds
    // the draw list (after the UI's own items, before DrawList::Contributors), or not at all
    // (state that only has a reset), or after the FixedUpdates of each fixed step.
    enum class Phase
    {
        None,
        Start,
        Late,
        Draw,
        Fixed
    };

    // One slot: its phase, its own hook for that phase (step for Start and Late, draw for Draw;
    // may be empty) and its reset (may be empty).
    struct Slot
    {
        RuntimeService service;
        const char* name;
        Phase phase;
        void (*step)();
        void (*draw)(DrawList& list);
        void (*reset)();
    };

    // Every slot, in RuntimeService order.
    static std::span<const Slot> Table();
    static const char* Name(RuntimeService service);

    // Joins a pump of one object (an HTTP client, an audio device) to a Start or Late slot: it
    // runs right after the slot's own step, in the order joined, for as long as the returned
    // connection lives. Joining an equal pump again joins nothing (an empty connection); resets
    // leave joined pumps alone.
    [[nodiscard]] static Connection Attach(RuntimeService service, const Action<>& pump);
    static bool IsAttached(RuntimeService service, const Action<>& pump);

    // The Start or Late slots with their joined pumps, in table order (Runtime::Frame), and the
    // Draw slots (the UI pass). An exception from one hook is logged with the slot's name and
    // the others still run.
    static void Run(Phase phase);
    static void RunDraw(DrawList& list);

    // Every slot's reset, last slot first (Runtime::ResetAll).
    static void ResetAll();
};

} // namespace engine
