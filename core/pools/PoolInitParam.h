#pragma once

#include <cstdint>

namespace LumoFrameWork
{

// The settings of one template sub-pool.
struct PoolInitParam
{
    PoolInitParam() = default;
    PoolInitParam(std::int32_t preloadAmount, std::int32_t cullAbove, bool limitInstance,
                  std::int32_t limitAmount, std::int32_t delayTime = 0)
        : PreloadAmount(preloadAmount), CullAbove(cullAbove), LimitInstance(limitInstance),
          LimitAmount(limitAmount), DelayTime(delayTime)
    {
    }

    // Instances made when the sub-pool is created.
    std::int32_t PreloadAmount = 0;
    // Idle instances beyond this total are destroyed.
    std::int32_t CullAbove = 0;
    bool LimitInstance = false;
    // The instance cap when LimitInstance is set.
    std::int32_t LimitAmount = 0;
    // Seconds between two culling checks.
    std::int32_t DelayTime = 0;
};

} // namespace LumoFrameWork
