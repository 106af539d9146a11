/*
 * Loads the path configuration through a borrowed resource store, finds paths by id and samples
 * Bezier curves. A lookup fills the static cache by way of ReadConfig when it is empty, then scans
 * the cached paths. The store must be set before that read, or the lookup finds no configuration.
 * Curve sampling touches neither the store nor the cache.
 */
#include "core/helpers/PathHelper.h"

#include "core/helpers/Bezier.h"
#include "core/helpers/ITextResourceStore.h"
#include "core/helpers/ToolsDebugLog.h"
#include "engine/core/Log.h"

#include <string>

namespace
{

ITextResourceStore* s_Store = nullptr;

// A function static, built on first use and empty until a read succeeds.
std::optional<BerierPathData>& StoredData()
{
    static std::optional<BerierPathData> data;
    return data;
}

} // namespace

void PathHelper::SetResourceStore(ITextResourceStore* store)
{
    s_Store = store;
}

ITextResourceStore* PathHelper::ResourceStore()
{
    return s_Store;
}

std::optional<BerierPathData> PathHelper::ReadConfig()
{
    if (s_Store == nullptr) return std::nullopt;
    const std::optional<std::string> text = s_Store->ReadText(ConfigName);
    if (!text) return std::nullopt;
    return BerierPathData::Parse(*text, "PathHelper: BezierPathConfig");
}

void PathHelper::Init()
{
    // A failed read leaves the cache empty, so the next call asks the store again.
    if (!StoredData()) StoredData() = ReadConfig();
}

const std::optional<BerierPathData>& PathHelper::Data()
{
    return StoredData();
}

void PathHelper::Reset()
{
    StoredData().reset();
}

const BerierPathItemData* PathHelper::GetPathItemData(std::int32_t pathId)
{
    using LumoFrameWork::GlobalEnum;
    Init();
    const std::optional<BerierPathData>& data = StoredData();
    if (!data)
    {
        Tools::Log("路径配置不存在,请检查路径配置", GlobalEnum::DebugColor::Red);
        engine::Log::Error("PathHelper.GetPathItemData: 路径配置不存在,请检查路径配置");
        return nullptr;
    }
    for (const BerierPathItemData& item : data->Paths)
    {
        // The pointer leads into the cached list, so it dangles once Reset has dropped the
        // configuration.
        if (item.PathId == pathId) return &item;
    }
    const std::string message = "路径id:" + std::to_string(pathId) + " 不存在！！！";
    Tools::Log(message, GlobalEnum::DebugColor::Red);
    engine::Log::Error("PathHelper.GetPathItemData: " + message);
    return nullptr;
}

std::vector<engine::Vector3> PathHelper::GetPath(std::int32_t count,
                                                 std::span<const engine::Vector3> ctrlPoints)
{
    std::vector<engine::Vector3> points;
    if (count <= 0) return points;
    if (ctrlPoints.size() < 3)
    {
        engine::Log::Error("PathHelper.GetPath: a curve needs at least 3 control points, got " +
                           std::to_string(ctrlPoints.size()));
        return points;
    }
    points.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
    {
        // Dividing by count leaves out the end of the curve: a count of 4 gives t = 0, 0.25, 0.5
        // and 0.75.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        points.push_back(
            ctrlPoints.size() == 3
                ? Bezier::CalculateCubicBezierPoint(t, ctrlPoints[0], ctrlPoints[1], ctrlPoints[2])
                : Bezier::CalculateCubicBezierPoint(t, ctrlPoints[0], ctrlPoints[1], ctrlPoints[2],
                                                    ctrlPoints[3]));
    }
    return points;
}
