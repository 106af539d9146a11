/*
 * Writes durations as clock texts and works out the time between instants. The GetTimeString
 * overloads all end in the int32 form with a builder, the float and double ones flooring on the
 * way. The forms without a builder return a copy of the shared one's text, so later use of that
 * builder leaves earlier results intact.
 */
#include "core/helpers/GameMathTime.h"

#include "core/helpers/NumberText.h"
#include "core/helpers/StringExtension.h"
#include "engine/core/Clock.h"

namespace GameMath
{

std::string GetTimeString(std::int32_t t)
{
    return GetTimeString(t, StringExtension::StringBuilder());
}

std::string GetTimeString(float t)
{
    return GetTimeString(NumberText::FloorToInt32(t));
}

std::string GetTimeString(double t)
{
    return GetTimeString(NumberText::FloorToInt32(t));
}

std::string& GetTimeString(std::int32_t t, std::string& stringBuilder)
{
    stringBuilder.clear();
    if (t < 0) t = 0;
    // Only the leading unit goes unpadded, and hours have no upper limit: 3725 has 1 hour, 125 /
    // 60 = 2 minutes and 5 seconds, giving "1:02:05".
    if (t >= 3600)
    {
        NumberText::AppendInt(stringBuilder, t / 3600);
        stringBuilder += ':';
        NumberText::AppendPadded(stringBuilder, t % 3600 / 60, 2);
        stringBuilder += ':';
        NumberText::AppendPadded(stringBuilder, t % 60, 2);
    }
    else if (t >= 60)
    {
        NumberText::AppendInt(stringBuilder, t / 60);
        stringBuilder += ':';
        NumberText::AppendPadded(stringBuilder, t % 60, 2);
    }
    else
    {
        NumberText::AppendInt(stringBuilder, t);
    }
    return stringBuilder;
}

std::string& GetTimeString(float t, std::string& stringBuilder)
{
    return GetTimeString(NumberText::FloorToInt32(t), stringBuilder);
}

std::string& GetTimeString(double t, std::string& stringBuilder)
{
    return GetTimeString(NumberText::FloorToInt32(t), stringBuilder);
}

DateTime GetNow()
{
    return DateTime(std::chrono::milliseconds(engine::Clock::UtcMilliseconds()));
}

std::chrono::milliseconds DeltaTime(DateTime time0, DateTime time1)
{
    return time0 - time1;
}

double DeltaTimeInSecs(DateTime time0, DateTime time1)
{
    // Dividing as double keeps the fraction: 1500 ms gives 1.5. The result is negative when time0
    // is the earlier instant.
    return static_cast<double>((time0 - time1).count()) / 1000.0;
}

} // namespace GameMath
