/*
 * Looks each setting up in the main stored settings on every call and keeps no copy. A flag has no
 * fallback of its own: a missing one reads as false.
 */
#include "platform/minigame/MiniGameSettings.h"

#include "sdk/SdkSettings.h"

#include "engine/storage/StoredSettings.h"

std::string MiniGameSettings::Text(const char* key, const char* fallback)
{
    return sdk::SdkSettings::Text(engine::StoredSettings::Main(), key, fallback);
}

double MiniGameSettings::Number(const char* key, double fallback)
{
    return sdk::SdkSettings::Number(engine::StoredSettings::Main(), key, fallback);
}

bool MiniGameSettings::Flag(const char* key)
{
    return sdk::SdkSettings::Flag(engine::StoredSettings::Main(), key, false);
}
