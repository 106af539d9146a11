/*
 * Switches its own object off at start, and can log a number in the game's two text formats.
 */
#include "ui/widgets/small/ClosePlaying.h"

#include "core/helpers/GameMathFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <charconv>
#include <string>

void ClosePlaying::Start()
{
    // There is no edit mode here: the game is always running.
    GetGameObject()->SetActive(false);
}

void ClosePlaying::Test(double d)
{
    char number[32];
    // to_chars writes the shortest digits that read back as the same double, and no terminating
    // zero, so the string below is built up to written.ptr.
    const auto written = std::to_chars(number, number + sizeof(number), d);
    std::string line = "{0}:  GetDoubleString:";
    line.replace(line.find("{0}"), 3, std::string(number, written.ptr));
    engine::Log::Error(line + GameMath::GetDoubleString(d, true) +
                       "  GetFlooredDoubleString:" + GameMath::GetFlooredDoubleString(d));
}
