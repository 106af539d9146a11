#pragma once

// Screens of the booted game drawn in a real window on the virtual X display and read back by
// pixels: the game runs headless into play, a test brings up what it checks, then a window draws
// the same scene. Mixed into a fixture that boots the game (HubFixture and those built on it).

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/DrawList.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

namespace window_shot
{

// A template's "#RRGGBBAA" colour.
inline engine::Color Hex(const char* text)
{
    engine::Color colour;
    engine::TemplateSettings::ParseColor(text, colour);
    return colour;
}

inline bool Near(engine::Color a, engine::Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

template <class Base> class WindowShotFixture : public Base
{
protected:
    void SetUp() override
    {
        if (!testing_support::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(testing_support::XvfbDisplay::Shared(), nullptr) << "Xvfb did not start";
        Base::SetUp();
    }

    void TearDown() override
    {
        m_Window.reset();
        engine::DrawList::Mutable().Clear();
        Base::TearDown();
        engine::Application::Reset();
    }

    // The window, opened on the first call: unpaced frames of a sixtieth of a second.
    engine::SdlBackend* Window()
    {
        if (!m_Window)
        {
            engine::SdlBackendOptions options;
            options.fixedFrameTime = 1.0f / 60.0f;
            options.paced = false;
            m_Window = std::make_unique<engine::SdlBackend>(options);
        }
        return m_Window->IsOpen() ? m_Window.get() : nullptr;
    }

    // A few frames in the window, its picture written to file and read back; none on failure.
    std::optional<engine::PixelImage> Shoot(const std::filesystem::path& file)
    {
        engine::SdlBackend* window = Window();
        if (window == nullptr) return std::nullopt;
        window->RunFrames(3);
        if (!window->SaveScreenshot(file)) return std::nullopt;
        return engine::PngFile::Read(file);
    }

    // Pixels of the colour within a box around a part's centre on the screen (moved by offset).
    static int CountNear(const engine::PixelImage& image, const engine::GameObject& part, int half, engine::Color colour,
                         engine::Vector2 offset = {0.0f, 0.0f})
    {
        const engine::Vector2 centre = Base::ScreenCentre(part) + offset;
        int count = 0;
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x)
            for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                    Near(image.At(x, image.height - 1 - y), colour))
                    ++count;
        return count;
    }

    std::unique_ptr<engine::SdlBackend> m_Window;
};

} // namespace window_shot
