#pragma once

#include "core/entities/ViewBase.h"
#include "core/injection/IInjectable.h"
#include "engine/core/Signal.h"
#include "engine/core/Math.h"
#include "ui/paths/ProjectilePathBomb.h"

#include <memory>

namespace LumoFrameWork
{
class Timer;
}

// A view that flies once along a parabolic arc, then calls its finish handler.
class MoveItem : public LumoFrameWork::ViewBase, public Injection::IInjectable
{
public:
    void InjectMembers(Injection::Injector& injector) override;

    // The base; a mesh renderer on the object is drawn on the "Effect" sorting layer, order 10.
    void Init() override;
    // Ignored while flying. Otherwise flies from starPos to endPos over dur seconds, in local or
    // world positions.
    void StartMove(engine::Vector3 starPos, engine::Vector3 endPos, float dur, engine::Action<> finish,
                   bool isLocalMove);
    // One step of the flight on the game timer's frame time.
    void UpdateView() override;
    void Dispose() override;

    bool Moving() const { return state; }

    float heightAddMax = 100.0f;
    engine::Signal<MoveItem> FinishEvent;
    // Optional: without the game timer the flight runs on the engine's frame time.
    LumoFrameWork::Timer* timer = nullptr;

private:
    float passTime = 0.0f;
    float duration = 0.0f;
    bool isLocalMove = false;
    bool state = false;
    std::unique_ptr<ProjectilePathBomb> path;
};
