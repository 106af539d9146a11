/*
 * Decides whether a record's daily reset is due by comparing its stamp with today's local date.
 */
#include "player/DayReset.h"

#include "engine/core/CivilDays.h"
#include "engine/core/Clock.h"

namespace DayReset
{

std::int32_t Today()
{
    return engine::CivilDays::DateNumber(engine::Clock::Local());
}

bool TakeNewDay(std::int32_t& lastResetDate, bool fallbackPassDay)
{
    const std::int32_t today = Today();
    if (lastResetDate == 0)
    {
        lastResetDate = today;
        return fallbackPassDay;
    }
    // Dates as yyyymmdd order like plain numbers: 20240201 is above 20240131.
    if (today <= lastResetDate) return false;
    lastResetDate = today;
    return true;
}

} // namespace DayReset
