#include "GameShell.h"

#include "GameStart.h"
#include "LoadProgressView.h"
#include "StartUpHold.h"
#include "StopSignals.h"

#include "core/assets/VeskoStreamProcessor.h"

#include "engine/audio/AudioDevice.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlAudioStarter.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace app
{
namespace
{

// Enciphered bundles are read with the key of the stored settings (the game's own by default).
void InstallBundleCipher()
{
    engine::ContentSystem::SetStreamProcessor(std::make_shared<VeskoStreamProcessor>(
        VeskoStreamProcessor::KeyFromSettings(engine::StoredSettings::Main())));
}

bool StartContent(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        engine::Log::Info("idle battle: no content folder at " + folder.string() +
                          "; starting without content");
        return false;
    }
    return engine::ContentSystem::Initialize(folder);
}

bool StopAsked(const engine::IBackend& backend)
{
    return backend.QuitRequested() || engine::Application::IsQuitRequested() || StopSignals::Raised();
}

// Runs frames until the count is reached or a quit is asked; returns the frames run. The
// start-up's hold on the content ends when the start-up has settled.
int Loop(engine::IBackend& backend, const AppOptions& options, StartUpHold& hold,
         const std::function<void()>& afterFrame = {})
{
    int run = 0;
    while (!options.frames || run < *options.frames)
    {
        if (StopAsked(backend)) break;
        backend.RunFrame();
        hold.AfterFrame();
        if (afterFrame) afterFrame();
        ++run;
    }
    return run;
}

// Raises the game's quit handlers, which save; false, logged, when a write they made did not
// reach the stored settings, so the run ends with a failure code.
bool SaveAtExit()
{
    engine::StoredSettings& settings = engine::StoredSettings::Main();
    const std::uint64_t failedBefore = settings.FailedWrites();
    engine::Application::NotifyQuitting();
    // The saves are queued to the writer: every one is committed (or counted failed) first.
    settings.WaitCommitted();
    if (settings.FailedWrites() == failedBefore) return true;
    engine::Log::Error("idle battle: saving at exit failed (" +
                       std::to_string(settings.FailedWrites() - failedBefore) +
                       " writes not stored); what this run changed since its last save is lost");
    return false;
}

// The first scene's templates, read and parsed before it is built (see PrepareStart); given
// back once it is built, which holds what it keeps.
using WarmTemplates = std::vector<engine::ContentHandle<engine::TemplateAsset>>;

void BuildFirstScene(const FirstScene& firstScene, WarmTemplates& warm)
{
    if (firstScene)
    {
        try
        {
            firstScene();
        }
        catch (const std::exception& error)
        {
            engine::Log::Error(std::string("idle battle: building the first scene threw: ") + error.what());
        }
    }
    for (const auto& handle : warm)
        handle.Release();
    warm.clear();
}

// The data folder, the stored settings and the content: what the first scene needs, with the
// templates it is built from loaded into the content cache (`warm` holds them). False, logged
// and with the reason in `failure`, when nothing could be saved (the game does not start then).
bool PrepareStart(int argc, char** argv, const AppOptions& options, const StartTemplates& templates,
                  WarmTemplates& warm, std::string& failure)
{
    const std::filesystem::path dataFolder = engine::DataFolder::Resolve(argc, argv);
    if (dataFolder.empty())
    {
        failure = "No data folder can be used; nothing could be saved, so the game does not start.";
        engine::Log::Error(
            "idle battle: no data folder can be used; nothing could be saved, so the game does not start");
        return false;
    }
    engine::DataFolder::SetCurrent(dataFolder);
    if (!engine::StoredSettings::OpenMain(dataFolder))
    {
        failure = "The stored settings in " + dataFolder.string() +
                  " cannot be opened; nothing could be saved, so the game does not start.";
        engine::Log::Error("idle battle: the stored settings in " + dataFolder.string() +
                           " cannot be opened; nothing could be saved, so the game does not start");
        return false;
    }
    engine::Log::Info("idle battle: data folder " + dataFolder.string());

    GameStart::RegisterContentTypes();
    InstallBundleCipher();
    if (StartContent(options.contentDir)) warm = GameShell::WarmUp(templates);
    return true;
}

// Game time and "now" move together, a fixed step per frame, from the real time of start; the
// system clock is back once it goes.
class SteppedClock
{
public:
    SteppedClock() : m_Clock(engine::Clock::UtcMilliseconds()) { engine::Clock::SetSource(&m_Clock); }
    ~SteppedClock() { engine::Clock::SetSource(nullptr); }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

private:
    engine::VirtualClockSource m_Clock;
};

int RunHeadless(const AppOptions& options, const FirstScene& firstScene, WarmTemplates& warm)
{
    const SteppedClock clock;
    int frames = 0;
    bool saved = true;
    {
        engine::HeadlessBackend backend;
        backend.SetInputSink(&engine::EventSystem::Input());
        StartUpHold hold;
        BuildFirstScene(firstScene, warm);
        frames = Loop(backend, options, hold);
        saved = SaveAtExit();
        engine::Runtime::Reset();
    }
    engine::Log::Info("idle battle: headless run ended after " + std::to_string(frames) + " frames");
    return saved ? 0 : 1;
}

int RunWindowed(std::unique_ptr<engine::SdlBackend> window, const AppOptions& options,
                const FirstScene& firstScene, WarmTemplates& warm)
{
    engine::SdlBackend& backend = *window;
    if (!backend.IsOpen() && !backend.Opening())
    {
        engine::Log::Error("idle battle: no window could be opened (is DISPLAY set?); try --headless");
        return 1;
    }
    std::optional<SteppedClock> stepped;
    if (options.fixedStep) stepped.emplace();
    // Once the window is open (SDL video is started): the audio device opens on a thread of its
    // own while frames run, installed when it is ready (the recorder plays until then). SDL
    // keeps the signal handlers it finds in place; ours are installed again all the same, so
    // they are the ones that run whatever SDL did.
    std::unique_ptr<engine::SdlAudioStarter> audio;
    const auto startAudio = [&audio, &backend]
    {
        if (audio || !backend.IsOpen()) return;
        StopSignals::Install();
        audio = std::make_unique<engine::SdlAudioStarter>();
    };
    startAudio();

    backend.SetInputSink(&engine::EventSystem::Input());
    StartUpHold hold;
    BuildFirstScene(firstScene, warm);
    const int frames = Loop(backend, options, hold, startAudio);
    int code = 0;
    if (options.screenshot && !backend.SaveScreenshot(*options.screenshot)) code = 1;
    if (!backend.IsOpen())
    {
        backend.FinishOpening();
        if (!backend.IsOpen())
        {
            engine::Log::Error("idle battle: no window could be opened (is DISPLAY set?); try --headless");
            code = 1;
        }
    }
    if (!SaveAtExit()) code = 1;
    engine::Runtime::Reset();
    engine::AudioDevice::Install(nullptr);
    audio.reset();
    engine::Log::Info("idle battle: window closed after " + std::to_string(frames) + " frames");
    return code;
}

} // namespace

WarmTemplates GameShell::WarmUp(const StartTemplates& templates)
{
    WarmTemplates warm;
    for (const std::string_view address : templates)
    {
        auto handle = engine::ContentSystem::LoadAhead<engine::TemplateAsset>(address);
        // An unknown address is logged here and again where the scene asks for it; a template
        // that does not parse, where the scene loads it.
        if (handle.IsDone() && !handle.Succeeded())
            handle.Release();
        else
            warm.push_back(std::move(handle));
    }
    return warm;
}

int GameShell::Run(int argc, char** argv, const AppOptions& options, const FirstScene& firstScene,
                   const StartTemplates& templates)
{
    // Before anything else: a stop asked while the store opens (it may wait for a lock) still
    // ends the run the orderly way. main installs them earlier still.
    StopSignals::Install();
    engine::Log::Info("idle battle: starting");
    const std::uint32_t seed =
        options.seed.value_or(static_cast<std::uint32_t>(engine::Clock::UtcMilliseconds() & 0xFFFFFFFFu));
    engine::Random::Seed(seed);
    engine::Log::Info("idle battle: random seed " + std::to_string(seed));
    engine::DebugDraw::SetEnabled(options.debugDraw);

    // SDL video starts here; the window and its renderer are then made on a thread of their own
    // (a tenth of a second of GL start-up) while this thread opens the store, reads the content
    // catalog, parses the first scene's templates and runs the first frames; they are shown
    // once it is open.
    std::unique_ptr<engine::SdlBackend> window;
    if (!options.headless)
    {
        engine::SdlBackendOptions windowOptions;
        windowOptions.openInBackground = true;
        if (options.fixedStep)
        {
            windowOptions.fixedFrameTime = engine::HeadlessBackend::DefaultFrameTime;
            windowOptions.paced = false;
        }
        window = std::make_unique<engine::SdlBackend>(windowOptions);
    }
    std::string failure;
    WarmTemplates warm;
    const bool prepared = PrepareStart(argc, argv, options, templates, warm, failure);
    if (!prepared)
    {
        for (const auto& handle : warm)
            handle.Release();
        // A window start shows the reason too: a player who started it sees no standard error.
        if (window) window->ShowErrorMessage(GameShell::StartFailureTitle, failure);
        return 1;
    }

    // A run that ends while start-up is stopped at a fault (broken content, a failed login) has
    // not played: it ends with a failure code, whatever its saves did.
    bool startUpStopped = false;
    engine::Connection fault = LoadProgressView::StartUpFaultEvent.Connect(
        [&startUpStopped](const std::string&, const engine::Action<>&) { startUpStopped = true; });
    engine::Connection faultCleared =
        LoadProgressView::StartUpFaultClearedEvent.Connect([&startUpStopped] { startUpStopped = false; });
    int code = options.headless ? RunHeadless(options, firstScene, warm)
                                : RunWindowed(std::move(window), options, firstScene, warm);
    fault.Disconnect();
    faultCleared.Disconnect();
    if (startUpStopped)
    {
        engine::Log::Error("idle battle: the run ended while start-up was stopped at a fault");
        if (code == 0) code = 1;
    }

    engine::StoredSettings::Main().Flush();
    engine::ContentSystem::Shutdown();
    engine::ContentSystem::SetStreamProcessor(nullptr);
    engine::StoredSettings::Main().Close();
    engine::Log::Info("idle battle: stopped");
    return code;
}

} // namespace app
