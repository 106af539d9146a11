#pragma once

namespace engine
{
class StoredSettings;
}

// The mobile platform whose SDK ids a service uses. This machine runs the stand-ins of the
// Android build's SDKs, so Android is the default; "sdk.platform" ("android", "iphone", or
// anything else for none) chooses another.
enum class RuntimePlatform
{
    Android,
    IPhonePlayer,
    Other,
};

namespace RuntimePlatforms
{
inline constexpr const char* SettingKey = "sdk.platform";

// The platform named by the settings; Android when the key is missing.
RuntimePlatform Current(engine::StoredSettings& settings);
} // namespace RuntimePlatforms
