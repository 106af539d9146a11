#include "player/DayReset.h"

#include "engine/core/Clock.h"

namespace DayReset
{

std::int32_t Today()
{
    const engine::LocalTime now = engine::Clock::Local();
    return now.year * 10000 + now.month * 100 + now.day;
}

bool TakeNewDay(std::int32_t& lastResetDate, bool fallbackPassDay)
{
    const std::int32_t today = Today();
    if (lastResetDate == 0)
    {
        lastResetDate = today;
        return fallbackPassDay;
    }
    if (today <= lastResetDate) return false;
    lastResetDate = today;
    return true;
}

} // namespace DayReset
