#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine
{

class Component;

// Runs the routines of every component: starts them (at once, to the first wait), resumes them
// once per frame after Update when what they wait for is there, and stops them with their host.
// Used through Component; the frame loop calls ResumeAll.
class RoutineScheduler
{
public:
    static RoutineHandle Start(Component* host, Routine routine);
    static void Stop(Component* host, const RoutineHandle& handle);
    static void StopAll(Component* host);
    static void ResumeAll();
    // Stops every routine (tests, reset).
    static void Clear();
    static std::size_t Count();

private:
    static void Resume(const std::shared_ptr<detail::RoutineState>& state);
    static bool Ready(detail::RoutineState& state, std::int64_t frame);
    static void Finish(detail::RoutineState& state);
};

} // namespace engine
