/*
 * Moves one view along a projectile path and reports its arrival. InitAndExecute or Execute
 * records the start, the end, the duration and the handler; Update, called with each frame's time,
 * first waits out the delay, then places the view by the share of the duration that has passed,
 * and calls the handler when the time is over. Execute uses the view already held, so Init or
 * InitAndExecute must have given one before.
 */
#include "battle/entities/AtkAction.h"

#include "core/entities/ViewBase.h"
#include "core/helpers/ToolsGeometry.h"
#include "ui/paths/ProjectilePath.h"

#include <utility>

using LumoFrameWork::ViewBase;

AtkAction::AtkAction(std::unique_ptr<ProjectilePath> projectilePath)
    : projectilePath(std::move(projectilePath))
{
}

AtkAction::~AtkAction() = default;

void AtkAction::Init(ViewBase* selfV, ViewBase* targetV)
{
    // Only remembers the two views; nothing moves until Execute.
    view = engine::Handle<ViewBase>(selfV);
    targetView = engine::Handle<ViewBase>(targetV);
}

void AtkAction::InitAndExecute(ViewBase* selfV, ViewBase* targetV, engine::Action<ViewBase*> finish,
                               float delay, engine::Vector3 offset)
{
    view = engine::Handle<ViewBase>(selfV);
    Execute(targetV, std::move(finish), delay, offset);
}

void AtkAction::InitAndExecute(ViewBase* selfV, engine::Vector3 endPosition, engine::Action<ViewBase*> finish,
                               float delay, engine::Vector3 aimOffset)
{
    view = engine::Handle<ViewBase>(selfV);
    // With no target view, Update has nothing to follow and endPos stays the fixed point.
    targetView.Reset();
    ActionFinish = std::move(finish);
    startPos = selfV != nullptr ? selfV->Position() : engine::Vector3::Zero();
    endPos = endPosition;
    dur = engine::Vector2::Distance(startPos.XY(), endPosition.XY()) * UnitTime;
    passTime = 0.0f;
    if (projectilePath) projectilePath->UpdatePos(startPos, endPos + aimOffset);
    delayTime = delay;
    delayPassTime = 0.0f;
    offset = aimOffset;
    m_Executing = true;
    ++m_Flight;
}

void AtkAction::Execute(ViewBase* targetV, engine::Action<ViewBase*> finish, float delay,
                        engine::Vector3 aimOffset)
{
    targetView = engine::Handle<ViewBase>(targetV);
    ActionFinish = std::move(finish);
    ViewBase* self = view.Get();
    startPos = self != nullptr ? self->Position() : engine::Vector3::Zero();
    const engine::Vector3 targetPos = targetV != nullptr ? targetV->Position() : startPos;
    endPos = targetPos;
    // Measured once, in the XY plane: 5 units at a UnitTime of 0.1 take 0.5 s. A target that moves
    // away later changes the speed, not the duration.
    dur = engine::Vector2::Distance(startPos.XY(), targetPos.XY()) * UnitTime;
    passTime = 0.0f;
    if (projectilePath) projectilePath->UpdatePos(startPos, endPos + aimOffset);
    delayTime = delay;
    delayPassTime = 0.0f;
    offset = aimOffset;
    m_Executing = true;
    ++m_Flight;
}

void AtkAction::Update(float deltime)
{
    if (!m_Executing) return;
    delayPassTime += deltime;
    if (delayPassTime < delayTime) return;

    // The end follows the target while it lives; a target gone leaves its last place, so the
    // shot lands where the target was instead of jumping.
    if (ViewBase* target = targetView.Get()) endPos = target->Position();
    if (projectilePath) projectilePath->UpdatePos(startPos, endPos + offset);

    // The frame that ends the delay already counts in full as flight time.
    passTime += deltime;
    ViewBase* self = view.Get();
    // A view that is gone ends the flight at once, and the handler below then receives nullptr.
    if (passTime <= dur && self != nullptr)
    {
        // A flight of no length has arrived at once; never divide by it.
        const float ratio = dur > 0.0f ? passTime / dur : 1.0f;
        const engine::Vector3 p = projectilePath ? projectilePath->GetPos(ratio) : endPos;
        const engine::Vector3 own = self->Position();
        if (AutoRotate)
        {
            // Taken before the move, since it needs the step from the old position to the new one.
            const float angle = Tools::GetAngle(own, p);
            self->SetLocalEulerAngles({0.0f, 0.0f, angle - 90.0f});
        }
        // A switched-off axis keeps the view's own coordinate, and z is always set to 0.
        self->SetPosition({m_XMove ? p.x : own.x, m_YMove ? p.y : own.y, 0.0f});
        return;
    }

    // Called on a copy: the handler may dispose this motion or start a new flight on it.
    const std::uint64_t flight = m_Flight;
    const engine::Action<ViewBase*> finish = ActionFinish;
    if (finish) finish(self);
    // An unchanged count means the handler started no new flight, so the motion stops; otherwise
    // the new flight keeps running.
    if (flight == m_Flight) m_Executing = false;
}

void AtkAction::Dispose()
{
    m_Executing = false;
    delayTime = 0.0f;
    delayPassTime = 0.0f;
    ActionFinish = {};
    view.Reset();
    targetView.Reset();
}
