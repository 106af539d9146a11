#pragma once

#include "core/GameEnum.h"
#include "core/world/HotBehaviour.h"
#include "core/world/IView.h"
#include "engine/core/Math.h"

#include <string>

namespace engine
{
class Transform;
}

namespace LumoFrameWork
{

// Base of every pooled battle view: the display half of an entity, one component on the pooled
// object. The entity calls Init when it takes the view; the pool calls Dispose when the view goes
// back. Engine frames reach the view only after Init and while it is not paused.
class ViewBase : public HotBehaviour, public IView
{
public:
    // World position of the view's object.
    virtual engine::Vector3 Position() const;
    virtual void SetPosition(engine::Vector3 position);
    // Local scale of the view's object.
    virtual engine::Vector3 Scale() const;
    virtual void SetScale(engine::Vector3 scale);
    // Sorting of the view's renderer; a view without a renderer ignores it (order reads 0).
    virtual void SetSortingLayer(GameEnum::SortingLayer layer);
    virtual void SetOrderInLayer(int order);
    virtual int OrderInLayer() const;
    virtual bool MirrorX() const { return mirrorX; }
    virtual void SetMirrorX(bool mirror);
    virtual bool MirrorY() const { return mirrorY; }
    virtual void SetMirrorY(bool mirror) { mirrorY = mirror; }

    void RegisterEvents() override {}
    void UnRegisterEvets() override {}
    void Pause(bool pause) override { m_Paused = pause; }
    // Marks the view frozen, then pauses it (or resumes it).
    virtual void Freeze(bool freeze);
    // Takes the transform and the object's name; clears Disposed.
    void Init() override;
    void UpdateView() override {}
    void LateUpdateView() override {}
    void FixedUpdateView() override {}
    void OnDisableView() override { UnRegisterEvets(); }
    void OnEnableView() override;
    // Only after Init: marks the view disposed and clears pause and freeze, so a reused view runs.
    void Dispose() override;

    bool Disposed() const final { return m_Disposed; }
    bool Paused() const final { return m_Paused; }
    bool Inited() const { return inited; }
    bool Freezed() const { return m_Freezed; }

    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(engine::Vector3 position);
    engine::Vector3 EulerAngles() const;
    void SetEulerAngles(engine::Vector3 degrees);
    engine::Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(engine::Vector3 degrees);
    // The object's engine layer read as a game layer (Default when it is none of them).
    GameEnum::Layer Layer() const;
    // Moves the object to the engine layer named like the value.
    void SetLayer(GameEnum::Layer layer);
    // Puts this object under the other view with zero local position and rotation and unit scale.
    void SetParent(ViewBase* parent);

    // The object's name, taken at Init (the entity registry renames pooled battle views to
    // their guid).
    std::string Name;
    // A movement speed the world-view utilities use.
    float Speed = 0.0f;

    // Engine hooks.
    void Update() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::Transform* selfTransform = nullptr;
    bool inited = false;
    bool mirrorX = false;
    bool mirrorY = false;

private:
    // Whether OnEnableView has run since the object was last enabled.
    bool m_FirstFrameDone = false;
    bool m_Freezed = false;
    bool m_Disposed = false;
    bool m_Paused = false;
};

} // namespace LumoFrameWork
