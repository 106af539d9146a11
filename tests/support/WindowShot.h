#pragma once

// Scenes drawn in a real window on the virtual X display and read back by pixels: the test sets up
// what it checks headless, then a window draws the same scene. WindowShotFixture is mixed into a
// fixture with App() (a HeadlessApp); its part helpers need the fixture's ScreenPoint and
// ScreenCentre (HubFixture and those built on it). Screen points are those of the drawing camera
// (origin bottom left): once the window is open, the window's pixels.

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace window_shot
{

// A template's "#RRGGBBAA" colour.
inline engine::Color Hex(const char* text)
{
    engine::Color colour;
    engine::TemplateSettings::ParseColor(text, colour);
    return colour;
}

inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.03f)
{
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
           std::fabs(a.b - b.b) < tolerance;
}

inline float Brightness(engine::Color c)
{
    return c.r + c.g + c.b;
}

// The colour seen through a translucent overlay over the colour under it.
inline engine::Color Over(engine::Color under, engine::Color overlay)
{
    const float a = overlay.a;
    return {under.r * (1.0f - a) + overlay.r * a, under.g * (1.0f - a) + overlay.g * a,
            under.b * (1.0f - a) + overlay.b * a, 1.0f};
}

// The colour of a generated sprite's picture (content/atlases/<atlas>/<name>.png) at a fraction of
// it from its top left; a missing picture fails the test (and gives clear).
inline engine::Color SpriteColour(const char* atlas, const std::string& name, float fx, float fy)
{
    const std::filesystem::path file =
        std::filesystem::path(GAME_CONTENT_DIR) / "atlases" / atlas / (name + ".png");
    const auto image = engine::PngFile::Read(file);
    if (!image)
    {
        ADD_FAILURE() << "no sprite picture " << file;
        return engine::Color::Clear();
    }
    return image->At(static_cast<int>(static_cast<float>(image->width) * fx),
                     static_cast<int>(static_cast<float>(image->height) * fy));
}

// The name of the sprite an image shows, or "" without one.
inline std::string SpriteName(const engine::Image& image)
{
    return image.ActiveSprite() != nullptr ? image.ActiveSprite()->Name() : std::string();
}

// Pixels of the colour in a box of window pixels, rows from the top, clipped to the picture.
inline int CountIn(const engine::PixelImage& image, int x0, int y0, int x1, int y1, engine::Color colour,
                   float tolerance = 0.03f)
{
    int count = 0;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                Near(image.At(x, y), colour, tolerance))
                ++count;
    return count;
}

// Pixels of the colour within a box around a screen point.
inline int CountNear(const engine::PixelImage& image, engine::Vector2 point, int half, engine::Color colour,
                     float tolerance = 0.03f)
{
    const int x = static_cast<int>(point.x);
    const int y = image.height - 1 - static_cast<int>(point.y);
    return CountIn(image, x - half, y - half, x + half, y + half, colour, tolerance);
}

// The window pixel at a screen point.
inline engine::Color PixelAt(const engine::PixelImage& image, engine::Vector2 point)
{
    return image.At(static_cast<int>(std::lround(point.x)),
                    image.height - 1 - static_cast<int>(std::lround(point.y)));
}

// The pixel of a point of the 1080 x 1920 layout (from the screen's centre, y up) in the
// half-size window.
inline engine::Color LayoutPixel(const engine::PixelImage& image, float x, float y)
{
    return image.At(static_cast<int>(std::lround(270.0f + x / 2.0f)),
                    static_cast<int>(std::lround(480.0f - y / 2.0f)));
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

    // A few frames in the window, its picture written to the data folder under that name and read
    // back; none on failure. Where the environment names keepVariable, a copy goes there too (into
    // it when it is a folder).
    std::optional<engine::PixelImage> Shoot(const std::string& name, const char* keepVariable = nullptr)
    {
        return ShootTo(this->App().DataDir() / name, keepVariable);
    }
    // The same, the picture written to file.
    std::optional<engine::PixelImage> ShootTo(const std::filesystem::path& file,
                                              const char* keepVariable = nullptr)
    {
        engine::SdlBackend* window = Window();
        if (window == nullptr) return std::nullopt;
        window->RunFrames(3);
        if (!window->SaveScreenshot(file)) return std::nullopt;
        if (const char* keep = keepVariable != nullptr ? std::getenv(keepVariable) : nullptr)
        {
            std::filesystem::path to(keep);
            if (std::filesystem::is_directory(to)) to /= file.filename();
            std::filesystem::copy_file(file, to, std::filesystem::copy_options::overwrite_existing);
        }
        return engine::PngFile::Read(file);
    }

    // Pixels of the colour within a box around a part's centre on the screen (moved by offset).
    static int CountNear(const engine::PixelImage& image, const engine::GameObject& part, int half,
                         engine::Color colour, engine::Vector2 offset = {0.0f, 0.0f})
    {
        return window_shot::CountNear(image, Base::ScreenCentre(part) + offset, half, colour);
    }
    // Pixels of the colour within a box around the point at a fraction of a part's rectangle
    // (0,0 its lower left).
    static int CountNearPoint(const engine::PixelImage& image, const engine::GameObject& part, float fx,
                              float fy, int half, engine::Color colour)
    {
        return window_shot::CountNear(image, Base::ScreenPoint(part, fx, fy), half, colour);
    }
    // The window pixel at a fraction of a part's rectangle (0,0 its lower left).
    static engine::Color PixelIn(const engine::PixelImage& image, const engine::GameObject& part, float fx,
                                 float fy)
    {
        return PixelAt(image, Base::ScreenPoint(part, fx, fy));
    }

    // Whether the window shows the image part's own sprite (its generated picture of the atlas)
    // at a fraction of both, from their top left, seen through a translucent overlay if one lies
    // over it: the part stands where its rectangle says, in the picture the content gives it.
    static bool ShowsSprite(const engine::PixelImage& image, const engine::Image& part, const char* atlas,
                            float fx, float fy, engine::Color overlay = engine::Color::Clear())
    {
        const engine::Sprite* sprite = part.ActiveSprite();
        if (sprite == nullptr) return false;
        // The image's colour tints its sprite.
        const engine::Color tint = part.Color();
        engine::Color expected = SpriteColour(atlas, sprite->Name(), fx, fy);
        expected = {expected.r * tint.r, expected.g * tint.g, expected.b * tint.b, expected.a};
        return Near(PixelIn(image, *part.GetGameObject(), fx, 1.0f - fy), Over(expected, overlay), 0.04f);
    }
    // Whether the window shows a nine-sliced image part's own picture at a fraction of the part
    // (from its top left) that lies in the picture's middle: there the picture's middle pixel,
    // tinted by the image's colour, is drawn at any size.
    static bool ShowsSlicedMiddle(const engine::PixelImage& image, const engine::Image& part,
                                  const char* atlas, float fx, float fy)
    {
        const engine::Sprite* sprite = part.ActiveSprite();
        if (sprite == nullptr) return false;
        const engine::Color tint = part.Color();
        engine::Color expected = SpriteColour(atlas, sprite->Name(), 0.5f, 0.5f);
        expected = {expected.r * tint.r, expected.g * tint.g, expected.b * tint.b, expected.a};
        return Near(PixelIn(image, *part.GetGameObject(), fx, 1.0f - fy), expected, 0.04f);
    }
    // Whether a part is drawn in the UI skin's picture of that name (content/atlases/UISkin),
    // tinted by its image's colour, at a fraction of it (from its top left) inside the picture's
    // middle or its plain border: clear of its label and of what stands in its middle.
    static testing::AssertionResult ShowsSkin(const engine::PixelImage& image, const engine::GameObject& part,
                                              const std::string& sprite, float fx = 0.12f, float fy = 0.5f)
    {
        const engine::Image* look = part.GetComponent<engine::Image>();
        if (look == nullptr) return testing::AssertionFailure() << part.Name() << " has no image";
        if (SpriteName(*look) != sprite)
            return testing::AssertionFailure()
                   << part.Name() << " shows '" << SpriteName(*look) << "', not '" << sprite << "'";
        if (!ShowsSlicedMiddle(image, *look, "UISkin", fx, fy))
            return testing::AssertionFailure()
                   << part.Name() << " is not drawn in its picture at (" << fx << ", " << fy << ")";
        return testing::AssertionSuccess();
    }
    // Pixels of the colour within a part's rectangle on the screen.
    static int CountInPart(const engine::PixelImage& image, const engine::GameObject& part,
                           engine::Color colour, float tolerance = 0.03f)
    {
        const engine::Vector2 low = Base::ScreenPoint(part, 0.0f, 0.0f);
        const engine::Vector2 high = Base::ScreenPoint(part, 1.0f, 1.0f);
        return CountIn(image, static_cast<int>(low.x), image.height - 1 - static_cast<int>(high.y),
                       static_cast<int>(high.x), image.height - 1 - static_cast<int>(low.y), colour,
                       tolerance);
    }
    // Pixels of a text's glyphs in its colour within its rectangle: small glyphs are smoothed at
    // their edges, so the colour is taken loosely (far from any panel ground).
    static int GlyphPixels(const engine::PixelImage& image, const engine::GameObject& text,
                           engine::Color colour = engine::Color::White())
    {
        return CountInPart(image, text, colour, 0.35f);
    }

    std::unique_ptr<engine::SdlBackend> m_Window;
};

} // namespace window_shot
