#include "engine/core/RuntimeServices.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/WorldRenderPass.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

#include <array>

// The engine's composition root: the one place that names every service, so the folders
// below it never include each other upwards to fill the runtime's table.
namespace engine
{
namespace
{

using Phase = RuntimeServices::Phase;
using Slot = RuntimeServices::Slot;

void StepTweens()
{
    TweenManager::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

// The keys first, so a touch handled this frame can already read them.
void ProcessInput()
{
    Keyboard::BeginFrame();
    UISystem::ProcessInput();
}

void ResetContent()
{
    ContentSystem::Shutdown();
    ContentSystem::SetStreamProcessor(nullptr);
}

void ResetSettings()
{
    StoredSettings::Main().Close();
}

void ResetAudio()
{
    AudioDevice::Install(nullptr);
    AudioDevice::Recorder().Clear();
}

// The table. Its order is the frame order: content loads complete before the HTTP completions
// of the same frame, input is handled before tweens step, and the UI pass (layout, then the
// draw list with the world renderers in it) sees everything the frame's updates did.
constexpr std::array<Slot, static_cast<std::size_t>(RuntimeService::Count)> Slots{{
    {RuntimeService::Time, "time", Phase::None, nullptr, nullptr, &Time::Reset},
    {RuntimeService::Application, "application", Phase::None, nullptr, nullptr, &Application::Reset},
    {RuntimeService::Settings, "stored settings", Phase::None, nullptr, nullptr, &ResetSettings},
    {RuntimeService::ContentLoads, "content loads", Phase::Start, &ContentSystem::Pump, nullptr,
     &ResetContent},
    {RuntimeService::Http, "HTTP", Phase::Start, &HttpClient::PumpMain, nullptr, &HttpClient::ResetMain},
    {RuntimeService::Input, "input", Phase::Start, &ProcessInput, nullptr, &Keyboard::Reset},
    {RuntimeService::Tweens, "tweens", Phase::Start, &StepTweens, nullptr, &TweenManager::Reset},
    {RuntimeService::Physics2D, "2D physics", Phase::Fixed, &Physics2D::Step, nullptr, &Physics2D::Reset},
    {RuntimeService::UI, "UI layout and draw list", Phase::Late, &UISystem::Update, nullptr,
     &UISystem::Reset},
    {RuntimeService::WorldRender, "world render pass", Phase::Draw, nullptr, &WorldRenderPass::Contribute,
     nullptr},
    {RuntimeService::Audio, "audio", Phase::Late, nullptr, nullptr, &ResetAudio},
}};

constexpr bool InServiceOrder()
{
    for (std::size_t i = 0; i < Slots.size(); ++i)
        if (static_cast<std::size_t>(Slots[i].service) != i) return false;
    return true;
}
static_assert(InServiceOrder(), "the table lists every service once, in RuntimeService order");

} // namespace

std::span<const RuntimeServices::Slot> RuntimeServices::Table()
{
    return Slots;
}

} // namespace engine
