#pragma once

#include <cstdint>

// The daily reset every record uses. A record keeps the local date it last reset for and asks
// TakeNewDay at load and on EventManager::OnLinePassDayEvent.
namespace DayReset
{

// The local date of engine::Clock's now as yyyymmdd.
std::int32_t Today();
// True, stamping lastResetDate = Today(), when today is a later local date than lastResetDate.
// A clock set back resets nothing and keeps the stamp. lastResetDate 0 (a record from before the
// stamp was kept) answers fallbackPassDay and stamps today.
bool TakeNewDay(std::int32_t& lastResetDate, bool fallbackPassDay);

} // namespace DayReset
