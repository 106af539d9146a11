/*
 * Shows and hides the guide overlay in answer to global events. Opening a step pauses the game,
 * sets the ignore-all state and passes a copy of the step to the mask, whose finish signal lifts
 * that state again. Each late frame keeps the mask on its target and brings up the reguide button
 * once a step has been open long enough. Awake has to find the parts before Init injects the
 * services, sets up the canvas and leaves the overlay closed.
 */
#include "ui/guide/GuidePanel.h"

#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "tables/TableManager.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideData.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/GuideMaskComp.h"
#include "ui/guide/GuideMgr.h"
#include "ui/widgets/buttons/UIButton.h"

#include <memory>
#include <string>

namespace
{

using LumoFrameWork::EventManager;

} // namespace

void GuidePanel::Awake()
{
    engine::GameObject* root = GetGameObject();
    guideMaskComp = root->GetComponent<GuideMaskComp>();
    canvas = root->GetComponent<engine::Canvas>();
    m_Connections.push_back(
        EventManager::OpenGuideEvent.Connect(engine::Action<GuideData*>(this, &GuidePanel::OnGuide)));
    m_Connections.push_back(
        EventManager::CloseGuideEvent.Connect(engine::Action<>(this, &GuidePanel::Close)));
    m_Connections.push_back(EventManager::HideGuideEvent.Connect(engine::Action<>(this, &GuidePanel::Hide)));
    panel = root->Find("Panel");
    if (panel == nullptr)
        engine::Log::Error("GuidePanel: " + root->Path() + " has no child Panel; no step can show");
    if (engine::GameObject* button = root->Find("Panel/ReguideBtn"))
        reguideBtn = button->GetComponent<UIButton>();
    if (reguideBtn != nullptr)
    {
        // Later uses go through the handle, as the button may be destroyed before this panel is.
        m_ReguideHandle = engine::Handle<UIButton>(reguideBtn);
        reguideBtn->ClickListeners().AddListener(engine::Action<>(this, &GuidePanel::Reguide));
    }
    else
        engine::Log::Error("GuidePanel: " + root->Path() + " has no button at Panel/ReguideBtn");
}

void GuidePanel::OnDestroy()
{
    m_Connections.clear();
    // The handle yields null for a button already gone, and then there is no listener to remove.
    if (UIButton* button = m_ReguideHandle.Get())
        button->ClickListeners().RemoveListener(engine::Action<>(this, &GuidePanel::Reguide));
}

void GuidePanel::InjectMembers(Injection::Injector& injector)
{
    injector.Member(tableManager);
    injector.Member(timer);
    injector.Member(guideMgr);
}

void GuidePanel::Init(Injection::Context& context, engine::Camera* uiCamera)
{
    Injection::Injector(context).Inject(this);
    // Must follow the injection, which fills guideMgr; InitGuide and Reguide rely on this flag
    // instead of testing the pointer.
    m_Started = Injection::HasRequiredServices("GuidePanel", {{"GuideMgr", guideMgr}});
    if (canvas != nullptr)
    {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(uiCamera);
        // Nested under the UI root, the overlay draws above the panels only with its own sorting.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(GameEnum::ToString(GameEnum::SortingLayer::TopUI));
        canvas->SetSortingOrder(SortingOrder);
    }
    InitGuide();
    // Besides hiding the panel, this broadcasts that the game is not paused.
    Close();
}

void GuidePanel::InitGuide()
{
    if (!m_Started) return;
    // Inactive children are included, so targets inside hidden parts are registered too.
    for (GuideCommandItem* item : GetGameObject()->GetComponentsInChildren<GuideCommandItem>(true))
        guideMgr->AddCommand(item);
}

void GuidePanel::OnGuide(GuideData* data)
{
    if (data == nullptr) return;
    EventManager::GamePauseStateEvent.BroadCastEvent(true);
    EventManager::GameIgnoreAllEvent.BroadCastEvent(true, false);
    if (panel != nullptr) panel->SetActive(true);
    if (guideMaskComp != nullptr)
    {
        // Added for each step, because the mask empties the event after calling it, and before
        // SetTarget, so the finish cannot be missed.
        guideMaskComp->MaskCullFinishEvent.Add(engine::Action<>(this, &GuidePanel::OnMaskCullFinish));
        // The overlay keeps its own copy: the step lives on across frames for the touch filter.
        guideMaskComp->SetTarget(std::make_shared<GuideData>(*data));
    }
    // Holds the moment the button is due, not the moment the step opened: opened at 100 with a
    // delay of 5, it holds 105. Real time keeps running while the game is paused.
    m_LastShowGuideTime = engine::Time::RealtimeSinceStartup() + ReguideDelay;
    if (UIButton* button = m_ReguideHandle.Get()) button->GetGameObject()->SetActive(false);
}

void GuidePanel::OnMaskCullFinish()
{
    EventManager::GameIgnoreAllEvent.BroadCastEvent(false, false);
}

void GuidePanel::LateUpdate()
{
    if (guideMaskComp != nullptr && panel != nullptr && panel->ActiveSelf()) guideMaskComp->Follow();
    // A value of -1 means nothing is due, so the button is switched on once per opened step.
    if (m_LastShowGuideTime > 0.0 && m_LastShowGuideTime < engine::Time::RealtimeSinceStartup())
    {
        m_LastShowGuideTime = -1.0;
        if (UIButton* button = m_ReguideHandle.Get()) button->GetGameObject()->SetActive(true);
    }
}

// Leaves the pause in force, unlike Close, because a tapped step is usually followed by the next
// one.
void GuidePanel::Hide()
{
    if (panel != nullptr) panel->SetActive(false);
}

void GuidePanel::Close()
{
    if (panel != nullptr) panel->SetActive(false);
    EventManager::GamePauseStateEvent.BroadCastEvent(false);
}

// Closes first, then asks the current group to show its step again, which brings the pause back
// when the step opens.
void GuidePanel::Reguide()
{
    Close();
    if (!m_Started) return;
    if (GuideGroupInfo* group = guideMgr->CurGuideGroupInfo()) group->ToGuide();
}
