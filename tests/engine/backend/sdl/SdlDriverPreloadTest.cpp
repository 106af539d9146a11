/*
 * Checks separately how a list of GL libraries is chosen from environment variables, how the
 * driver folder is worked out from two strings, and how the listed libraries are loaded. The first
 * two run on made-up values and need no display. The last opens real libraries, so it is skipped
 * where Mesa's GLX library cannot be opened.
 */
#include "engine/backend/sdl/SdlDriverPreload.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace
{

using engine::SdlDriverPreload;

SdlDriverPreload::Environment With(std::map<std::string, std::string> values)
{
    // The map moves into the closure, which owns the strings, so a returned pointer is good only
    // while that closure lives. A name that is not in the map gives null, while one set to ""
    // gives an empty string.
    return [values = std::move(values)](const char* name) -> const char*
    {
        const auto found = values.find(name);
        return found == values.end() ? nullptr : found->second.c_str();
    };
}

TEST(SdlDriverPreloadTest, PlansTheGlLibrariesOnlyForAWindowThatDrawsWithTheSystemGl)
{
    const std::vector<std::string> usual = {"libGL.so.1", SdlDriverPreload::GlxLibrary};
    struct Case
    {
        std::map<std::string, std::string> environment;
        std::vector<std::string> plan;
    };
    // Empty values differ by variable: an empty SDL_VIDEODRIVER counts as unset and keeps the
    // usual plan, but an empty DISPLAY counts as no display and plans nothing.
    const std::vector<Case> cases = {
        {{{"DISPLAY", ":5"}}, usual},
        {{{"DISPLAY", ":5"}, {"SDL_VIDEODRIVER", "x11"}}, usual},
        {{{"DISPLAY", ":5"}, {"SDL_VIDEODRIVER", ""}}, usual},
        {{{"DISPLAY", ":5"}, {"SDL_RENDER_DRIVER", "opengl"}}, usual},
        {{{"DISPLAY", ":5"}, {"SDL_VIDEO_GL_DRIVER", "libOther.so"}},
         {"libOther.so", SdlDriverPreload::GlxLibrary}},
        // No X display, another video driver or another renderer: SDL loads no system GL.
        {{}, {}},
        {{{"DISPLAY", ""}}, {}},
        {{{"DISPLAY", ":5"}, {"SDL_VIDEODRIVER", "dummy"}}, {}},
        {{{"DISPLAY", ":5"}, {"SDL_VIDEODRIVER", "wayland"}}, {}},
        {{{"DISPLAY", ":5"}, {"SDL_RENDER_DRIVER", "software"}}, {}},
        {{{"DISPLAY", ":5"}, {"SDL_RENDER_DRIVER", "opengles2"}}, {}},
    };
    for (const Case& c : cases)
    {
        std::string shown;
        for (const auto& [name, value] : c.environment)
            shown += name + "=" + value + " ";
        EXPECT_EQ(SdlDriverPreload::Plan(With(c.environment)), c.plan) << shown;
    }
}

TEST(SdlDriverPreloadTest, FindsTheDriverFolderAsMesaDoes)
{
    EXPECT_EQ(SdlDriverPreload::DriverFolder("", "/usr/lib/x86_64-linux-gnu"),
              "/usr/lib/x86_64-linux-gnu/dri");
    EXPECT_EQ(SdlDriverPreload::DriverFolder("/opt/mesa/dri", "/usr/lib"), "/opt/mesa/dri");
    // Only the first folder of a colon-separated list is used.
    EXPECT_EQ(SdlDriverPreload::DriverFolder("/first:/second", "/usr/lib"), "/first");
    // With nothing to build on, the result is empty, not a bare "/dri".
    EXPECT_EQ(SdlDriverPreload::DriverFolder("", ""), "");
}

TEST(SdlDriverPreloadTest, MissingLibrariesAreSkipped)
{
    EXPECT_TRUE(SdlDriverPreload::LoadAll({"libNoSuchLibrary.so.9"}, "").empty());
}

// Loads on two threads at once while this one opens the same libraries: each ends with them
// loaded, the one copy the process has.
TEST(SdlDriverPreloadTest, LoadsOnThreadsAtOnceAsTheMainThreadOpensThem)
{
    const std::vector<std::string> plan = {"libGL.so.1", SdlDriverPreload::GlxLibrary};
    void* probe = dlopen(SdlDriverPreload::GlxLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (probe == nullptr) GTEST_SKIP() << "Mesa's GLX library is not installed";
    // The probe gives its handle back, so it is not what keeps the library loaded for the checks
    // below.
    dlclose(probe);

    // The async policy forces a real thread. The default one may put the work off until get(), and
    // then the loads would not overlap.
    auto first = std::async(std::launch::async, [&] { return SdlDriverPreload::LoadAll(plan, ""); });
    auto second = std::async(std::launch::async, [&] { return SdlDriverPreload::LoadAll(plan, ""); });
    void* gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    const std::vector<std::string> a = first.get();
    const std::vector<std::string> b = second.get();
    EXPECT_EQ(a, b);
    ASSERT_GE(a.size(), 2u);
    EXPECT_EQ(a[1], SdlDriverPreload::GlxLibrary);
    for (const std::string& file : a)
    {
        // RTLD_NOLOAD loads nothing and gives a handle only for a library already in the process.
        // That handle counts as a reference, hence the dlclose.
        void* loaded = dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        EXPECT_NE(loaded, nullptr) << file << " is not loaded";
        if (loaded != nullptr) dlclose(loaded);
    }
    // The third entry is optional; when there is one, it must name the driver file.
    if (a.size() > 2)
    {
        EXPECT_NE(a[2].find(SdlDriverPreload::DriverFile), std::string::npos) << a[2];
    }
    if (gl != nullptr) dlclose(gl);
}

} // namespace
