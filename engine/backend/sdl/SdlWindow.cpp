#include "engine/backend/sdl/SdlWindow.h"

#include "engine/backend/sdl/LeakCheckPause.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

namespace engine
{
namespace
{

Uint8 Byte(float channel)
{
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool resizable)
{
    // Sprites are scaled to the window, so filter them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A click that focuses the window is also a tap, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The video driver, D-Bus and the GL driver keep what they allocate here until exit.
    const LeakCheckPause systemLibraries;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        Log::Error(std::string("SdlWindow: SDL video did not start: ") + SDL_GetError());
        return;
    }
    m_VideoStarted = true;

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    m_Window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (m_Window == nullptr)
    {
        Log::Error(std::string("SdlWindow: the window could not be made: ") + SDL_GetError());
        return;
    }
    m_Id = SDL_GetWindowID(m_Window);
    SDL_SetWindowMinimumSize(m_Window, 90, 160);
    m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED);
    if (m_Renderer == nullptr)
    {
        Log::Info(std::string("SdlWindow: no accelerated renderer (") + SDL_GetError() +
                  "), drawing in software");
        m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (m_Renderer == nullptr)
    {
        Log::Error(std::string("SdlWindow: no renderer for the window: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_Renderer, &info) == 0 && info.name != nullptr) m_RendererName = info.name;
    Log::Info("SdlWindow: " + std::to_string(PixelWidth()) + " x " + std::to_string(PixelHeight()) +
              " pixels on " + std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") +
              ", renderer " + m_RendererName);
}

SdlWindow::~SdlWindow()
{
    if (m_Renderer != nullptr) SDL_DestroyRenderer(m_Renderer);
    if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
    if (m_VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::Invisible() const
{
    if (m_Window == nullptr) return true;
    return (SDL_GetWindowFlags(m_Window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

int SdlWindow::PixelWidth() const
{
    int w = 0;
    int h = 0;
    if (m_Renderer != nullptr) SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return w;
}

int SdlWindow::PixelHeight() const
{
    int w = 0;
    int h = 0;
    if (m_Renderer != nullptr) SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return h;
}

int SdlWindow::PointWidth() const
{
    int w = 0;
    int h = 0;
    if (m_Window != nullptr) SDL_GetWindowSize(m_Window, &w, &h);
    return w;
}

int SdlWindow::PointHeight() const
{
    int w = 0;
    int h = 0;
    if (m_Window != nullptr) SDL_GetWindowSize(m_Window, &w, &h);
    return h;
}

Vector2 SdlWindow::ToScreen(int pointX, int pointY) const
{
    const int pointW = std::max(1, PointWidth());
    const int pointH = std::max(1, PointHeight());
    const float scaleX = static_cast<float>(PixelWidth()) / static_cast<float>(pointW);
    const float scaleY = static_cast<float>(PixelHeight()) / static_cast<float>(pointH);
    return {static_cast<float>(pointX) * scaleX,
            static_cast<float>(PixelHeight()) - static_cast<float>(pointY) * scaleY};
}

void SdlWindow::WarmUp()
{
    if (m_Renderer == nullptr) return;
    // A texture as images and texts make them (from 32-bit surfaces with alpha, blended,
    // filtered) and one as flat colours use, each drawn as frames draw them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 128));
    SDL_Texture* image = SDL_CreateTextureFromSurface(m_Renderer, surface);
    SDL_FreeSurface(surface);
    SDL_Texture* flat = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const SDL_Vertex triangle[3] = {{{0, 0}, {255, 255, 255, 200}, {0, 0}},
                                    {{4, 0}, {255, 255, 255, 200}, {1, 0}},
                                    {{0, 4}, {255, 255, 255, 200}, {0, 1}}};
    const SDL_FRect area{0, 0, 4, 4};
    for (SDL_Texture* texture : {image, flat})
    {
        if (texture == nullptr) continue;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(m_Renderer, texture, triangle, 3, nullptr, 0);
        SDL_RenderCopyF(m_Renderer, texture, nullptr, &area);
    }
    SDL_RenderFlush(m_Renderer);
    if (image != nullptr) SDL_DestroyTexture(image);
    if (flat != nullptr) SDL_DestroyTexture(flat);
}

void SdlWindow::ReleaseContext()
{
    // Only a GL renderer has a context; SDL makes it current again on the thread that draws.
    if (SDL_GL_GetCurrentContext() != nullptr) SDL_GL_MakeCurrent(m_Window, nullptr);
}

void SdlWindow::Clear(Color color)
{
    if (m_Renderer == nullptr) return;
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderClear(m_Renderer);
}

void SdlWindow::Present()
{
    if (m_Renderer == nullptr) return;
    // The frame's batch is flushed here: the GL driver builds its programs on the first draw
    // and keeps a few blocks it never frees, in a library unloaded before exit (so no
    // suppression can name it).
    const LeakCheckPause driver;
    SDL_RenderPresent(m_Renderer);
}

std::optional<PixelImage> SdlWindow::ReadPixels() const
{
    if (m_Renderer == nullptr)
    {
        Log::Error("SdlWindow::ReadPixels: no window");
        return std::nullopt;
    }
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    PixelImage image;
    image.width = PixelWidth();
    image.height = PixelHeight();
    image.rgba.resize(image.PixelCount() * 4);
    int read = -1;
    if (!image.Empty())
    {
        // Reading back flushes the batch too (see Present); only the driver's blocks are let go.
        const LeakCheckPause driver;
        read = SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                                    image.width * 4);
    }
    if (read != 0)
    {
        Log::Error(std::string("SdlWindow::ReadPixels: ") + SDL_GetError());
        return std::nullopt;
    }
    // The back buffer has no meaningful alpha; a screenshot is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

} // namespace engine
