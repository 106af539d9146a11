/*
 * Turns the program's arguments into a filled-in set of options, or into one error text. Parse
 * walks the arguments once, left to right: bare flags are compared directly, and options with a
 * value go through TakeValue, which may step the loop index past a separate value. Rules that join
 * several options are checked after the walk, so the order of the arguments does not matter to
 * them. A repeated option keeps its last value.
 */
#include "AppOptions.h"

#include <charconv>
#include <string_view>

namespace app
{
namespace
{

// "--name VALUE" or "--name=VALUE"; advances i past a separate value.
bool TakeValue(std::string_view arg, std::string_view name, int argc, char** argv, int& i, std::string& value,
               bool& matched, std::string& error)
{
    // The result says only whether reading may go on: true with matched false means the argument
    // is something else, so the caller tries the next name.
    matched = false;
    if (arg == name)
    {
        matched = true;
        // A following "--" word counts as the next option, so "--data --headless" is refused
        // instead of naming a folder "--headless". A single dash passes: "--frames -5" reaches the
        // number check as "-5".
        if (i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '\0' ||
            std::string_view(argv[i + 1]).starts_with("--"))
        {
            error = std::string(name) + " needs a value";
            return false;
        }
        value = argv[++i];
        return true;
    }
    // The size is compared first so that arg[name.size()] exists. For "--frames=30" the '=' sits
    // at index 8 and the value starts at 9, while "--framesx" is no match.
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=')
    {
        matched = true;
        value = std::string(arg.substr(name.size() + 1));
        if (value.empty())
        {
            error = std::string(name) + " needs a value";
            return false;
        }
        return true;
    }
    return true;
}

// The whole text has to be the number: "60x" stops at the x and fails, as do an empty text, a
// leading space or plus, and a value too large for T. An unsigned T also refuses "-1".
template <class T> bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, out);
    return failure == std::errc() && stop == end;
}

} // namespace

std::filesystem::path AppOptions::DefaultContentDir()
{
#ifdef GAME_CONTENT_DIR
    return GAME_CONTENT_DIR;
#else
    return "content";
#endif
}

std::string AppOptions::Usage(const char* program)
{
    return std::string("usage: ") + (program ? program : "idlegame") +
           " [options]\n"
           "  --headless         run without a window (fixed 1/60 s frames)\n"
           "  --fixed-step       in the window too, each frame is 1/60 s of game time, run back to back\n"
           "  --debug-draw       draw names over pictureless items, skeleton bones and stand-in parts\n"
           "  --data DIR         keep the player's records in DIR\n"
           "  --content DIR      read the game's content from DIR (default: " +
           DefaultContentDir().string() +
           ")\n"
           "  --frames N         quit after N frames\n"
           "  --screenshot FILE  write the window to a PNG after the frames (60 unless --frames)\n"
           "  --seed N           seed the random source with N\n"
           "  --help             show this text\n";
}

bool AppOptions::Parse(int argc, char** argv, AppOptions& options, std::string& error)
{
    // A reused object starts from the defaults again; when Parse fails, it may hold the options
    // read so far.
    options = AppOptions{};
    options.contentDir = DefaultContentDir();
    for (int i = 1; i < argc && argv != nullptr; ++i)
    {
        if (argv[i] == nullptr) continue;
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
        {
            options.help = true;
            continue;
        }
        if (arg == "--headless")
        {
            options.headless = true;
            continue;
        }
        if (arg == "--fixed-step")
        {
            options.fixedStep = true;
            continue;
        }
        if (arg == "--debug-draw")
        {
            options.debugDraw = true;
            continue;
        }
        std::string value;
        bool matched = false;
        if (!TakeValue(arg, "--data", argc, argv, i, value, matched, error)) return false;
        if (matched)
        {
            options.dataDir = value;
            continue;
        }
        if (!TakeValue(arg, "--content", argc, argv, i, value, matched, error)) return false;
        if (matched)
        {
            options.contentDir = value;
            continue;
        }
        if (!TakeValue(arg, "--frames", argc, argv, i, value, matched, error)) return false;
        if (matched)
        {
            int frames = 0;
            if (!ParseNumber(value, frames) || frames < 0)
            {
                error = "--frames needs a whole number of frames (0 or more), not \"" + value + "\"";
                return false;
            }
            options.frames = frames;
            continue;
        }
        if (!TakeValue(arg, "--screenshot", argc, argv, i, value, matched, error)) return false;
        if (matched)
        {
            options.screenshot = value;
            continue;
        }
        if (!TakeValue(arg, "--seed", argc, argv, i, value, matched, error)) return false;
        if (matched)
        {
            std::uint32_t seed = 0;
            if (!ParseNumber(value, seed))
            {
                error = "--seed needs a number from 0 to 4294967295, not \"" + value + "\"";
                return false;
            }
            options.seed = seed;
            continue;
        }
        error = "unknown option \"" + std::string(arg) + "\"";
        return false;
    }
    if (options.screenshot && options.headless)
    {
        error = "--screenshot needs the window; it cannot be used with --headless";
        return false;
    }
    // Only an absent --frames is filled in: an explicit "--frames 0" stays 0, since the test asks
    // whether the optional is set, not what it holds.
    if (options.screenshot && !options.frames) options.frames = DefaultScreenshotFrames;
    return true;
}

} // namespace app
