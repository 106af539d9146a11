#pragma once

#include "engine/core/Connection.h"
#include "core/injection/IInjectable.h"
#include "core/world/HotBehaviour.h"
#include "core/world/IGuide.h"
#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace engine
{
class Camera;
class Canvas;
class GameObject;
} // namespace engine

namespace Injection
{
class Context;
}

namespace LumoFrameWork
{
class Timer;
}

class GuideData;
class GuideMaskComp;
class GuideMgr;
class TableManager;
class UIButton;

// The tutorial overlay above every screen: shows each step (pausing the battle and blocking
// input until the hole is in place), hides between steps, closes when a group ends, and after
// a few seconds of real time offers a button that shows the step again.
class GuidePanel : public LumoFrameWork::HotBehaviour,
                   public LumoFrameWork::IGuide,
                   public Injection::IInjectable
{
public:
    // Real seconds after a step opens before the re-guide button shows.
    static constexpr double ReguideDelay = 3.0;
    static constexpr int SortingOrder = 1000;

    GuideMaskComp* guideMaskComp = nullptr;
    engine::Canvas* canvas = nullptr;
    TableManager* tableManager = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    // Required, checked once in Init: without it the overlay registers no target of its own and
    // its re-guide button does nothing, but it still shows the steps it is sent.
    GuideMgr* guideMgr = nullptr;
    UIButton* reguideBtn = nullptr;
    // "Panel", active only while a step shows.
    engine::GameObject* panel = nullptr;
    // Real time after which the re-guide button shows; -1 when none is due.
    double m_LastShowGuideTime = -1.0;

    // Finds the mask, the canvas and the panel, and subscribes to the guide's events.
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void InjectMembers(Injection::Injector& injector) override;

    // Injects the overlay, puts its canvas above every panel through the UI camera, registers
    // its own targets, then closes.
    void Init(Injection::Context& context, engine::Camera* uiCamera);
    void InitGuide() override;
    // A step opens.
    void OnGuide(GuideData* data);
    // Between a tap and the next step: hidden, the battle stays paused.
    void Hide();
    // Hidden and the battle resumes.
    void Close();
    // Shows the current step again.
    void Reguide();

private:
    void OnMaskCullFinish();

    // The button may be destroyed before the overlay.
    engine::Handle<UIButton> m_ReguideHandle;
    // Set once Init found the guide manager.
    bool m_Started = false;
    // The guide's events the overlay follows from Awake to OnDestroy, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
