#pragma once

#include "engine/backend/sdl/PixelImage.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine
{

// The program's window and its renderer. Starts SDL's video for as long as it lives. The drawable size in
// pixels is the game's screen size; the window size in points (smaller on high-density displays) is what
// mouse positions come in.
class SdlWindow
{
public:
    SdlWindow(const std::string& title, int width, int height, bool resizable);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False when the window or its renderer could not be made (logged); nothing else works then.
    bool IsOpen() const { return m_Renderer != nullptr; }
    SDL_Window* Window() const { return m_Window; }
    SDL_Renderer* Renderer() const { return m_Renderer; }
    const std::string& RendererName() const { return m_RendererName; }
    std::uint32_t Id() const { return m_Id; }
    // Hidden or minimized: the player cannot see the game.
    bool Invisible() const;

    // Drawable size in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    // Window size in points.
    int PointWidth() const;
    int PointHeight() const;
    // A window position in points to a screen position in pixels, origin bottom-left, y up.
    Vector2 ToScreen(int pointX, int pointY) const;

    // Draws, unseen, once what frames draw (textured and flat geometry, alpha blended and
    // filtered), so that a software GL driver builds its programs for it here rather than in
    // the first frame shown. The next Clear wipes it.
    void WarmUp();
    // Leaves the renderer free for another thread to draw with (made on one thread, drawn
    // with on another): its GL context, if it has one, is current on none here.
    void ReleaseContext();

    void Clear(Color color);
    void Present();
    // What has been drawn since Clear; read before Present. None (logged) when it cannot.
    std::optional<PixelImage> ReadPixels() const;

private:
    bool m_VideoStarted = false;
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::string m_RendererName;
    std::uint32_t m_Id = 0;
};

} // namespace engine
