/*
 * Reads typed values out of settings stored as text. Flag goes through Number and Number through
 * Text, so settings that are not open give the fallback in all three.
 */
#include "sdk/SdkSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

#include <charconv>
#include <cmath>

namespace sdk
{

std::string SdkSettings::Text(engine::StoredSettings& settings, std::string_view key,
                              std::string_view fallback)
{
    if (!settings.IsOpen()) return std::string(fallback);
    return settings.GetString(key, fallback);
}

double SdkSettings::Number(engine::StoredSettings& settings, std::string_view key, double fallback)
{
    const std::string text = Text(settings, key, "");
    if (text.empty()) return fallback;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one finite number: "5s" leaves a rest, " 5" fails because from_chars
    // skips no blanks, and "inf" parses but is not finite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    {
        engine::Log::Failure("setting " + std::string(key) + " is no number: \"" + text + "\"");
        return fallback;
    }
    return value;
}

bool SdkSettings::Flag(engine::StoredSettings& settings, std::string_view key, bool fallback)
{
    // Any number but zero is true, so "0.5" counts as set; the text "true" is no number and gives
    // fallback.
    return Number(settings, key, fallback ? 1.0 : 0.0) != 0.0;
}

std::string SdkSettings::Masked(std::string_view secret)
{
    constexpr std::size_t Shown = 4;
    // For four characters or fewer the prefix would be the entire secret, so only the length is
    // given.
    if (secret.size() <= Shown) return "(" + std::to_string(secret.size()) + " characters)";
    return std::string(secret.substr(0, Shown)) + "... (" + std::to_string(secret.size()) + " characters)";
}

} // namespace sdk
