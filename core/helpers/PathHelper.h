#pragma once

#include "core/helpers/BerierPathData.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class ITextResourceStore;

// Reads the named paths of the "BezierPathConfig" resource and samples curves.
class PathHelper
{
public:
    static constexpr std::string_view ConfigName = "BezierPathConfig";

    // Where resources are read from (not owned); nullptr removes it.
    static void SetResourceStore(ITextResourceStore* store);
    static ITextResourceStore* ResourceStore();

    // Reads and parses the resource when Data is missing; it then stays for the run.
    static void Init();
    // The configuration, none until Init found one.
    static const std::optional<BerierPathData>& Data();
    // Forgets the configuration, so the next use reads it again.
    static void Reset();

    // The first stored path with this id; nullptr (debug-logged) without a configuration or
    // without such a path.
    static const BerierPathItemData* GetPathItemData(std::int32_t pathId);

    // count points at t = i / count (the end point t = 1 is not among them): quadratic through
    // exactly 3 control points, else cubic through the first 4. Fewer than 3 are logged and give
    // no points.
    static std::vector<engine::Vector3> GetPath(std::int32_t count,
                                                std::span<const engine::Vector3> ctrlPoints);

    // Reads the resource now (none when absent or not a configuration, logged).
    static std::optional<BerierPathData> ReadConfig();
};
