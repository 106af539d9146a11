#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace engine
{
class GameObject;
class UIText;
} // namespace engine

namespace sdk
{

// What a playing stand-in ad shows: a canvas above every screen with a dark full-screen image
// (which takes every touch, so the game below cannot be played), a countdown and a close
// button. Made the same way headless and in the window, so a scripted tap can close it.
class RewardedAdOverlay
{
public:
    // Above every canvas of the game.
    static constexpr int SortingOrder = 32000;
    // The close button's centre and size in reference-screen units (1080 x 1920), from the
    // screen's centre: near the top right corner.
    static constexpr engine::Vector2 CloseButtonPosition{450.0f, 870.0f};
    static constexpr engine::Vector2 CloseButtonSize{140.0f, 140.0f};

    RewardedAdOverlay() = default;
    ~RewardedAdOverlay();
    RewardedAdOverlay(const RewardedAdOverlay&) = delete;
    RewardedAdOverlay& operator=(const RewardedAdOverlay&) = delete;

    // Builds the overlay (replacing one shown before); onClose runs when the close button is
    // tapped, onClicked when the ad itself is.
    void Show(const std::string& adUnitId, std::function<void()> onClose, std::function<void()> onClicked);
    // Seconds left of the ad; 0 shows that the reward is earned.
    void SetRemaining(double seconds);
    void Hide();
    bool IsShown() const { return m_Root != nullptr; }

    // For tests and the window: the countdown as shown.
    std::string CountdownText() const;

private:
    engine::Handle<engine::GameObject> m_Root;
    engine::Handle<engine::UIText> m_Countdown;
    int m_ShownSeconds = -1;
};

} // namespace sdk
