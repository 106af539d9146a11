/*
 * Evaluates Bezier curves and drives the component that edits stored paths. Start prepares the
 * buffers and loads the configuration; UpdateSelf then redraws, either sampling the control
 * objects in editor mode or copying the current path to the line. Save turns the working list back
 * into stored records, writes them and reloads. PathDataArray holds only ids and points, while
 * BerierPathData also holds the control points, so code that needs both matches them by PathId.
 */
#include "core/helpers/Bezier.h"

#include "core/helpers/ITextResourceStore.h"
#include "core/helpers/PathHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

// The three weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25. The curve starts at p0
// and ends at p2.
engine::Vector3 Bezier::CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                  engine::Vector3 p2)
{
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

// At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125. The curve starts at p0 and ends at p3,
// while p1 and p2 only pull it towards themselves.
engine::Vector3 Bezier::CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                  engine::Vector3 p2, engine::Vector3 p3)
{
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

void Bezier::Start()
{
    lineRenderer.sortingLayerName = layerOrder;
    lineRenderer.sortingOrder = 100;
    Points.assign(PointCount, engine::Vector3{});
    PathDataArray.clear();
    ControlPoints.fill(nullptr);
    controlPointsV3.fill(engine::Vector3{});
    const std::vector<engine::GameObject*> children = GetGameObject()->Children();
    if (children.size() != ControlPoints.size())
        engine::Log::Error("Bezier: " + DebugName() + " needs exactly 4 control objects, has " +
                           std::to_string(children.size()));
    // Children fill the slots in order, as p0 to p3. With fewer than four the other slots stay
    // null, which DrawCurve, ResetCtrlPos and Save check for; extra children are ignored.
    for (std::size_t i = 0; i < ControlPoints.size() && i < children.size(); ++i)
        ControlPoints[i] = children[i]->GetTransform();
    UpdateData();
}

void Bezier::UpdateData()
{
    // The leading :: is needed because the member BerierPathData hides the type of the same name
    // inside the class. When nothing could be read, both lists end up empty.
    std::optional<::BerierPathData> read = PathHelper::ReadConfig();
    BerierPathData = read ? std::move(*read) : ::BerierPathData{};
    PathDataArray.clear();
    for (const BerierPathItemData& stored : BerierPathData.Paths)
        PathDataArray.push_back(BerierPathItem{stored.PathId, stored.PathPoint});
}

void Bezier::UpdateSelf()
{
    DrawCurve();
}

bool Bezier::ControlsComplete() const
{
    return std::all_of(ControlPoints.begin(), ControlPoints.end(),
                       [](const engine::Transform* t) { return t != nullptr; });
}

// CurPointIndex is a position in the working list, not a PathId. The pointer goes into
// PathDataArray, so it must not be used after UpdateData has rebuilt that list.
BerierPathItem* Bezier::CurrentPath()
{
    if (CurPointIndex < 0 || static_cast<std::size_t>(CurPointIndex) >= PathDataArray.size()) return nullptr;
    return &PathDataArray[static_cast<std::size_t>(CurPointIndex)];
}

void Bezier::DrawCurve()
{
    // Without a loaded path nothing is drawn, not even in editor mode.
    if (PathDataArray.empty()) return;
    if (Editor)
    {
        if (!ControlsComplete())
        {
            engine::Log::Error("Bezier.DrawCurve: " + DebugName() +
                               " has no complete set of control objects");
            return;
        }
        Points.resize(PointCount);
        lineRenderer.positions.resize(PointCount);
        for (std::size_t k = 0; k < PointCount; ++k)
        {
            // Sampling starts one step in: k = 0 gives t = 0.02 and k = 49 gives t = 1, so the end
            // point is among the samples and the start point is not.
            const float t = static_cast<float>(k + 1) / static_cast<float>(PointCount);
            const engine::Vector3 point =
                CalculateCubicBezierPoint(t, ControlPoints[0]->Position(), ControlPoints[1]->Position(),
                                          ControlPoints[2]->Position(), ControlPoints[3]->Position());
            lineRenderer.positions[k] = point;
            // Save stores this copy as the path, not the positions of the line.
            Points[k] = point;
        }
        return;
    }
    const BerierPathItem* current = CurrentPath();
    if (current != nullptr && !current->PathPoint.empty()) lineRenderer.positions = current->PathPoint;
}

void Bezier::ResetCtrlPos()
{
    const BerierPathItem* current = CurrentPath();
    if (current == nullptr || current->PathPoint.empty()) return;
    // Looked up by id because the two lists can differ in length: Save drops repeated ids from the
    // stored list only.
    for (const BerierPathItemData& stored : BerierPathData.Paths)
    {
        if (stored.PathId != current->PathId) continue;
        for (std::size_t i = 0; i < ControlPoints.size() && i < stored.CtrlPoint.size(); ++i)
        {
            if (ControlPoints[i] != nullptr) ControlPoints[i]->SetPosition(stored.CtrlPoint[i]);
        }
        return;
    }
}

void Bezier::Save(bool deletePath)
{
    Editor = false;
    BerierPathItem* current = CurrentPath();
    // The last sampled curve becomes the current path. This has to come before the rebuild below,
    // which copies its points from the working list.
    if (!deletePath && current != nullptr) current->PathPoint = Points;

    std::vector<BerierPathItemData> rebuilt;
    for (std::size_t i = 0; i < PathDataArray.size(); ++i)
    {
        const BerierPathItem& working = PathDataArray[i];
        // The first entry with an id wins: working ids 1, 2, 1 give two records.
        const bool seen =
            std::any_of(rebuilt.begin(), rebuilt.end(),
                        [&](const BerierPathItemData& r) { return r.PathId == working.PathId; });
        if (seen) continue;
        BerierPathItemData record;
        record.PathId = working.PathId;
        record.PathPoint = working.PathPoint;
        // The working list has no control points, so they are carried over from the old stored
        // record. An id without one keeps the four defaults.
        for (const BerierPathItemData& stored : BerierPathData.Paths)
        {
            if (stored.PathId == working.PathId)
            {
                record.CtrlPoint = stored.CtrlPoint;
                break;
            }
        }
        // Compared by address, so only the current entry takes its control points from the scene
        // objects. The pointer is still good here because PathDataArray has not changed since it
        // was fetched.
        if (!deletePath && &working == current && ControlsComplete())
        {
            // A fresh list: the stored record may hold fewer than four points, or none.
            record.CtrlPoint.clear();
            for (const engine::Transform* control : ControlPoints)
                record.CtrlPoint.push_back(control->Position());
        }
        rebuilt.push_back(std::move(record));
    }
    BerierPathData.Paths = std::move(rebuilt);

    ITextResourceStore* store = PathHelper::ResourceStore();
    if (store == nullptr || !store->WriteText(PathHelper::ConfigName, BerierPathData.ToText()))
    {
        // Reading the resource back now would throw the edit away.
        engine::Log::Error(
            "Bezier.Save: BezierPathConfig could not be written; the edit is kept in memory only");
        return;
    }
    UpdateData();
}
