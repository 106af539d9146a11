/*
 * Works out from the environment which GL libraries SDL is going to need and opens them on a
 * background thread. The constructor runs Plan on the calling thread and hands the result to
 * LoadAll on the new one, which also looks for the DRI driver. The thread writes m_Loaded without
 * a lock, so the list may be read only after Join.
 */
#include "engine/backend/sdl/SdlDriverPreload.h"

#include "engine/backend/sdl/LeakCheckPause.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>
#include <system_error>

#include <dlfcn.h>
#include <link.h>

namespace engine
{
namespace
{

// A variable set to an empty string counts as unset.
bool Set(const char* value)
{
    return value != nullptr && *value != '\0';
}

// The folder a loaded library was found in; empty when unknown.
std::string FolderOf(void* library)
{
    char folder[4096] = {};
    if (dlinfo(library, RTLD_DI_ORIGIN, folder) != 0) return {};
    return folder;
}

std::atomic<bool>& Started()
{
    static std::atomic<bool> started{false};
    return started;
}

} // namespace

std::vector<std::string> SdlDriverPreload::Plan(const Environment& environment)
{
    const char* video = environment("SDL_VIDEODRIVER");
    if (Set(video) && std::string_view(video) != "x11") return {};
    if (!Set(environment("DISPLAY"))) return {};
    // The renderer the window asks for first is SDL's OpenGL one, unless another is named.
    const char* render = environment("SDL_RENDER_DRIVER");
    if (Set(render) && std::string_view(render) != "opengl") return {};
    const char* gl = environment("SDL_VIDEO_GL_DRIVER");
    // LoadAll recognises GlxLibrary by this exact name and takes the driver folder from it.
    return {Set(gl) ? std::string(gl) : std::string("libGL.so.1"), GlxLibrary};
}

std::string SdlDriverPreload::DriverFolder(const std::string& driversPath, const std::string& glxFolder)
{
    // "/a:/b" gives "/a"; without a colon, find returns npos and the whole string is kept.
    if (!driversPath.empty()) return driversPath.substr(0, driversPath.find(':'));
    if (glxFolder.empty()) return {};
    return (std::filesystem::path(glxFolder) / "dri").string();
}

std::vector<std::string> SdlDriverPreload::LoadAll(const std::vector<std::string>& plan,
                                                   const std::string& driversPath)
{
    // What the drivers allocate as they load is theirs for the life of the process.
    const LeakCheckPause systemLibraries;
    std::vector<std::string> loaded;
    std::string glxFolder;
    for (const std::string& file : plan)
    {
        // Kept open: SDL opens and closes them with its window, these stay for the next one.
        void* library = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
        // A library that does not open is skipped and the rest are still tried.
        if (library == nullptr) continue;
        loaded.push_back(file);
        if (file == GlxLibrary) glxFolder = FolderOf(library);
    }
    // Without the GLX library's folder the driver is not tried, even when driversPath is set.
    if (glxFolder.empty()) return loaded;
    const std::string folder = DriverFolder(driversPath, glxFolder);
    if (folder.empty()) return loaded;
    const std::string driver = (std::filesystem::path(folder) / DriverFile).string();
    std::error_code error;
    // With the error code overload a failed lookup counts as "no file"; an exception leaving the
    // thread would end the process.
    if (std::filesystem::is_regular_file(driver, error) &&
        dlopen(driver.c_str(), RTLD_LAZY | RTLD_LOCAL) != nullptr)
        loaded.push_back(driver);
    return loaded;
}

SdlDriverPreload::SdlDriverPreload()
{
    const Environment environment = [](const char* name) -> const char* { return std::getenv(name); };
    std::vector<std::string> plan = Plan(environment);
    // The empty plan is tested first, so it does not use up the process's one start. The exchange
    // lets just one of several simultaneous constructors through.
    if (plan.empty() || Started().exchange(true)) return;
    const char* paths = environment("LIBGL_DRIVERS_PATH");
    std::string driversPath = Set(paths) ? paths : "";
    // The thread owns its copies of the plan and path but writes through this, so the object has
    // to stay until the thread ends.
    m_Thread = std::thread([this, plan = std::move(plan), driversPath = std::move(driversPath)]
                           { m_Loaded = LoadAll(plan, driversPath); });
}

SdlDriverPreload::~SdlDriverPreload()
{
    // Destroying a std::thread that is still joinable would terminate the program.
    Join();
}

void SdlDriverPreload::Join()
{
    // False when no thread was started or it was already joined, so Join can be called repeatedly.
    if (m_Thread.joinable()) m_Thread.join();
}

} // namespace engine
