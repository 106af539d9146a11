/*
 * Declares the interface for showing a rewarded video, where one awaited call reports both whether
 * the video played and whether it earned the reward.
 */
#pragma once

#include "engine/routine/Task.h"

#include <string>

namespace Ferrant::Ad
{

class RewardedVideoAd
{
public:
    class ShowOption
    {
    public:
        // The placement analytics reports.
        std::string page;
        std::string tag;
    };

    class ShowResult
    {
    public:
        // Separate from gotReward, so a video that played without earning the reward can be told
        // from one that did not play.
        bool played = false;
        bool gotReward = false;
        int code = 0;
        std::string message;
    };

    virtual ~RewardedVideoAd() = default;
    virtual engine::Task<ShowResult> show(ShowOption option) = 0;
};

} // namespace Ferrant::Ad
