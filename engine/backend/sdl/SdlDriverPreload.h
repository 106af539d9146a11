#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine
{

// Loads the system GL driver's libraries on a thread of its own while the main thread starts
// SDL video and makes the window, so that making the window's renderer finds them loaded:
// the DRI driver with the LLVM it links is tens of milliseconds of relocation, first on the
// start-up's path. They are the libraries SDL loads a moment later for its OpenGL renderer;
// they stay loaded for the life of the process. The thread is started once a process and
// touches nothing but the dynamic loader (which takes its own lock); the environment is read
// before it starts.
class SdlDriverPreload
{
public:
    using Environment = std::function<const char*(const char*)>;

    // The libraries to load, in order, for the video and render drivers the environment picks;
    // empty when the window will not draw with the system's GL (another video or render
    // driver, no X display).
    static std::vector<std::string> Plan(const Environment& environment);
    // The folder the DRI drivers are looked up in: the first entry of `driversPath` (the value
    // of LIBGL_DRIVERS_PATH, empty when unset), or "dri" next to the GLX library (`glxFolder`)
    // as Mesa installs them.
    static std::string DriverFolder(const std::string& driversPath, const std::string& glxFolder);
    // The driver loaded from that folder. Mesa's hardware drivers are links to the same file
    // as its software one, which the dynamic loader then knows as already loaded.
    static constexpr const char* DriverFile = "swrast_dri.so";
    static constexpr const char* GlxLibrary = "libGLX_mesa.so.0";

    // Starts loading what Plan gives for the process's environment, unless a preload already
    // ran in this process.
    SdlDriverPreload();
    // Waits for the loads to end.
    ~SdlDriverPreload();
    SdlDriverPreload(const SdlDriverPreload&) = delete;
    SdlDriverPreload& operator=(const SdlDriverPreload&) = delete;

    void Join();
    // After Join: the libraries loaded (the DRI driver counted when found).
    const std::vector<std::string>& Loaded() const { return m_Loaded; }

    // Loads `plan` and then the DRI driver on the calling thread; what was loaded.
    static std::vector<std::string> LoadAll(const std::vector<std::string>& plan,
                                            const std::string& driversPath);

private:
    std::thread m_Thread;
    std::vector<std::string> m_Loaded;
};

} // namespace engine
