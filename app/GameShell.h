#pragma once

#include "AppOptions.h"

#include "engine/content/ContentHandle.h"
#include "engine/content/TemplateAsset.h"

#include <functional>
#include <string_view>
#include <vector>

namespace app
{

// Builds the first scene once the engine is up (content known, backend open); the game's entry
// plugs in here.
using FirstScene = std::function<void()>;
// The templates the first scene is built from, by address.
using StartTemplates = std::vector<std::string_view>;

// The program around the game: random seed, data folder and stored settings, content, the
// backend (window with audio, or headless), the frame loop until the frames are run or a quit
// is asked (window closed, SIGINT / SIGTERM, engine::Application::Quit), the screenshot, and an
// orderly end (quit handlers, settings flushed, objects destroyed). Returns the exit code: not 0
// when the program could not start or a save at exit did not reach the stored settings.
class GameShell
{
public:
    // The title of the message box a window start shows when the game cannot start.
    static constexpr const char* StartFailureTitle = "Idle Battle cannot start";

    // `templates` are loaded with the content while the window opens, so building the first
    // scene finds them parsed.
    static int Run(int argc, char** argv, const AppOptions& options, const FirstScene& firstScene,
                   const StartTemplates& templates = {});

    // Starts parsing each template on a thread of its own (ContentSystem::LoadAhead), so the
    // loads that build the first scene take them parsed; the handles of the known ones, which
    // keep them until released.
    static std::vector<engine::ContentHandle<engine::TemplateAsset>> WarmUp(const StartTemplates& templates);
};

} // namespace app
