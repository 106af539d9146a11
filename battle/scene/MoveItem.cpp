/*
 * Flies a view along an arc: StartMove arms the flight, UpdateView advances it and reports the
 * landing, and Dispose drops it without calling the finish handler.
 */
#include "battle/scene/MoveItem.h"

#include "core/injection/Injector.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <utility>

void MoveItem::InjectMembers(Injection::Injector& injector)
{
    injector.Member(timer);
}

void MoveItem::Init()
{
    ViewBase::Init();
    if (auto* renderer = GetGameObject()->GetComponent<engine::MeshRenderer>())
    {
        renderer->SetSortingLayerName("Effect");
        renderer->SetSortingOrder(10);
    }
}

void MoveItem::StartMove(engine::Vector3 starPos, engine::Vector3 endPos, float dur, engine::Action<> finish,
                         bool localMove)
{
    if (state) return;
    path = std::make_unique<ProjectilePathBomb>(starPos, endPos);
    // Copied at the start, so changing heightAddMax during a flight affects only the next one.
    path->heightAddMax = heightAddMax;
    duration = dur;
    state = true;
    isLocalMove = localMove;
    // Drops the previous flight's handler, which would otherwise fire again at this landing.
    FinishEvent.Clear();
    if (finish) FinishEvent.Add(std::move(finish));
}

void MoveItem::UpdateView()
{
    if (!state || !path) return;
    passTime += timer != nullptr ? timer->DeltaTime() : engine::Time::DeltaTime();
    // A flight of no length lands at once instead of dividing by zero.
    const float t = duration > 0.0f ? std::min(passTime / duration, 1.0f) : 1.0f;
    const engine::Vector3 at = path->GetPos(t);
    if (isLocalMove)
        GetTransform()->SetLocalPosition(at);
    else
        GetTransform()->SetPosition(at);
    if (passTime >= duration)
    {
        // Reset before the handlers run, so a StartMove called from one is not ignored and begins
        // at time zero.
        state = false;
        passTime = 0.0f;
        FinishEvent.Invoke();
    }
}

void MoveItem::Dispose()
{
    ViewBase::Dispose();
    path.reset();
    state = false;
    passTime = 0.0f;
}
