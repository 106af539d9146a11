/*
 * Steers a view's physics body toward a goal by setting its velocity anew on each fixed step. Init
 * caches the view, RegisterEvent hooks its signals, and MoveToTarget only stores the order; the
 * fixed steps do the work until the body is within EndDis. A move therefore makes no progress
 * until Init and then RegisterEvent have run.
 */
#include "battle/scene/RigidbodyEntity.h"

#include "battle/scene/RigidbodyView.h"
#include "core/helpers/ToolsGeometry.h"
#include "engine/physics/Rigidbody2D.h"

#include <utility>

void RigidbodyEntity::Init()
{
    EntityBase::Init();
    // A view of another type gives null here, and the event and step methods then return early.
    view = dynamic_cast<RigidbodyView*>(View());
}

void RigidbodyEntity::RegisterEvent()
{
    if (view == nullptr) return;
    // Registered again: the new handlers replace the old ones.
    m_ViewHandlers.clear();
    m_ViewHandlers.push_back(
        view->OnCollisionEnter2DEvent.Connect([this](const engine::Collision2D& c) { OnCollisionEnter(c); }));
    m_ViewHandlers.push_back(
        view->OnCollisionExit2DEvent.Connect([this](const engine::Collision2D& c) { OnCollisionExit(c); }));
    m_ViewHandlers.push_back(view->OnFixedUpdateEvent.Connect([this] { OnFixedUpdate(); }));
}

void RigidbodyEntity::UnRegisterEvent()
{
    m_ViewHandlers.clear();
}

void RigidbodyEntity::MoveToTarget(const MoveData& data, engine::Action<const MoveData&> finish)
{
    StopMove();
    moveData = data;
    // The finish handler of a move that was still running is overwritten without being called.
    moveFinish = std::move(finish);
}

void RigidbodyEntity::StopMove()
{
    if (view != nullptr && view->Rb() != nullptr) view->Rb()->SetVelocity({});
    moveData.reset();
}

void RigidbodyEntity::OnFixedUpdate()
{
    if (!moveData || view == nullptr || view->Rb() == nullptr) return;
    engine::Rigidbody2D* body = view->Rb();
    const LumoFrameWork::ViewBase* followed = moveData->TargetVw.Get();
    // The view is followed only while CheckCollison is set and its handle still resolves;
    // otherwise the body heads for the fixed point TargetV3.
    const engine::Vector3 target =
        moveData->CheckCollison && followed != nullptr ? followed->Position() : moveData->TargetV3;
    const engine::Vector2 at = body->Position();
    const engine::Vector2 toTarget{target.x - at.x, target.y - at.y};
    const engine::Vector2 direction = toTarget.Normalized();
    view->SetMirrorX(Tools::NeedMarrior(view->Position(), target));
    body->SetVelocity(direction * moveData->Speed);
    if (toTarget.Magnitude() < moveData->EndDis)
    {
        // Arrived: the move ends before its handler runs, which may start the next one.
        const MoveData arrived = *moveData;
        body->SetVelocity({});
        moveData.reset();
        if (moveFinish) moveFinish(arrived);
    }
}
