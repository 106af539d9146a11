#pragma once

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Application.h"
#include "engine/graphics/DrawList.h"
#include "support/XvfbDisplay.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

namespace liveops_test
{

// A screen opened headless, drawn once in a real window on the virtual X display; the test
// reads its pixels where the parts stand.
class PanelScreenshot
{
public:
    ~PanelScreenshot()
    {
        m_Window.reset();
        engine::DrawList::Mutable().Clear();
    }

    std::optional<engine::PixelImage> Shoot(const std::filesystem::path& file)
    {
        engine::SdlBackendOptions options;
        options.fixedFrameTime = 1.0f / 60.0f;
        options.paced = false;
        m_Window = std::make_unique<engine::SdlBackend>(options);
        if (!m_Window->IsOpen()) return std::nullopt;
        m_Window->RunFrames(3);
        if (!m_Window->SaveScreenshot(file)) return std::nullopt;
        return engine::PngFile::Read(file);
    }

    // The template's "#RRGGBBAA" colours.
    static engine::Color Hex(const char* text)
    {
        engine::Color colour;
        engine::TemplateSettings::ParseColor(text, colour);
        return colour;
    }
    static bool Near(engine::Color a, engine::Color b)
    {
        return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
    }
    // The pixel of a point of the 1080 x 1920 layout (from the screen's centre, y up) in the
    // half-size window.
    static engine::Color At(const engine::PixelImage& image, float x, float y)
    {
        return image.At(static_cast<int>(std::lround(270.0f + x / 2.0f)),
                        static_cast<int>(std::lround(480.0f - y / 2.0f)));
    }

private:
    std::unique_ptr<engine::SdlBackend> m_Window;
};

} // namespace liveops_test
