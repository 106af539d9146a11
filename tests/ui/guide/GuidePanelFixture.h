#pragma once

#include "GuideFixture.h"

#include "core/GlobalEnum.h"
#include "core/events/EventManager.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIContent.h"
#include "ui/guide/GuideComponents.h"
#include "ui/guide/GuideMaskComp.h"
#include "ui/guide/GuidePanel.h"
#include "support/TempFolder.h"
#include "ui/startup/UIComponentTypes.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace guide_test
{

// The guide's fixture tables plus the game's own overlay template.
class OverlayContent : public GuideContent
{
public:
    OverlayContent() : GuideContent("guide-overlay", "GuidePanel", "GuidePanel.json") {}
};

// The guide world of GuideFixture with the real overlay above the targets, both drawn and
// touched through one UI camera on a 1080 × 1920 screen, so canvas units are screen pixels
// around the screen's centre.
class GuidePanelFixture : public GuideFixture
{
protected:
    static constexpr float ScreenW = 1080.0f;
    static constexpr float ScreenH = 1920.0f;

    std::filesystem::path ContentRoot() override { return m_Content.Root(); }

    void SetUp() override
    {
        engine::UIContent::Register();
        UIComponentTypes::Register();
        GuideComponents::Register();
        GuideFixture::SetUp();
        if (HasFatalFailure()) return;

        engine::GameObject* cameraObject = engine::GameObject::Create("UICamera");
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -100.0f});
        m_Camera = cameraObject->AddComponent<engine::Camera>();
        m_Camera->SetOrthographicSize(ScreenH / 200.0f);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        m_App.Backend().SetInputSink(&engine::EventSystem::Input());

        // The targets' canvas is set up as a panel's.
        auto* canvas = m_Canvas->GetComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(m_Camera);
        auto* scaler = m_Canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({ScreenW, ScreenH});
        m_Canvas->AddComponent<engine::GraphicRaycaster>();

        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("GuidePanel");
        ASSERT_NE(handle.Result(), nullptr);
        m_Overlay = engine::Instantiate(*handle.Result());
        handle.Release();
        ASSERT_NE(m_Overlay, nullptr);
        m_Panel = m_Overlay->GetComponent<GuidePanel>();
        m_Mask = m_Overlay->GetComponent<GuideMaskComp>();
        ASSERT_NE(m_Panel, nullptr);
        ASSERT_NE(m_Mask, nullptr);

        m_Releases.push_back(LumoFrameWork::EventManager::GamePauseStateEvent.Subscribe(
            [this](bool paused) { m_Events.Record("pause", paused); }));
    }

    void TearDown() override
    {
        if (m_Overlay != nullptr) engine::GameObject::Destroy(m_Overlay);
        m_App.RunFrames(1);
        GuideFixture::TearDown();
    }

    // The guide made and handed to the overlay, as the battle stage does before loading it.
    void InitOverlay()
    {
        if (!m_Guide) MakeGuide();
        m_Context.Install(m_Guide.get());
        m_Panel->Init(m_Context, m_Camera);
        RunFrames(1);
        m_Events.Clear();
    }

    // Shows one step over the marker, as the guide does.
    void ShowStep(GuideCommandItem* marker, LumoFrameWork::GlobalEnum::GuideMaskShapeType shape,
                  LumoFrameWork::GlobalEnum::DecoratorType decorator, const std::string& text = "Tap here")
    {
        GuideData data(static_cast<int>(shape), static_cast<int>(decorator), marker, text);
        LumoFrameWork::EventManager::OpenGuideEvent.BroadCastEvent(&data);
    }

    // Screen pixel (y up) of a canvas point.
    static engine::Vector2 OnScreen(float x, float y) { return {ScreenW / 2.0f + x, ScreenH / 2.0f + y}; }
    void TapAt(float x, float y)
    {
        const engine::Vector2 point = OnScreen(x, y);
        m_App.Backend().Tap(point.x, point.y);
        RunFrames(3);
    }

    engine::GameObject* Part(const std::string& path) const { return m_Overlay->Find(path); }
    bool Shown(const std::string& path) const
    {
        const engine::GameObject* object = Part(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    float Hole(const char* property) const { return m_Mask->maskMat->GetFloat(property); }

    OverlayContent m_Content;
    engine::Camera* m_Camera = nullptr;
    engine::GameObject* m_Overlay = nullptr;
    GuidePanel* m_Panel = nullptr;
    GuideMaskComp* m_Mask = nullptr;
};

} // namespace guide_test
