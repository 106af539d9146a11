#pragma once

// The two verdicts on a table of screens that check their required services once where they
// take their view: opened without some of them, a screen logs one error naming exactly what is
// missing, puts no handler on anything, closes again and answers no press; opened with all of
// them it shows, follows its services, and Dispose takes every handler back.

#include "player/ServiceChecks.h"
#include "support/LogCapture.h"
#include "support/SignalTestPeer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIViewBase.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace testing_support
{

// A screen opened by the test; the test owns it.
struct OpenedScreen
{
    UIBasePanel* panel = nullptr;
    UIViewBase* view = nullptr;
};

// One screen: its name in the log, the services it requires (by the name it logs), and the
// handlers it puts on those services while shown. alsoInert: what else a screen that did not
// start must leave alone (its taps, its own reports), checked after its buttons were pressed.
struct PanelServiceCase
{
    std::string name;
    std::vector<std::string> services;
    std::function<player_test::HandlerCounts()> handlers;
    std::function<void(const OpenedScreen&)> alsoInert;
};

// Hooks into the fixture: open a case's screen without the named services (and run past its
// open), let some frames pass, and dispose of an opened screen for good.
struct PanelServiceHooks
{
    std::function<OpenedScreen(const PanelServiceCase&, const std::vector<std::string>& missing)> openWithout;
    std::function<void()> settle;
    std::function<void(const OpenedScreen&)> dispose;
};

inline bool ScreenVisible(const UIViewBase& view)
{
    return view.Canvas != nullptr && view.Canvas->Enabled();
}

// Every button of the view pressed, as a tap would.
inline void PressEveryButton(const UIViewBase& view)
{
    for (UIButton* button : view.GetGameObject()->GetComponentsInChildren<UIButton>(true))
        engine::SignalTestPeer::Raise(button->OnClickNotify, button);
}

// Opened without one of its services (each alone, then all of them), a screen says so in one
// error naming what is missing and nothing it has, puts no handler anywhere, closes again, and
// its buttons do nothing.
inline void ExpectMissingServicesStopEveryScreen(const std::vector<PanelServiceCase>& cases,
                                                 const PanelServiceHooks& hooks)
{
    for (const PanelServiceCase& screen : cases)
    {
        std::vector<std::vector<std::string>> misses;
        for (const std::string& name : screen.services)
            misses.push_back({name});
        if (screen.services.size() > 1) misses.push_back(screen.services);
        for (const std::vector<std::string>& missing : misses)
        {
            SCOPED_TRACE(screen.name + " without " + missing.front() +
                         (missing.size() > 1 ? " and the rest" : ""));
            const player_test::HandlerCounts handlers = screen.handlers();
            std::vector<std::string> errors;
            OpenedScreen made;
            {
                LogCapture log;
                made = hooks.openWithout(screen, missing);
                for (const std::string& line : log.Errors())
                    if (line.find(screen.name + ":") != std::string::npos) errors.push_back(line);
            }
            ASSERT_NE(made.view, nullptr);
            EXPECT_EQ(errors.size(), 1u);
            if (errors.size() == 1)
                for (const std::string& name : screen.services)
                {
                    const bool isMissing = std::find(missing.begin(), missing.end(), name) != missing.end();
                    EXPECT_EQ(errors[0].find(name) != std::string::npos, isMissing)
                        << errors[0] << " / " << name;
                }
            EXPECT_TRUE(handlers.Moved(0));
            EXPECT_FALSE(ScreenVisible(*made.view)) << "the screen stays open";
            LogCapture presses;
            PressEveryButton(*made.view);
            if (screen.alsoInert) screen.alsoInert(made);
            hooks.settle();
            EXPECT_EQ(presses.ErrorCount(), 0u);
            EXPECT_FALSE(ScreenVisible(*made.view));
            EXPECT_TRUE(handlers.Moved(0));
        }
    }
}

// Opened with everything, a screen shows and follows its services; Dispose takes back every
// handler it put on them.
inline void ExpectEveryScreenStartsAndDisposeLeavesNoHandler(const std::vector<PanelServiceCase>& cases,
                                                             const PanelServiceHooks& hooks)
{
    for (const PanelServiceCase& screen : cases)
    {
        SCOPED_TRACE(screen.name);
        const player_test::HandlerCounts handlers = screen.handlers();
        std::vector<std::string> errors;
        OpenedScreen made;
        {
            LogCapture log;
            made = hooks.openWithout(screen, {});
            for (const std::string& line : log.Errors())
                if (line.find(screen.name) != std::string::npos) errors.push_back(line);
        }
        ASSERT_NE(made.view, nullptr);
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_TRUE(ScreenVisible(*made.view));
        EXPECT_TRUE(handlers.Grown());
        hooks.dispose(made);
        EXPECT_TRUE(handlers.Moved(0));
    }
}

} // namespace testing_support
