#pragma once

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "ui/panels/UIViewBase.h"

namespace engine
{
class Camera;
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace LumoFrameWork
{

// The UI root (view template "UIMgrView"): the UI camera, the shared modal mask, the input
// block with its two looks, the full-screen load mask, and the roots "UIRoot" and "DisUIRoot"
// it makes when it is bound.
class UIMgrView : public UIViewBase
{
public:
    static constexpr float LoadMaskFadeSeconds = 1.0f;

    engine::Camera* UICamera() const { return m_UICamera.Get(); }
    engine::Image* Mask() const { return m_Mask.Get(); }
    engine::Transform* UI2DRoot() const { return m_2DUIRoot.Get(); }
    engine::Transform* DisUIRoot() const { return m_DisUIRoot.Get(); }
    engine::GameObject* WaitMask() const { return m_WaitMask.Get(); }
    engine::GameObject* GlobalMask() const { return m_GlobalMask.Get(); }
    engine::GameObject* IgnoreMask() const { return m_IgnoreMask.Get(); }
    engine::GameObject* LoadScreenMask() const { return m_LoadScreenMask.Get(); }
    engine::Image* LoadMaskImage() const { return loadMask.Get(); }

    void Init() override;
    void Dispose() override;

    // The input block on or off; the waiting look when wait, the plain look otherwise.
    void SetGlobalMask(bool ignore, bool wait);
    // Opening turns the screen black at once and calls finish; closing fades it out over one
    // second, then hides the mask and calls finish.
    void SetLoadMask(bool open, engine::Action<> finish);

    static void Register();

private:
    engine::Handle<engine::Camera> m_UICamera;
    engine::Handle<engine::Image> m_Mask;
    engine::Handle<engine::GameObject> m_GlobalMask;
    engine::Handle<engine::GameObject> m_WaitMask;
    engine::Handle<engine::GameObject> m_IgnoreMask;
    engine::Handle<engine::GameObject> m_LoadScreenMask;
    engine::Handle<engine::Transform> m_2DUIRoot;
    engine::Handle<engine::Transform> m_DisUIRoot;
    engine::Handle<engine::Image> loadMask;
    engine::TweenHandle m_LoadMaskTween;
};

} // namespace LumoFrameWork
