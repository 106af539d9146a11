#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app
{

// What the command line asks of the program.
struct AppOptions
{
    // Frames a screenshot waits for when --frames is not given (a second at 60 frames a second).
    static constexpr int DefaultScreenshotFrames = 60;

    bool help = false;
    bool headless = false;
    // The window's frames each last 1/60 s of game time and "now" moves with them, as headless:
    // frame N is the same moment of the game on any machine (screenshots, tests).
    bool fixedStep = false;
    // The developer's drawing aids in the window: names over items without a picture, skeleton
    // bones and boxes for parts without a picture (engine::DebugDraw).
    bool debugDraw = false;
    std::filesystem::path contentDir;
    // --data DIR is read by engine::DataFolder itself; kept here only to check it.
    std::optional<std::filesystem::path> dataDir;
    // Frames to run before quitting; none runs until the game or the user quits.
    std::optional<int> frames;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::uint32_t> seed;

    // Reads argv. False with `error` set for an unknown option, a missing or bad value, or a
    // combination that cannot work (a screenshot without a window).
    static bool Parse(int argc, char** argv, AppOptions& options, std::string& error);
    static std::string Usage(const char* program);
    // The content root when --content is not given: the build's GAME_CONTENT_DIR, else ./content.
    static std::filesystem::path DefaultContentDir();
};

} // namespace app
