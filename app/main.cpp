#include "AppOptions.h"
#include "GameShell.h"
#include "FirstScene.h"
#include "StopSignals.h"

#include <cstdio>
#include <malloc.h>
#include <string>

int main(int argc, char** argv)
{
    // One heap for every thread: the start's workers (content, GL driver) and the renderer's
    // threads allocate little, and a heap of their own each would keep what they free out of
    // the main thread's reach (a megabyte and more of the program's memory for the run).
    mallopt(M_ARENA_MAX, 1);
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
