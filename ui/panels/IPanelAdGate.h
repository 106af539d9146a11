#pragma once

#include "engine/core/Action.h"

#include <string>

// What the panels' ad buttons call: the ad gate of the platform library, which the UI cannot
// name. The platform's panel hook fills each panel's gate.
class IPanelAdGate
{
public:
    virtual ~IPanelAdGate() = default;

    // Shows one rewarded ad; payCbk gets true when the reward may be granted. page names the
    // screen, tag the reason.
    virtual void PlayRewardAd(const std::string& page, const std::string& tag,
                              engine::Action<bool> payCbk) = 0;
};
