#pragma once

// A player's round of every screen of the booted game, for the long runs: the hub's pages and
// tabs and every button that opens a screen, tapped through the event system, each screen closed
// again by a tap on its close button. A screen this player cannot reach by tap yet (locked, or
// opened only by another screen or by the battle) is opened through the panel manager by its
// class, as the game opens it, so that every screen is built, refreshed and closed on each round.
// Needs no test framework: the benchmarks run it too.

#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIBasePanel.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class GuideMgr;
namespace engine
{
class GameObject;
}
namespace testing_support
{
class HeadlessApp;
}

namespace tour
{

// Game-seconds per headless frame on the long runs' fast-forward: the battle and the screens'
// animations still step several times per second of their own.
constexpr float FastForwardFrame = 0.25f;

class ScreenTour
{
public:
    // Sends the app's taps to the event system.
    explicit ScreenTour(testing_support::HeadlessApp& app);

    // Called with each screen the round shows (and the hub with each of its pages), once it has
    // been up for its refresh, before it is closed: the screen's name and its view's root.
    using ShownHandler = std::function<void(std::string_view screen, const engine::GameObject& root)>;
    void OnShown(ShownHandler handler) { m_OnShown = std::move(handler); }

    // One round; what went wrong is added to Faults().
    void Run();
    // Plays the game for the game-seconds, tapping through each guide step shown on the way, as a
    // player does: a step pauses the battle until its target is tapped.
    void Play(double seconds);

    // What went wrong on any round so far ("Screen: what").
    const std::vector<std::string>& Faults() const { return m_Faults; }
    // Screens opened by a tap, and by their class, on any round so far.
    const std::set<std::string>& ByTap() const { return m_ByTap; }
    const std::set<std::string>& ByClass() const { return m_ByClass; }
    // Screens opened and closed again on the last round.
    const std::set<std::string>& Visited() const { return m_Visited; }
    int Rounds() const { return m_Rounds; }
    // The tutorial steps tapped through so far, in order.
    const std::vector<int>& GuideSteps() const { return m_GuideSteps; }

    // The screen point of a UI part's centre, through the camera of its canvas.
    static bool ScreenCentre(const engine::GameObject& part, float& x, float& y);

private:
    using Param = std::shared_ptr<PanelParamBase>;

    // Opens screen T by the taps (hub paths, in order), else by class with the param; then closes
    // it by a tap on the part of its view named closeName.
    template <class T>
    void Visit(std::string_view name, std::vector<std::string> taps, Param param, std::string_view closeName);
    void VisitCore(std::string_view name, const std::vector<std::string>& taps, const Param& param,
                   std::string_view closeName, UIBasePanel* (*cached)(), void (*open)(const Param&));

    // Taps the target of each guide step shown, as a player does, until no group runs.
    void FollowGuide();
    void FollowSteps(GuideMgr& guide);
    void VisitPages();
    void VisitHeroPage();
    void VisitSideButtons();
    void VisitByClassOnly();
    // Closes by their buttons the screens the game opened by itself over the hub.
    void CloseGameScreens();
    void CheckNothingOpen();

    // A tap at the part's centre, then the frames a button needs.
    void Tap(const engine::GameObject& part);
    // Taps the hub part when it is shown; false when it is missing or hidden.
    bool TapHub(std::string_view path);
    void Fault(std::string_view name, std::string_view what);

    testing_support::HeadlessApp& m_App;
    std::vector<std::string> m_Faults;
    std::set<std::string> m_ByTap;
    std::set<std::string> m_ByClass;
    std::set<std::string> m_Visited;
    std::vector<int> m_GuideSteps;
    int m_Rounds = 0;
    ShownHandler m_OnShown;
};

} // namespace tour
