#pragma once

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

class ProjectilePath;

namespace LumoFrameWork
{
class ViewBase;
}

// The flight of one shot along a projectile path: after a start delay the view moves from its
// start toward the target view's current position (or a fixed point) plus an offset, in
// UnitTime seconds per world unit of the start distance, then ActionFinish hears of the arrival.
// A motion without a view is free for reuse.
class AtkAction
{
public:
    explicit AtkAction(std::unique_ptr<ProjectilePath> projectilePath);
    ~AtkAction();
    AtkAction(const AtkAction&) = delete;
    AtkAction& operator=(const AtkAction&) = delete;

    void Init(LumoFrameWork::ViewBase* selfV, LumoFrameWork::ViewBase* targetV);
    // view = selfV, then Execute.
    void InitAndExecute(LumoFrameWork::ViewBase* selfV, LumoFrameWork::ViewBase* targetV,
                        engine::Action<LumoFrameWork::ViewBase*> finish, float delay, engine::Vector3 offset);
    // Toward a fixed point, without a target view.
    void InitAndExecute(LumoFrameWork::ViewBase* selfV, engine::Vector3 endPos,
                        engine::Action<LumoFrameWork::ViewBase*> finish, float delay, engine::Vector3 offset);
    void Execute(LumoFrameWork::ViewBase* targetV, engine::Action<LumoFrameWork::ViewBase*> finish,
                 float delay, engine::Vector3 offset);
    void Update(float deltime);
    // Stops and forgets the views and the handler: free again.
    void Dispose();

    bool Executing() const { return m_Executing; }
    bool XMove() const { return m_XMove; }
    void SetXMove(bool value) { m_XMove = value; }
    bool YMove() const { return m_YMove; }
    void SetYMove(bool value) { m_YMove = value; }
    // The moving view; nullptr when free (or when its object is gone).
    LumoFrameWork::ViewBase* View() const { return view.Get(); }
    LumoFrameWork::ViewBase* TargetView() const { return targetView.Get(); }
    ProjectilePath* GetProjectilePath() const { return projectilePath.get(); }

    // Flight seconds per world unit.
    float UnitTime = 0.1f;
    // Turn the view along its path.
    bool AutoRotate = false;
    float delayTime = 0.0f;
    float delayPassTime = 0.0f;
    engine::Action<LumoFrameWork::ViewBase*> ActionFinish;
    float dur = 0.0f;
    float passTime = 0.0f;
    engine::Vector3 startPos;
    // The fixed end, or the target's last place; the path ends at it plus offset.
    engine::Vector3 endPos;
    engine::Vector3 offset;

private:
    std::unique_ptr<ProjectilePath> projectilePath;
    // Pooled views: a handle knows when the object is gone.
    engine::Handle<LumoFrameWork::ViewBase> view;
    engine::Handle<LumoFrameWork::ViewBase> targetView;
    bool m_Executing = false;
    // Counts the flights started, so an arrival handler that starts a new one keeps it running.
    std::uint64_t m_Flight = 0;
    bool m_XMove = true;
    bool m_YMove = true;
};
