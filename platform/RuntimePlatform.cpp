/*
 * Turns the text of the platform setting into a RuntimePlatform. The comparison is exact, so a
 * text of "Android" with a capital gives Other.
 */
#include "platform/RuntimePlatform.h"

#include "sdk/SdkSettings.h"

#include <string>

namespace RuntimePlatforms
{

RuntimePlatform Current(engine::StoredSettings& settings)
{
    const std::string name = sdk::SdkSettings::Text(settings, SettingKey, "android");
    if (name == "android") return RuntimePlatform::Android;
    if (name == "iphone") return RuntimePlatform::IPhonePlayer;
    return RuntimePlatform::Other;
}

} // namespace RuntimePlatforms
