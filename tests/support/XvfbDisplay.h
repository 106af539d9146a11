#pragma once

#include <string>
#include <sys/types.h>

namespace testing_support
{

// A virtual X display for tests that open real windows: an Xvfb server started as a child of
// the test process (1280 x 1024 x 24), which picks a free display number itself. Shared by
// every test of the process and stopped when it exits (or when the test process dies).
// Starting it points DISPLAY at it and sets SDL_VIDEODRIVER=x11 and SDL_AUDIODRIVER=dummy.
class XvfbDisplay
{
public:
    // True when an Xvfb program can be found on PATH; tests skip without one.
    static bool Installed();
    // The running display, started on first use; nullptr when it did not start (the reason
    // is printed to standard error).
    static XvfbDisplay* Shared();

    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":<number>".
    const std::string& Name() const { return m_Name; }

private:
    XvfbDisplay() = default;
    bool Start();

    pid_t m_Pid = -1;
    std::string m_Name;
};

} // namespace testing_support
