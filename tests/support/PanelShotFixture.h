#pragma once

// A screen drawn in a real window on the virtual X display: set up and driven
// headless, then the window draws the same screen and the test reads each part where it stands
// (WindowShot's part helpers, here over ScreenPoint).

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "support/ScreenPoint.h"
#include "support/WindowShot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace testing_support
{

template <class Base> class WithScreenPoints : public Base
{
protected:
    static engine::Vector2 ScreenPoint(const engine::GameObject& part, float fx, float fy)
    {
        return testing_support::ScreenPoint(part, fx, fy);
    }
    static engine::Vector2 ScreenCentre(const engine::GameObject& part)
    {
        return ScreenPoint(part, 0.5f, 0.5f);
    }
};

template <class Base> class PanelShotFixture : public window_shot::WindowShotFixture<WithScreenPoints<Base>>
{
protected:
    using Shots = window_shot::WindowShotFixture<WithScreenPoints<Base>>;

    // The window's picture (copied where PANEL_SCREENSHOTS names), 540 x 960.
    std::optional<engine::PixelImage> Shoot(const char* name)
    {
        auto image = Shots::Shoot(name, "PANEL_SCREENSHOTS");
        EXPECT_TRUE(image) << "no screenshot";
        if (image)
        {
            EXPECT_EQ(image->width, 540);
            EXPECT_EQ(image->height, 960);
        }
        return image;
    }

    // The part lies wholly in the window, at half the size of its 1080 x 1920 layout.
    static void ExpectInWindow(const engine::PixelImage& image, const engine::GameObject& part)
    {
        const engine::Vector2 low = Shots::ScreenPoint(part, 0.0f, 0.0f);
        const engine::Vector2 high = Shots::ScreenPoint(part, 1.0f, 1.0f);
        const std::string name = part.Name();
        EXPECT_GE(low.x, -0.5f) << name;
        EXPECT_GE(low.y, -0.5f) << name;
        EXPECT_LE(high.x, static_cast<float>(image.width) + 0.5f) << name;
        EXPECT_LE(high.y, static_cast<float>(image.height) + 0.5f) << name;
        const engine::Rect rect = part.GetRectTransform()->Rect();
        EXPECT_NEAR(high.x - low.x, rect.width / 2.0f, 1.0f) << name << " drawn at half its layout";
    }

    // An image without a sprite shows its own colour at a fraction of its rectangle.
    static bool ShowsColour(const engine::PixelImage& image, const engine::Image& part, float fx = 0.5f,
                            float fy = 0.5f)
    {
        return window_shot::Near(Shots::PixelIn(image, *part.GetGameObject(), fx, fy), part.Color());
    }
    // Glyph pixels of the colour (taken loosely, as GlyphPixels does) in a box around a text's
    // centre: for a text on a turned part, whose rectangle the corners no longer span.
    static int GlyphsNear(const engine::PixelImage& image, const engine::GameObject& text, int half,
                          engine::Color colour = engine::Color::White())
    {
        return window_shot::CountNear(image, Shots::ScreenCentre(text), half, colour, 0.35f);
    }
    // A button's image in its own colour beside its caption (a tenth in from its left edge),
    // and the caption's glyphs in the caption's colour.
    static void ExpectButton(const engine::PixelImage& image, const engine::Image& button,
                             const engine::GameObject* caption, engine::Color captionColour, int glyphs = 20)
    {
        const std::string name = button.GetGameObject()->Name();
        ExpectInWindow(image, *button.GetGameObject());
        EXPECT_TRUE(ShowsColour(image, button, 0.06f, 0.5f)) << name;
        if (caption == nullptr)
        {
            ADD_FAILURE() << name << " has no caption";
            return;
        }
        EXPECT_GT(Shots::CountInPart(image, *caption, captionColour, 0.35f), glyphs) << name << "'s caption";
    }
};

} // namespace testing_support
