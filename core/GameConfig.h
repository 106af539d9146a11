#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace LumoFrameWork
{

enum class AdaptType : int
{
    Vertical = 0,
    Horizontal = 1,
};

// The game's fixed constants and its few global switches.
class GameConfig
{
public:
    static constexpr std::string_view UIMGRVIEW = "UIMgrView";
    static constexpr std::string_view NumberViewKey = "NumberView";
    static constexpr std::string_view BloodViewKey = "BloodView";
    static constexpr bool IsAd = true;
    static constexpr int ButtonSoundEffect = 5402;
    static constexpr int PreBattleBGM = 600001;
    static constexpr int BattleBGM = 600002;
    static constexpr AdaptType ScreenAdaptType = AdaptType::Vertical;
    static constexpr float StandardW = 1080.0f;
    static constexpr float StandardH = 1920.0f;
    // Reference size in world units: 1920 / 100 / 2.
    static constexpr float StandardSize = 9.6f;
    static constexpr float PIXCELSPERUNIT = 100.0f;
    static constexpr int HTTPRIGHT = 200;
    static constexpr int HTTPERROR = 400;
    static constexpr std::string_view CurLocalPackageVersion = "2.0.30";

    // Review mode: on until the player's record has loaded; hides the buy and discount buttons.
    static inline bool ShowVerify = true;
    static inline int ThinkingMode = 0;
    // The signed-in player is a tester account.
    static inline bool IsWhiteTicket = false;
    // Tester account ids; a setting, empty unless the build or a test fills it.
    static inline std::vector<std::string> whitsTickets;

    // Screen height / width of the current screen.
    static float GetCurScreenRatio();
    // 1920 / 1080.
    static float GetStandardScreenRatio();
    // Turns IsWhiteTicket on when uid is a tester account; never turns it off.
    static void InitWhiteTickets(std::string_view uid);
};

} // namespace LumoFrameWork
