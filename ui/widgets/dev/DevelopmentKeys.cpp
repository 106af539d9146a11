/*
 * Keeps the frame number of the latest press for each key; a query compares it with the current
 * frame, so nothing has to be reset.
 */
#include "ui/widgets/dev/DevelopmentKeys.h"

#if GAME_DEVELOPMENT

#include "engine/core/Time.h"

#include <cctype>

namespace
{
// The cast matters because toupper is undefined for negative char values.
char Normal(char key)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
}
} // namespace

void DevelopmentKeys::KeyDown(char key)
{
    s_Presses[Normal(key)] = engine::Time::FrameCount();
}

bool DevelopmentKeys::GetKeyDown(char key)
{
    const auto found = s_Presses.find(Normal(key));
    // A press reported at frame 41 counts during frame 42 only.
    return found != s_Presses.end() && found->second == engine::Time::FrameCount() - 1;
}

#endif
