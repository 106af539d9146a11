#pragma once

#include "core/save/RecordFields.h"
#include "core/save/RecordJson.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The records of the mini-game SDK that describe the host and the backend's login, read and
// written by member name.
namespace Ferrant
{

// How the mini-game was launched. The host's members are matched by name; the query is a
// string map, read by hand (a value that is no string is skipped).
struct LaunchOption
{
    std::map<std::string, std::string> query;
    double scene = 0.0;
    std::string shareTicket;
    std::optional<double> chatType;

    nlohmann::ordered_json ToJson() const;
    static LaunchOption FromJson(const nlohmann::ordered_json& json);
};

struct SafeArea
{
    double bottom = 0.0;
    double height = 0.0;
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double width = 0.0;
    RECORD_FIELDS(SafeArea, bottom, height, left, right, top, width)
};

struct SystemInfo
{
    std::string os;
    std::string os_version;
    std::string SDKVersion;
    bool albumAuthorized = false;
    double benchmarkLevel = 0.0;
    bool bluetoothEnabled = false;
    std::string brand;
    bool cameraAuthorized = false;
    std::string deviceOrientation;
    bool enableDebug = false;
    double fontSizeSetting = 0.0;
    std::string language;
    bool locationAuthorized = false;
    bool locationEnabled = false;
    bool locationReducedAccuracy = false;
    bool microphoneAuthorized = false;
    std::string model;
    bool notificationAlertAuthorized = false;
    bool notificationAuthorized = false;
    bool notificationBadgeAuthorized = false;
    bool notificationSoundAuthorized = false;
    bool phoneCalendarAuthorized = false;
    double pixelRatio = 0.0;
    std::string platform;
    std::optional<SafeArea> safeArea;
    double screenHeight = 0.0;
    double screenWidth = 0.0;
    double statusBarHeight = 0.0;
    std::string system;
    std::string version;
    bool wifiEnabled = false;
    double windowHeight = 0.0;
    double windowWidth = 0.0;
    RECORD_FIELDS(SystemInfo, os, os_version, SDKVersion, albumAuthorized, benchmarkLevel, bluetoothEnabled,
                  brand, cameraAuthorized, deviceOrientation, enableDebug, fontSizeSetting, language,
                  locationAuthorized, locationEnabled, locationReducedAccuracy, microphoneAuthorized, model,
                  notificationAlertAuthorized, notificationAuthorized, notificationBadgeAuthorized,
                  notificationSoundAuthorized, phoneCalendarAuthorized, pixelRatio, platform, safeArea,
                  screenHeight, screenWidth, statusBarHeight, system, version, wifiEnabled, windowHeight,
                  windowWidth)
};

struct CityInfo
{
    std::string countryName;
    std::string regionName;
    std::string cityName;
    std::int32_t level = 0;
    RECORD_FIELDS(CityInfo, countryName, regionName, cityName, level)
};

struct ShareContent
{
    std::int32_t shareid = 0;
    std::string title;
    std::string imageurl;
    RECORD_FIELDS(ShareContent, shareid, title, imageurl)
};

// The data of the login reply.
struct LoginData
{
    std::int64_t userId = 0;
    std::string nickname;
    std::string headicon;
    // The user's stored save text.
    std::string data;
    RECORD_FIELDS(LoginData, userId, nickname, headicon, data)
};

} // namespace Ferrant
