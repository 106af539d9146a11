/*
 * Writes a small but complete content folder to disk, so that tests can load a screen through real
 * files. The constructor creates everything, and a test then needs just the root path. The files
 * refer to each other by name: the catalog gives the path of the atlas and the template, the atlas
 * gives an image or a colour for each sprite, and the template picks sprites by atlas and name. A
 * name changed in one place has to be changed in the others too.
 */
#pragma once

#include "engine/backend/sdl/PngFile.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

namespace sdl_test
{

// A content folder with one screen: an image from an atlas (a real PNG), a Latin and a Chinese
// title, and a button with a label, on a 1080 x 1920 canvas. Removed afterwards.
class SampleContent
{
public:
    // The hero picture: left half red, right half green.
    static constexpr int HeroPixels = 64;

    SampleContent() : m_Folder("sdl-sample")
    {
        // Directories come before the files that go into them; "atlases" is created on the way to
        // "Icons".
        std::filesystem::create_directories(m_Folder / "atlases" / "Icons");
        std::filesystem::create_directories(m_Folder / "templates");
        Write("catalog.json", R"({ "entries": {
            "SampleScreen": { "file": "templates/SampleScreen.json", "type": "Template" },
            "Icons": { "file": "atlases/Icons.json", "type": "Atlas" } } })");
        // The two sprites cover both kinds: "hero" has an image file, while "button_bg" has just a
        // colour and a size.
        Write("atlases/Icons.json", R"({ "name": "Icons", "pixelsPerUnit": 100, "sprites": [
            { "name": "hero", "file": "atlases/Icons/hero.png" },
            { "name": "button_bg", "color": "#E0B040", "width": 100, "height": 40 } ] })");
        // The parts are spaced so that their boxes stay apart: Title and Subtitle are each 120
        // high and sit 150 apart, which leaves a gap of 30.
        Write("templates/SampleScreen.json", R"({
  "name": "SampleScreen", "ui": true,
  "components": [
    { "type": "Canvas", "settings": { "renderMode": "ScreenSpaceOverlay" } },
    { "type": "CanvasScaler", "settings": { "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "match": 0 } },
    { "type": "GraphicRaycaster" } ],
  "children": [
    { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
    { "name": "Background", "transform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      "components": [ { "type": "Image", "settings": { "color": "#203040" } } ] },
    { "name": "Hero", "transform": { "anchoredPosition": [0, 500], "sizeDelta": [400, 400] },
      "components": [ { "type": "Image", "settings": { "atlas": "Icons", "sprite": "hero" } } ] },
    { "name": "Title", "transform": { "anchoredPosition": [0, 150], "sizeDelta": [1000, 120] },
      "components": [ { "type": "Text", "settings": { "text": "Idle Battle", "fontSize": 90, "alignment": "MiddleCenter", "color": "#FFFFFF" } } ] },
    { "name": "Subtitle", "transform": { "anchoredPosition": [0, 0], "sizeDelta": [1000, 120] },
      "components": [ { "type": "Text", "settings": { "text": "挂机战斗", "fontSize": 90, "alignment": "MiddleCenter", "color": "#FFE040" } } ] },
    { "name": "StartBtn", "transform": { "anchoredPosition": [0, -400], "sizeDelta": [500, 160] },
      "components": [ { "type": "Image", "settings": { "atlas": "Icons", "sprite": "button_bg" } }, { "type": "Button" } ],
      "children": [
        { "name": "Label", "transform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          "components": [ { "type": "Text", "settings": { "text": "开始 Start", "fontSize": 60, "alignment": "MiddleCenter", "color": "#000000", "raycastTarget": false } } ] } ] }
  ]
})");
        engine::PixelImage hero;
        hero.width = HeroPixels;
        hero.height = HeroPixels;
        // Four bytes a pixel, 64 x 64 x 4 = 16384 in all; sized first because the loop writes
        // through a raw pointer.
        hero.rgba.resize(hero.PixelCount() * 4);
        for (int y = 0; y < HeroPixels; ++y)
        {
            for (int x = 0; x < HeroPixels; ++x)
            {
                // Rows follow each other without padding. For x = 32, y = 1 the offset is (64 +
                // 32) * 4 = 384, the first green pixel of the second row.
                std::uint8_t* pixel = hero.rgba.data() + (static_cast<std::size_t>(y) * HeroPixels + x) * 4;
                // Columns 0 to 31 are red and 32 to 63 green, so a mirrored picture can be told
                // from a correct one.
                pixel[0] = x < HeroPixels / 2 ? 255 : 0;
                pixel[1] = x < HeroPixels / 2 ? 0 : 255;
                pixel[2] = 0;
                pixel[3] = 255;
            }
        }
        engine::PngFile::Write(m_Folder / "atlases" / "Icons" / "hero.png", hero);
    }
    // The folder has one owner, so a copy must not end up sharing it.
    SampleContent(const SampleContent&) = delete;
    SampleContent& operator=(const SampleContent&) = delete;

    // For use while this object lives; the files go with it.
    const std::filesystem::path& Root() const { return m_Folder.Path(); }

private:
    void Write(const std::string& relative, const std::string& text) const { m_Folder.Write(relative, text); }

    testing_support::TempFolder m_Folder;
};

} // namespace sdl_test
