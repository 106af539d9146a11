/*
 * Measures screen shape as height divided by width and checks a player's id against the tester
 * list.
 */
#include "core/GameConfig.h"

#include "engine/core/Screen.h"

#include <algorithm>

namespace LumoFrameWork
{

float GameConfig::GetCurScreenRatio()
{
    const int width = engine::Screen::Width();
    // A width of 0 gives 0 instead of dividing by zero.
    return width > 0 ? static_cast<float>(engine::Screen::Height()) / static_cast<float>(width) : 0.0f;
}

float GameConfig::GetStandardScreenRatio()
{
    return StandardH / StandardW;
}

void GameConfig::InitWhiteTickets(std::string_view uid)
{
    if (std::find(whitsTickets.begin(), whitsTickets.end(), uid) != whitsTickets.end()) IsWhiteTicket = true;
}

} // namespace LumoFrameWork
