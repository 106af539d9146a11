#pragma once

// What a player meets on one shown screen, checked part by part: every part that takes taps lies
// on the screen and a tap at its centre reaches it (nothing drawn over it takes the raycast), no
// text runs out of its box or off the screen, no shown text is empty, no picture is missing its
// sprite unless the template says it is a flat colour. Parts scrolled out of a mask's view, and
// parts wholly under an opaque picture of a canvas drawn above theirs (an open page over the
// battle HUD), and parts scaled to nothing, are not on show and are left out.

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
}

namespace testing_support
{

class ScreenAudit
{
public:
    // Checks the shown parts under root (a screen's view, or the hub), at the current screen
    // size, through the current event system. Faults read "screen: path: what".
    void Check(std::string_view screen, const engine::GameObject& root);

    const std::vector<std::string>& Faults() const { return m_Faults; }
    // Parts checked so far, by kind: for a test to see the audit looked at something.
    int TapTargets() const { return m_TapTargets; }
    int Texts() const { return m_Texts; }
    int Images() const { return m_Images; }

private:
    void Walk(std::string_view screen, const engine::GameObject& part, const std::string& path);
    void Fault(std::string_view screen, const std::string& path, const std::string& what);

    std::vector<std::string> m_Faults;
    int m_TapTargets = 0;
    int m_Texts = 0;
    int m_Images = 0;
};

} // namespace testing_support
