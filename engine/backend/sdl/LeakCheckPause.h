#pragma once

namespace engine
{

// While one lives, what the current thread allocates is not reported by the leak checker of
// sanitizer builds. For the start of system libraries (SDL's video and audio, the X and GL
// drivers, D-Bus), which keep what they allocate there for the life of the process. Does
// nothing in other builds.
class LeakCheckPause
{
public:
    LeakCheckPause();
    ~LeakCheckPause();
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

} // namespace engine
