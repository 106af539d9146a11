#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ui_test
{

// A headless app with an event system taking the backend's touches, and builders for the
// small UI trees the tests need. The screen is the 1080 x 1920 reference, so canvas units are
// screen pixels (the scaler's factor is 1).
class UiTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        m_App = std::make_unique<testing_support::HeadlessApp>();
        engine::GameObject* object = engine::GameObject::Create("EventSystem");
        m_EventSystem = object->AddComponent<engine::EventSystem>();
        m_App->Backend().SetInputSink(&engine::EventSystem::Input());
    }

    void TearDown() override { m_App.reset(); }

    testing_support::HeadlessApp& App() { return *m_App; }
    engine::HeadlessBackend& Backend() { return m_App->Backend(); }
    engine::EventSystem& Events() { return *m_EventSystem; }

    // A root overlay canvas with a scaler and a raycaster.
    static engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0,
                                          engine::GameObject* parent = nullptr)
    {
        engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        object->AddComponent<engine::CanvasScaler>();
        object->AddComponent<engine::GraphicRaycaster>();
        return object;
    }

    // A UI object centred on its parent's centre at `position`, of `size`.
    static engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                                        engine::Vector2 position, engine::Vector2 size)
    {
        engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
        engine::RectTransform* rect = object->GetRectTransform();
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return object;
    }

    static engine::Image* MakeImage(const std::string& name, engine::GameObject* parent,
                                    engine::Vector2 position, engine::Vector2 size)
    {
        return MakeRect(name, parent, position, size)->AddComponent<engine::Image>();
    }

    // Screen point of a canvas-centred position (the canvas covers the reference screen).
    static engine::Vector2 Screen(engine::Vector2 position)
    {
        return {540.0f + position.x, 960.0f + position.y};
    }

    void Tap(engine::Vector2 screen)
    {
        Backend().Tap(screen.x, screen.y);
        Backend().RunFrames(3);
    }

private:
    std::unique_ptr<testing_support::HeadlessApp> m_App;
    engine::EventSystem* m_EventSystem = nullptr;
};

} // namespace ui_test
