#include "engine/backend/sdl/SdlBackend.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlDrawListRenderer.h"
#include "engine/backend/sdl/SdlEvents.h"
#include "engine/backend/sdl/SdlFontCache.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <SDL.h>

namespace engine
{

SdlBackend::SdlBackend(SdlBackendOptions options) : m_Options(std::move(options))
{
    m_Window = std::make_unique<SdlWindow>(m_Options.title, std::max(1, m_Options.width), std::max(1, m_Options.height),
                                           m_Options.resizable);
    if (!m_Window->IsOpen())
        return;
    m_Events = std::make_unique<SdlEvents>(*m_Window);
    m_Fonts = std::make_unique<SdlFontCache>(m_Options.fontFile);
    m_Texts = std::make_unique<SdlTextCache>(m_Window->Renderer(), *m_Fonts);
    m_Textures = std::make_unique<SdlTextureCache>(m_Window->Renderer());
    m_Textures->InstallDecoder();
    m_Renderer = std::make_unique<SdlDrawListRenderer>(m_Window->Renderer(), *m_Textures, *m_Texts, *m_Fonts);
    // The UI lays its texts out with the font the window draws them in.
    m_Measurer = std::make_unique<SdlTextMeasurer>(*m_Fonts);
    TextLayout::SetMeasurer(m_Measurer.get());
    PublishScreenSize();
}

SdlBackend::~SdlBackend()
{
    if (m_Measurer && &TextLayout::Measurer() == m_Measurer.get())
        TextLayout::SetMeasurer(nullptr);
    m_Measurer.reset();
    // Textures and fonts go before the renderer and SDL2_ttf that made them.
    m_Renderer.reset();
    m_Textures.reset();
    m_Texts.reset();
    m_Fonts.reset();
    m_Events.reset();
    m_Window.reset();
}

bool SdlBackend::IsOpen() const
{
    return m_Window && m_Window->IsOpen();
}

int SdlBackend::ScreenWidth() const
{
    return IsOpen() ? m_Window->PixelWidth() : 0;
}

int SdlBackend::ScreenHeight() const
{
    return IsOpen() ? m_Window->PixelHeight() : 0;
}

bool SdlBackend::QuitRequested() const
{
    return m_Quit || Application::IsQuitRequested();
}

void SdlBackend::PublishScreenSize()
{
    const int width = m_Window->PixelWidth();
    const int height = m_Window->PixelHeight();
    if (width > 0 && height > 0)
        Screen::SetSize(width, height);
}

float SdlBackend::NextFrameTime()
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t previous = m_LastCounter;
    m_LastCounter = now;
    m_FrameStartCounter = now;
    if (m_Options.fixedFrameTime > 0.0f)
        return m_Options.fixedFrameTime;
    if (previous == 0)
        return 1.0f / static_cast<float>(std::max(1, Time::TargetFrameRate()));
    const double seconds = static_cast<double>(now - previous) / static_cast<double>(SDL_GetPerformanceFrequency());
    return std::clamp(static_cast<float>(seconds), 0.0f, MaxFrameTime);
}

void SdlBackend::RunFrame()
{
    if (!IsOpen())
    {
        Log::Error("SdlBackend::RunFrame: there is no window; quitting");
        m_Quit = true;
        return;
    }
    const SdlEvents::Frame events = m_Events->Poll();
    if (events.quit)
        m_Quit = true;
    if (events.resized)
        PublishScreenSize();
    if (m_Sink != nullptr)
    {
        for (const PointerSample& sample : events.pointers)
        {
            Exceptions::RunLogged([&] { m_Sink->OnPointer(sample); }, "SdlBackend: the input sink threw");
        }
    }
    Runtime::Frame(NextFrameTime());
    Draw();
    m_Window->Present();
    m_Texts->EndFrame();
    ++m_FramesRun;
    Pace();
}

int SdlBackend::RunFrames(int count)
{
    int run = 0;
    while (run < count && !QuitRequested())
    {
        RunFrame();
        ++run;
    }
    return run;
}

void SdlBackend::Draw()
{
    Color background = m_Options.background;
    if (const Camera* camera = Camera::Main())
        background = camera->BackgroundColor();
    m_Window->Clear(background);
    m_Renderer->Draw(DrawList::Current(), m_Window->PixelHeight());
}

void SdlBackend::Pace()
{
    if (!m_Options.paced)
        return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = 1.0 / static_cast<double>(std::max(1, Time::TargetFrameRate()));
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - m_FrameStartCounter) / frequency;
    if (spent < target)
        SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
}

std::optional<PixelImage> SdlBackend::CapturePixels()
{
    if (!IsOpen())
    {
        Log::Error("SdlBackend::CapturePixels: there is no window");
        return std::nullopt;
    }
    Draw();
    return m_Window->ReadPixels();
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file)
{
    const std::optional<PixelImage> pixels = CapturePixels();
    if (!pixels)
    {
        Log::Error("SdlBackend::SaveScreenshot: nothing to write to " + file.string());
        return false;
    }
    if (!PngFile::Write(file, *pixels))
        return false;
    Log::Info("SdlBackend: screenshot written to " + file.string());
    return true;
}

void SdlBackend::PostMouse(PointerPhase phase, Vector2 screenPosition)
{
    if (!IsOpen())
        return;
    // Screen pixels (y up) back to window points (y down).
    const float scaleX = static_cast<float>(std::max(1, m_Window->PointWidth())) /
                         static_cast<float>(std::max(1, m_Window->PixelWidth()));
    const float scaleY = static_cast<float>(std::max(1, m_Window->PointHeight())) /
                         static_cast<float>(std::max(1, m_Window->PixelHeight()));
    const int x = static_cast<int>(std::lround(screenPosition.x * scaleX));
    const int y = static_cast<int>(
        std::lround((static_cast<float>(m_Window->PixelHeight()) - screenPosition.y) * scaleY));
    SDL_Event event{};
    switch (phase)
    {
    case PointerPhase::Down:
    case PointerPhase::Up:
        event.type = phase == PointerPhase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = m_Window->Id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = phase == PointerPhase::Down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        break;
    case PointerPhase::Move:
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = m_Window->Id();
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
        break;
    case PointerPhase::Cancel:
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = m_Window->Id();
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    }
    if (SDL_PushEvent(&event) < 0)
        Log::Error(std::string("SdlBackend::PostMouse: the event was not queued: ") + SDL_GetError());
}

int SdlBackend::DrawnItems() const
{
    return m_Renderer ? m_Renderer->DrawnItems() : 0;
}

int SdlBackend::PlaceholderItems() const
{
    return m_Renderer ? m_Renderer->PlaceholderItems() : 0;
}

const std::string& SdlBackend::RendererName() const
{
    static const std::string none;
    return IsOpen() ? m_Window->RendererName() : none;
}

} // namespace engine
