/*
 * Test01 polls three development keys each frame, and Test02 starts a row of tweens whose log
 * lines show when each one ended.
 */
#include "ui/widgets/dev/TestComponents.h"

#if GAME_DEVELOPMENT

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/widgets/dev/DevelopmentKeys.h"

#include <memory>

void Test01::Update()
{
    // The keys are tested one by one, without else, so several pressed together are all handled in
    // the same frame.
    if (DevelopmentKeys::GetKeyDown('Q'))
    {
        const std::string written = data.dump();
        (void)written;
        engine::Log::Info("Test01: Q");
    }
    if (DevelopmentKeys::GetKeyDown('W'))
    {
        // The indent of 4 gives the multi-line form; dump without an argument gives a single line.
        const std::string written = data.dump(4);
        (void)written;
        engine::Log::Info("Test01: W");
    }
    if (DevelopmentKeys::GetKeyDown('E')) engine::Log::Info("Test01: E");
}

void Test02::Start()
{
    engine::SequenceHandle sequence = engine::CreateSequence();
    sequence.Pause();
    for (int i = 0; i < 10; ++i)
    {
        // Both lambdas share the float, which keeps it alive after Start has returned.
        auto value = std::make_shared<float>(0.0f);
        // The duration is i times 0.2 seconds, from 0 for the first tween to 1.8 for the last.
        engine::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                   static_cast<float>(i) * 0.2f)
            .OnComplete(
                [i]
                {
                    engine::Log::Info("Dig " + std::to_string(i) + " " +
                                      std::to_string(engine::Time::RealtimeSinceStartup()));
                });
    }
}

#endif
