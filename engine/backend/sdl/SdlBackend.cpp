#include "engine/backend/sdl/SdlBackend.h"

#include "engine/backend/sdl/LeakCheckPause.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlDrawListRenderer.h"
#include "engine/backend/sdl/SdlDriverPreload.h"
#include "engine/backend/sdl/SdlEvents.h"
#include "engine/backend/sdl/SdlFontCache.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Material.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <string_view>
#include <type_traits>

#include <SDL.h>

namespace engine
{
namespace
{

// Taken while the program is loaded, before main runs: what the start-up figures count from.
const std::chrono::steady_clock::time_point ProgramLoaded = std::chrono::steady_clock::now();

std::string MsSinceProgramLoaded()
{
    const auto elapsed = std::chrono::steady_clock::now() - ProgramLoaded;
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) +
           " ms after the program started";
}

// A 64-bit hash of what a frame's picture is made of, eight bytes a step (FNV-1a's prime, with a
// shift so high bits reach low ones). Each step is a one-to-one map of the running value, so a
// change within any one step always changes the result.
class PictureHash
{
public:
    void Bytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t))
        {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, sizeof(word));
            Mix(word);
        }
        for (; i < size; ++i)
            Mix(bytes[i]);
    }
    template <class T> void Add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof(value));
    }
    void Add(std::string_view text)
    {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    void Add(const std::string& text) { Add(std::string_view(text)); }
    std::uint64_t Value() const { return m_Value; }

private:
    void Mix(std::uint64_t word)
    {
        m_Value = (m_Value ^ word) * 0x100000001b3ull;
        m_Value ^= m_Value >> 29;
    }

    std::uint64_t m_Value = 0xcbf29ce484222325ull;
};

} // namespace

SdlBackend::SdlBackend(SdlBackendOptions options) : SdlBackend(std::move(options), &SdlBackend::OpenWindow) {}

SdlBackend::SdlBackend(SdlBackendOptions options, SdlWindowOpener opener) : m_Options(std::move(options))
{
    if (!m_Options.openInBackground)
    {
        Adopt(opener(m_Options));
        return;
    }
    // SDL video starts here, before this program's other threads do: its start may fork (D-Bus
    // starting a session bus), and a child forked while another thread holds an allocator's lock
    // can hang on it, with the window's opening waiting on the child. The window only counts one
    // more start of it.
    {
        const LeakCheckPause videoDriver;
        m_VideoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!m_VideoStarted) Log::Error(std::string("SdlBackend: SDL video did not start: ") + SDL_GetError());
    m_Opening = std::async(std::launch::async,
                           [opener = std::move(opener), options = m_Options]() -> std::unique_ptr<SdlWindow>
                           {
                               std::unique_ptr<SdlWindow> window = opener(options);

                               if (window && window->IsOpen())
                               {
                                   window->WarmUp();
                                   window->ReleaseContext();
                               }
                               return window;
                           });
    // Meanwhile, what the game's first frames need of the window.
    StartTexts();
    Screen::SetSize(std::max(1, m_Options.width), std::max(1, m_Options.height));
}

std::unique_ptr<SdlWindow> SdlBackend::OpenWindow(const SdlBackendOptions& options)
{
    // The GL driver loads on its own thread while SDL video starts and the window is made;
    // by the time the renderer wants it, it is loaded or nearly.
    const SdlDriverPreload driver;
    return std::make_unique<SdlWindow>(options.title, std::max(1, options.width), std::max(1, options.height),
                                       options.resizable);
}

void SdlBackend::StartTexts()
{
    if (m_Fonts) return;
    m_Fonts = std::make_unique<SdlFontCache>(m_Options.fontFile);
    // The UI lays its texts out with the font the window draws them in.
    m_Measurer = std::make_unique<SdlTextMeasurer>(*m_Fonts);
    TextLayout::SetMeasurer(m_Measurer.get());
    m_Decoding = std::make_unique<SdlImageDecoding>();
    // The window draws the list every frame, so the UI pass builds it every frame.
    DrawList::AddPresenter();
    m_Presenting = true;
}

void SdlBackend::Adopt(std::unique_ptr<SdlWindow> window)
{
    m_Window = std::move(window);
    if (!IsOpen())
    {
        if (m_Options.openInBackground) Log::Error("SdlBackend: the window did not open; quitting");
        return;
    }
    m_Events = std::make_unique<SdlEvents>(*m_Window);
    StartTexts();
    m_Texts = std::make_unique<SdlTextCache>(m_Window->Renderer(), *m_Fonts);
    m_Textures = std::make_unique<SdlTextureCache>(m_Window->Renderer());
    m_Renderer = std::make_unique<SdlDrawListRenderer>(m_Window->Renderer(), *m_Textures, *m_Texts, *m_Fonts);
    PublishScreenSize();
    // What there is to show at once: the background of a window opened in the constructor,
    // the frame that took a window opened in the background.
    DrawListChanged();
    Present();
}

void SdlBackend::TakeWindow(bool wait)
{
    if (!m_Opening.valid()) return;
    if (!wait && m_Opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Adopt(m_Opening.get());
}

void SdlBackend::FinishOpening()
{
    TakeWindow(true);
}

SdlBackend::~SdlBackend()
{
    // A window still opening is closed like an open one.
    if (m_Opening.valid()) m_Window = m_Opening.get();
    if (m_Presenting) DrawList::RemovePresenter();
    if (m_Measurer && &TextLayout::Measurer() == m_Measurer.get()) TextLayout::SetMeasurer(nullptr);
    m_Measurer.reset();
    // Textures and fonts go before the renderer and SDL2_ttf that made them.
    m_Renderer.reset();
    m_Textures.reset();
    m_Decoding.reset();
    m_Texts.reset();
    m_Fonts.reset();
    m_Events.reset();
    m_Window.reset();
    if (m_VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::IsOpen() const
{
    return m_Window && m_Window->IsOpen();
}

bool SdlBackend::ShowErrorMessage(const std::string& title, const std::string& text)
{
    FinishOpening();
    SDL_Window* parent = IsOpen() ? m_Window->Window() : nullptr;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), parent) == 0) return true;
    Log::Error(std::string("SdlBackend: the message box could not be shown: ") + SDL_GetError());
    return false;
}

int SdlBackend::ScreenWidth() const
{
    if (Opening()) return std::max(1, m_Options.width);
    return IsOpen() ? m_Window->PixelWidth() : 0;
}

int SdlBackend::ScreenHeight() const
{
    if (Opening()) return std::max(1, m_Options.height);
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
    if (width > 0 && height > 0) Screen::SetSize(width, height);
}

float SdlBackend::NextFrameTime()
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t previous = m_LastCounter;
    m_LastCounter = now;
    m_FrameStartCounter = now;
    if (m_Options.fixedFrameTime > 0.0f)
    {
        m_Clock.Advance(m_Options.fixedFrameTime);
        return m_Options.fixedFrameTime;
    }
    if (previous == 0) return 1.0f / static_cast<float>(std::max(1, Time::TargetFrameRate()));
    const double seconds =
        static_cast<double>(now - previous) / static_cast<double>(SDL_GetPerformanceFrequency());
    return std::clamp(static_cast<float>(seconds), 0.0f, MaxFrameTime);
}

void SdlBackend::RunFrame()
{
    TakeWindow(false);
    if (Opening())
    {
        // No window yet: the game runs on unseen until its start-up has settled, then waits.
        Runtime::Frame(NextFrameTime());
        ++m_FramesRun;
        if (!StartUpSettled() && m_FramesRun < MaxStartUpFrames) return;
        TakeWindow(true);
        if (!IsOpen())
        {
            m_Quit = true;
            return;
        }
        NoteStartUp();
        Pace();
        return;
    }
    if (!IsOpen())
    {
        Log::Error("SdlBackend::RunFrame: there is no window; quitting");
        m_Quit = true;
        return;
    }
    SdlEvents::Frame events = std::move(m_Waiting);
    m_Waiting = {};
    m_Events->Poll(events);
    if (events.quit) m_Quit = true;
    if (events.resized) PublishScreenSize();
    if (m_Sink != nullptr)
    {
        for (const PointerSample& sample : events.pointers)
        {
            Exceptions::RunLogged([&] { m_Sink->OnPointer(sample); }, "SdlBackend: the input sink threw");
        }
    }
    Runtime::Frame(NextFrameTime());
    if (DrawListChanged() || events.redraw) m_PresentPending = true;
    if (m_PresentPending && PresentDue()) Present();
    ++m_FramesRun;
    NoteStartUp();
    // The start-up's last picture is not left waiting for a later change.
    if (m_PresentPending && m_StartUpDone) Present();
    Pace();
}

bool SdlBackend::PresentDue() const
{
    // The start-up frames run back to back: a loading bar that moves each of them is shown no
    // more often than every StartUpPresentPeriods display refreshes, as a present costs far
    // more than such a frame.
    if (!m_Options.paced || m_StartUpDone || m_FramesPresented == 0) return true;
    const std::uint64_t period = SDL_GetPerformanceFrequency() * StartUpPresentPeriods /
                                 static_cast<std::uint64_t>(std::max(1, Time::TargetFrameRate()));
    return SDL_GetPerformanceCounter() - m_LastPresentCounter >= period;
}

void SdlBackend::Present()
{
    m_PresentPending = false;
    m_LastPresentCounter = SDL_GetPerformanceCounter();
    Draw();
    m_Window->Present();
    m_Texts->EndFrame();
    m_PresentedFingerprint = m_Fingerprint;
    if (++m_FramesPresented == 1) Log::Info("SdlBackend: first frame presented, " + MsSinceProgramLoaded());
}

bool SdlBackend::StartUpSettled() const
{
    return DrawList::Current().Size() > 0 && ContentSystem::PendingCount() == 0 && !Application::IsLoading();
}

void SdlBackend::NoteStartUp()
{
    if (m_StartUpDone) return;
    if (!StartUpSettled() && m_FramesRun < MaxStartUpFrames) return;
    m_StartUpDone = true;
    Log::Info("SdlBackend: start-up frames done at frame " + std::to_string(m_FramesRun) + " (" +
              std::to_string(m_FramesPresented) + " presented), " + MsSinceProgramLoaded());
}

std::uint64_t SdlBackend::Fingerprint() const
{
    // The list's own version moves whenever an item changed; beyond it the picture depends on
    // the background, the drawable size and the values of the materials drawn (carried by
    // identity in the items).
    PictureHash hash;
    hash.Add(Background());
    hash.Add(m_Window->PixelWidth());
    hash.Add(m_Window->PixelHeight());
    const DrawList& list = DrawList::Current();
    hash.Add(list.Version());
    for (const DrawItem& item : list.Items())
        if (item.material)
        {
            hash.Add(item.material.get());
            hash.Add(item.material->Version());
        }
    return hash.Value();
}

bool SdlBackend::DrawListChanged()
{
    if (!IsOpen()) return false;
    m_Fingerprint = Fingerprint();
    return m_FramesPresented == 0 || m_Fingerprint != m_PresentedFingerprint;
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

Color SdlBackend::Background() const
{
    if (const Camera* camera = Camera::Main()) return camera->BackgroundColor();
    return m_Options.background;
}

void SdlBackend::Draw()
{
    m_Window->Clear(Background());
    m_Renderer->Draw(DrawList::Current(), m_Window->PixelHeight());
}

void SdlBackend::Pace()
{
    if (!m_Options.paced || !m_StartUpDone) return;
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t period = frequency / static_cast<std::uint64_t>(std::max(1, Time::TargetFrameRate()));
    // Frames keep to a fixed cadence, so waits rounded to whole milliseconds do not add up; a
    // frame that ran over a whole period starts the cadence again instead of being caught up.
    if (m_Deadline == 0 || m_FrameStartCounter > m_Deadline + period) m_Deadline = m_FrameStartCounter;
    m_Deadline += period;
    // Asleep in the window system's wait, not spinning: events that come in are taken for the
    // next frame, which still starts on time (a quit ends the wait).
    while (!m_Waiting.quit)
    {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (now >= m_Deadline) return;
        const auto ms = static_cast<int>(((m_Deadline - now) * 1000 + frequency - 1) / frequency);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, ms) != 0) m_Events->Handle(event, m_Waiting);
    }
}

std::optional<PixelImage> SdlBackend::CapturePixels()
{
    FinishOpening();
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
    if (!PngFile::Write(file, *pixels)) return false;
    Log::Info("SdlBackend: screenshot written to " + file.string());
    return true;
}

void SdlBackend::PostMouse(PointerPhase phase, Vector2 screenPosition)
{
    FinishOpening();
    if (!IsOpen()) return;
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

void SdlBackend::PostKey(char key, bool down)
{
    FinishOpening();
    if (!IsOpen()) return;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = m_Window->Id();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDL_Keycode>(key);
    if (SDL_PushEvent(&event) < 0)
        Log::Error(std::string("SdlBackend::PostKey: the event was not queued: ") + SDL_GetError());
}

int SdlBackend::DrawnItems() const
{
    return m_Renderer ? m_Renderer->DrawnItems() : 0;
}

int SdlBackend::PlaceholderItems() const
{
    return m_Renderer ? m_Renderer->PlaceholderItems() : 0;
}

int SdlBackend::LabelsDrawn() const
{
    return m_Renderer ? m_Renderer->LabelsDrawn() : 0;
}

const std::string& SdlBackend::RendererName() const
{
    static const std::string none;
    return IsOpen() ? m_Window->RendererName() : none;
}

} // namespace engine
