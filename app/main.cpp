#include "AppOptions.h"
#include "GameShell.h"
#include "FirstScene.h"
#include "StopSignals.h"

#include <cstdio>
#include <malloc.h>
#include <string>

int main(int argc, char** argv)
{
    // A few heaps, not one per thread: the start runs the game, the window's opening, the GL
    // driver's loading and the template parsing at once, and on one heap they wait on each
    // other's allocations (a fifth of the start-up); a heap for each of the renderer's many
    // threads would keep what they free out of the others' reach (a megabyte and more).
    mallopt(M_ARENA_MAX, 4);
    // From the first moment: SIGINT / SIGTERM only ask the run to end, so nothing dies half-saved.
    app::StopSignals::Install();
    app::AppOptions options;
    std::string error;
    if (!app::AppOptions::Parse(argc, argv, options, error))
    {
        std::fprintf(stderr, "idlegame: %s\n%s", error.c_str(), app::AppOptions::Usage(argv[0]).c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(app::AppOptions::Usage(argv[0]).c_str(), stdout);
        return 0;
    }
    // The loading view and the hub are parsed while the window opens.
    return app::GameShell::Run(argc, argv, options, [&options] { FirstScene::Load(options.seed); },
                               {FirstScene::LoadingObject, FirstScene::HubTemplate});
}
