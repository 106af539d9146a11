/*
 * Gives a view its life cycle and passes position, rotation, scale and layer through to its
 * object. Init comes first: until it has run, and while the view is paused, the four engine hooks
 * return at once. Update then calls OnEnableView ahead of UpdateView whenever m_FirstFrameDone is
 * clear. Dispose resets the state flags for reuse but leaves inited set. Without a transform or
 * game object the accessors return a neutral value or do nothing.
 */
#include "core/entities/ViewBase.h"

#include "core/helpers/ToolsScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace LumoFrameWork
{

engine::Vector3 ViewBase::Position() const
{
    return GetTransform() != nullptr ? GetTransform()->Position() : engine::Vector3{};
}

void ViewBase::SetPosition(engine::Vector3 position)
{
    if (GetTransform() != nullptr) GetTransform()->SetPosition(position);
}

engine::Vector3 ViewBase::Scale() const
{
    // The fallback is one, not zero, so multiplying by it changes nothing.
    return GetTransform() != nullptr ? GetTransform()->LocalScale() : engine::Vector3::One();
}

void ViewBase::SetScale(engine::Vector3 scale)
{
    if (GetTransform() != nullptr) GetTransform()->SetLocalScale(scale);
}

// The base view draws through no renderer of its own (the engine has no world sprite renderer);
// the skeletal views override sorting and mirroring on their skeleton.
void ViewBase::SetSortingLayer(GameEnum::SortingLayer) {}

void ViewBase::SetOrderInLayer(int) {}

int ViewBase::OrderInLayer() const
{
    return 0;
}

void ViewBase::SetMirrorX(bool mirror)
{
    mirrorX = mirror;
}

void ViewBase::Freeze(bool freeze)
{
    m_Freezed = freeze;
    // Pause is virtual, so a subclass override takes part in freezing too. Freeze(false) also ends
    // a pause that was set directly through Pause(true).
    Pause(freeze);
}

void ViewBase::Init()
{
    selfTransform = GetTransform();
    // This is a copy: renaming the object later does not change Name until the next Init.
    Name = GetGameObject() != nullptr ? GetGameObject()->Name() : std::string();
    inited = true;
    m_Disposed = false;
}

void ViewBase::OnEnableView()
{
    m_FirstFrameDone = false;
    RegisterEvents();
}

void ViewBase::Dispose()
{
    // A view that was never initialised is not marked disposed.
    if (!inited) return;
    m_Disposed = true;
    m_Paused = false;
    m_Freezed = false;
}

engine::Vector3 ViewBase::LocalPosition() const
{
    return GetTransform() != nullptr ? GetTransform()->LocalPosition() : engine::Vector3{};
}

void ViewBase::SetLocalPosition(engine::Vector3 position)
{
    if (GetTransform() != nullptr) GetTransform()->SetLocalPosition(position);
}

engine::Vector3 ViewBase::EulerAngles() const
{
    return GetTransform() != nullptr ? GetTransform()->EulerAngles() : engine::Vector3{};
}

void ViewBase::SetEulerAngles(engine::Vector3 degrees)
{
    if (GetTransform() != nullptr) GetTransform()->SetEulerAngles(degrees);
}

engine::Vector3 ViewBase::LocalEulerAngles() const
{
    return GetTransform() != nullptr ? GetTransform()->LocalEulerAngles() : engine::Vector3{};
}

void ViewBase::SetLocalEulerAngles(engine::Vector3 degrees)
{
    if (GetTransform() != nullptr) GetTransform()->SetLocalEulerAngles(degrees);
}

GameEnum::Layer ViewBase::Layer() const
{
    GameEnum::Layer layer = GameEnum::Layer::Default;
    if (GetGameObject() == nullptr) return layer;
    // The failure branch returns Default itself, so the result does not depend on what TryParse
    // left in layer.
    if (!GameEnum::TryParse(engine::LayerMask::LayerToName(GetGameObject()->Layer()), layer))
        return GameEnum::Layer::Default;
    return layer;
}

void ViewBase::SetLayer(GameEnum::Layer layer)
{
    if (GetGameObject() == nullptr) return;
    const int engineLayer = engine::LayerMask::NameToLayer(GameEnum::ToString(layer));
    // A negative index is taken as an unknown name; the object then keeps the layer it had.
    if (engineLayer < 0)
    {
        engine::Log::Error("ViewBase.SetLayer: no engine layer named \"" +
                           std::string(GameEnum::ToString(layer)) + "\" for " + DebugName());
        return;
    }
    GetGameObject()->SetLayer(engineLayer);
}

void ViewBase::SetParent(ViewBase* parent)
{
    // A null parent is ignored; it does not detach the view from its present parent.
    if (parent == nullptr || GetTransform() == nullptr) return;
    Tools::SetParent(GetTransform(), parent->GetTransform());
}

void ViewBase::Update()
{
    if (!inited || m_Paused) return;
    if (!m_FirstFrameDone)
    {
        // OnEnableView clears m_FirstFrameDone, so the flag must be set after the call. In the
        // reverse order it would run again on every frame.
        OnEnableView();
        m_FirstFrameDone = true;
    }
    UpdateView();
}

void ViewBase::FixedUpdate()
{
    if (!inited || m_Paused) return;
    FixedUpdateView();
}

void ViewBase::OnEnable()
{
    if (!inited || m_Paused) return;
    OnEnableView();
}

void ViewBase::OnDisable()
{
    if (!inited || m_Paused) return;
    OnDisableView();
}

} // namespace LumoFrameWork
