#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The second family of duration texts ("1:02:05", "1:05", "7"), on a builder.
namespace GameMath
{

// An instant as the game's time helpers hand it around (UTC milliseconds).
using DateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

// Through the shared builder of StringExtension.
std::string GetTimeString(std::int32_t t);
// Floored to whole seconds first.
std::string GetTimeString(float t);
std::string GetTimeString(double t);

// Empties the builder, writes the text (a negative duration as 0) and returns the builder.
std::string& GetTimeString(std::int32_t t, std::string& stringBuilder);
std::string& GetTimeString(float t, std::string& stringBuilder);
std::string& GetTimeString(double t, std::string& stringBuilder);

// Now, from the engine's clock.
DateTime GetNow();
// time0 - time1.
std::chrono::milliseconds DeltaTime(DateTime time0, DateTime time1);
// time0 - time1 in seconds, fractions included.
double DeltaTimeInSecs(DateTime time0, DateTime time1);

} // namespace GameMath
