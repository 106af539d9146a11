#pragma once

#include "engine/backend/FrameClock.h"
#include "engine/backend/IBackend.h"
#include "engine/backend/sdl/PixelImage.h"
#include "engine/backend/sdl/SdlEvents.h"
#include "engine/core/Math.h"
#include "engine/input/IInputSink.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace engine
{

class SdlDrawListRenderer;
class SdlEvents;
class SdlFontCache;
class SdlImageDecoding;
class SdlTextCache;
class SdlTextMeasurer;
class SdlTextureCache;
class SdlWindow;

struct SdlBackendOptions
{
    std::string title = "Idle Battle";
    // Window size in points: the 1080 x 1920 layout at half size by default.
    int width = 540;
    int height = 960;
    bool resizable = true;
    // Above 0: every frame lasts this long in game time, whatever the wall clock says (tests,
    // screenshots that must not depend on the machine's speed); an installed virtual clock
    // moves on with it.
    float fixedFrameTime = 0.0f;
    // Wait between frames to keep to the target frame rate (Time::TargetFrameRate), once the
    // start-up frames are done (see StartUpDone).
    bool paced = true;
    // The font texts fall back to.
    std::string fontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // Cleared to when no camera gives a background colour.
    Color background{0.11f, 0.11f, 0.13f, 1.0f};
    // The window opens on a thread of its own while the first frames already run (see
    // SdlBackend); otherwise the constructor opens it.
    bool openInBackground = false;
};

// Makes the window (SDL video, the window and its renderer) for the backend's options.
using SdlWindowOpener = std::function<std::unique_ptr<SdlWindow>(const SdlBackendOptions&)>;

// The windowed backend: an SDL2 window that draws the frame's draw list (UI, world renderers
// and skeleton placeholders, which all put their items in it), the left mouse button as the
// finger, and the window's quit, pause and focus notices (through engine::Application). The
// screen size published to engine::Screen is the window's drawable size in pixels.
//
// The window shows the background as soon as it is open. A frame is presented only when its
// draw list differs from the one last shown, or after a window change that needs the picture
// again (exposed, shown, resized, focus). Between paced frames the thread sleeps in the window
// system's event wait, taking the events that come in for the next frame. The start-up frames
// (until StartUpDone) run back to back, so the first screen is not held up by the frame rate;
// when paced, a changed picture among them is presented at most every StartUpPresentPeriods
// frame periods, the last one at the latest when the start-up ends.
//
// Opened in the background, the window (about a tenth of a second of SDL video and GL driver
// start-up) opens on its own thread while the game's first frames run: the fonts, the text
// measurer and the screen size (the window's, in points) are there from the first frame, and
// nothing is shown until the window is. A frame that finds the window open takes it and
// presents what that frame drew; a start-up that settles before the window is there waits for
// it, so the start-up never ends unshown. Only the opening thread touches SDL video until
// then; the main thread draws from then on (the renderer's GL context is handed over).
class SdlBackend final : public IBackend
{
public:
    // Longest frame time handed to the game, so a stall (a dragged window) is not a time jump.
    static constexpr float MaxFrameTime = 1.0f / 3.0f;
    // The start-up ends here at the latest, even if loads never settle.
    static constexpr std::int64_t MaxStartUpFrames = 240;
    // The loading bar moves smoothly at half the frame rate, and each present of it is a
    // frame's worth of the software renderer's time taken from the load.
    static constexpr int StartUpPresentPeriods = 2;

    explicit SdlBackend(SdlBackendOptions options = {});
    // The window made by `opener` (tests hold it back) instead of OpenWindow.
    SdlBackend(SdlBackendOptions options, SdlWindowOpener opener);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when no window could be made (logged); frames then only ask to quit. False too
    // while the window is still opening.
    bool IsOpen() const;
    // The window is being opened in the background and no frame has taken it yet.
    bool Opening() const { return m_Opening.valid(); }
    // Waits for a window being opened and takes it; IsOpen tells then whether there is one.
    void FinishOpening();
    // The real window: SDL video, the window and its renderer (with the GL driver's libraries
    // loaded alongside).
    static std::unique_ptr<SdlWindow> OpenWindow(const SdlBackendOptions& options);

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    // Events to the sink, one engine frame, then the draw list drawn and shown.
    void RunFrame() override;
    // The window asked to close, RequestQuit, or engine::Application::Quit.
    bool QuitRequested() const override;
    void RequestQuit() override { m_Quit = true; }
    void SetInputSink(IInputSink* sink) override { m_Sink = sink; }

    std::int64_t FramesRun() const { return m_FramesRun; }
    // Pictures presented (drawn and shown): the background when the window opened, then the
    // frames whose draw list changed or that a window change asked for.
    std::int64_t FramesPresented() const { return m_FramesPresented; }
    // The start-up frames are done: the last frame ended with a non-empty draw list, no content
    // load pending and the game no longer loading (or MaxStartUpFrames were run). Frames are
    // paced from then on.
    bool StartUpDone() const { return m_StartUpDone; }

    // The current draw list, with the background and the drawable size, differs from what was
    // last presented: DrawList::Version(), the background, the drawable size and the versions
    // of the materials drawn, against those of the last present.
    bool DrawListChanged();
    // Runs up to `count` frames, fewer when quit is asked; returns the number run.
    int RunFrames(int count);

    // The last frame's draw list drawn again and read back (not shown). None (logged) when
    // there is no window.
    std::optional<PixelImage> CapturePixels();
    // CapturePixels written to a PNG file; false (logged) on failure.
    bool SaveScreenshot(const std::filesystem::path& file);

    // Puts a mouse event in the window's event queue as the window system would, at a screen
    // position in pixels (origin bottom-left); the next frame delivers it. Down and Up press
    // and release the left button, Move moves the mouse, Cancel takes the focus away.
    void PostMouse(PointerPhase phase, Vector2 screenPosition);
    // Puts a key press or release of a printable key ('a', '7') in the event queue.
    void PostKey(char key, bool down);

    // Shows text in an error message box titled title over the window (on its own without a
    // window) and waits until the player closes it; false (logged) when none could be shown.
    bool ShowErrorMessage(const std::string& title, const std::string& text);

    // Items drawn by the last frame, and placeholders among them (tests).
    int DrawnItems() const;
    int PlaceholderItems() const;
    // Names written over items by the last frame (debug drawing only).
    int LabelsDrawn() const;
    const std::string& RendererName() const;

private:
    // Takes the opened window when it is there (or, with `wait`, once it is).
    void TakeWindow(bool wait);
    // The window made: its events, texts, textures and renderer, then its first picture.
    void Adopt(std::unique_ptr<SdlWindow> window);
    // What the UI needs of the window before it opens: fonts, the text measurer, the image
    // decoder and the draw list's presenter.
    void StartTexts();
    // The start-up's last frame: a picture, nothing loading.
    bool StartUpSettled() const;
    void PublishScreenSize();
    float NextFrameTime();
    // The main camera's background colour, else the options' one.
    Color Background() const;
    void Draw();
    void Present();
    // A changed picture may be presented now (see RunFrame's start-up frames).
    bool PresentDue() const;
    void NoteStartUp();
    void Pace();
    std::uint64_t Fingerprint() const;

    SdlBackendOptions m_Options;
    std::unique_ptr<SdlWindow> m_Window;
    std::unique_ptr<SdlEvents> m_Events;
    std::unique_ptr<SdlFontCache> m_Fonts;
    std::unique_ptr<SdlTextCache> m_Texts;
    std::unique_ptr<SdlTextureCache> m_Textures;
    std::unique_ptr<SdlDrawListRenderer> m_Renderer;
    std::unique_ptr<SdlTextMeasurer> m_Measurer;
    std::unique_ptr<SdlImageDecoding> m_Decoding;
    std::future<std::unique_ptr<SdlWindow>> m_Opening;
    bool m_VideoStarted = false; // started here for a window opened in the background
    IInputSink* m_Sink = nullptr;
    bool m_Quit = false;
    bool m_Presenting = false;     // counted as a presenter of the draw list
    bool m_PresentPending = false; // a changed picture not yet shown
    std::uint64_t m_LastPresentCounter = 0;
    std::int64_t m_FramesRun = 0;
    std::uint64_t m_LastCounter = 0;
    FrameClock m_Clock;
    std::uint64_t m_FrameStartCounter = 0;
    // When the next paced frame is due (performance counter).
    std::uint64_t m_Deadline = 0;
    // Events taken while waiting between frames, delivered by the next frame.
    SdlEvents::Frame m_Waiting;
    std::int64_t m_FramesPresented = 0;
    std::uint64_t m_Fingerprint = 0;
    std::uint64_t m_PresentedFingerprint = 0;
    bool m_StartUpDone = false;
};

} // namespace engine
