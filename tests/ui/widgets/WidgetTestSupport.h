#pragma once

#include "engine/ui/UiTestSupport.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace widgets_test
{

// The engine UI fixture, with the button sound reset and its events recorded.
class WidgetTest : public ui_test::UiTest
{
public:
    void SetUp() override
    {
        UiTest::SetUp();
        UIButton::btnAudioId = 5402;
        m_Audio = LumoFrameWork::EventManager::PlayBtnAudioEvent.Subscribe([this](int id)
                                                                           { sounds.push_back(id); });
    }

    void TearDown() override
    {
        m_Audio->Release();
        UiTest::TearDown();
        UIButton::btnAudioId = 5402;
    }

    // A button with an image of the given size, centred at `position` on the canvas.
    static UIButton* MakeUIButton(const std::string& name, engine::GameObject* parent,
                                  engine::Vector2 position, engine::Vector2 size = {200.0f, 100.0f})
    {
        engine::Image* image = MakeImage(name, parent, position, size);
        return image->GetGameObject()->AddComponent<UIButton>();
    }

    // Down now, up `frames` frames later, at one point; runs until the click has gone through.
    void Press(engine::Vector2 screen, int frames = 1)
    {
        Backend().QueueTouch({0, engine::PointerPhase::Down, screen});
        Backend().RunFrames(frames);
        Backend().QueueTouch({0, engine::PointerPhase::Up, screen});
        Backend().RunFrames(1);
    }

    std::vector<int> sounds;

private:
    std::shared_ptr<LumoFrameWork::IRelease> m_Audio;
};

} // namespace widgets_test
