/*
 * Accepts new screen sizes and tells version readers about real changes.
 */
#include "engine/core/Screen.h"

#include "engine/core/Log.h"
#include "engine/core/SceneVersion.h"

#include <string>

namespace engine
{

void Screen::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        Log::Error("Screen::SetSize: " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not a screen size");
        return;
    }
    // An unchanged size stops here, so publishing it repeatedly does not invalidate work kept
    // against the global number.
    if (s_Width == width && s_Height == height) return;
    s_Width = width;
    s_Height = height;
    SceneVersion::MarkGlobalChanged();
}

} // namespace engine
