#pragma once

#include <string>

namespace app_test
{

// Acts on the program's window as the window system would, on the display of $DISPLAY:
// asks it to close (the close button) or hides it (minimised). libX11 is opened at run
// time, as SDL does, so the tests need no X11 link. False, with the reason, when it cannot.
class XWindowControl
{
public:
    static bool Close(const std::string& windowTitle, std::string& error);
    static bool Hide(const std::string& windowTitle, std::string& error);
};

} // namespace app_test
