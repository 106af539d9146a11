#include "engine/core/RuntimeServices.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/render/WorldRenderPass.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

#include <array>
#include <exception>
#include <string>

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
    {RuntimeService::ContentLoads, "content loads", Phase::Start, &ContentSystem::Pump, nullptr, &ResetContent},
    {RuntimeService::Http, "HTTP", Phase::Start, &HttpClient::PumpMain, nullptr, &HttpClient::ResetMain},
    {RuntimeService::Input, "input", Phase::Start, &UISystem::ProcessInput, nullptr, nullptr},
    {RuntimeService::Tweens, "tweens", Phase::Start, &StepTweens, nullptr, &TweenManager::Reset},
    {RuntimeService::UI, "UI layout and draw list", Phase::Late, &UISystem::Update, nullptr, &UISystem::Reset},
    {RuntimeService::WorldRender, "world render pass", Phase::Draw, nullptr, &WorldRenderPass::Contribute, nullptr},
    {RuntimeService::Audio, "audio", Phase::Late, nullptr, nullptr, &ResetAudio},
}};

constexpr bool InServiceOrder()
{
    for (std::size_t i = 0; i < Slots.size(); ++i)
        if (static_cast<std::size_t>(Slots[i].service) != i) return false;
    return true;
}
static_assert(InServiceOrder(), "the table lists every service once, in RuntimeService order");

std::array<HandlerList<>, Slots.size()>& Attached()
{
    static std::array<HandlerList<>, Slots.size()> attached;
    return attached;
}

HandlerList<>& AttachedTo(RuntimeService service)
{
    return Attached()[static_cast<std::size_t>(service)];
}

template <class F> void Guarded(const Slot& slot, const char* what, F&& call)
{
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Runtime: the ") + slot.name + " service threw in its " + what + ": " + e.what());
    }
    catch (...)
    {
        Log::Error(std::string("Runtime: the ") + slot.name + " service threw in its " + what + ": unknown exception");
    }
}

} // namespace

std::span<const RuntimeServices::Slot> RuntimeServices::Table()
{
    return Slots;
}

const char* RuntimeServices::Name(RuntimeService service)
{
    const auto index = static_cast<std::size_t>(service);
    return index < Slots.size() ? Slots[index].name : "unknown";
}

void RuntimeServices::Attach(RuntimeService service, const Action<>& pump)
{
    const auto index = static_cast<std::size_t>(service);
    if (index >= Slots.size() || (Slots[index].phase != Phase::Start && Slots[index].phase != Phase::Late))
    {
        Log::Error(std::string("RuntimeServices::Attach: the ") + Name(service) + " service takes no pumps");
        return;
    }
    if (!pump || AttachedTo(service).Contains(pump)) return;
    AttachedTo(service).Add(pump);
}

void RuntimeServices::Detach(RuntimeService service, const Action<>& pump)
{
    if (static_cast<std::size_t>(service) < Slots.size()) AttachedTo(service).Remove(pump);
}

bool RuntimeServices::IsAttached(RuntimeService service, const Action<>& pump)
{
    return static_cast<std::size_t>(service) < Slots.size() && AttachedTo(service).Contains(pump);
}

void RuntimeServices::Run(Phase phase)
{
    for (const Slot& slot : Slots)
    {
        if (slot.phase != phase) continue;
        if (slot.step != nullptr) Guarded(slot, "step", slot.step);
        for (const auto& pump : AttachedTo(slot.service).Snapshot())
            Guarded(slot, "pump", pump);
    }
}

void RuntimeServices::RunDraw(DrawList& list)
{
    for (const Slot& slot : Slots)
        if (slot.phase == Phase::Draw && slot.draw != nullptr) Guarded(slot, "draw", [&] { slot.draw(list); });
}

void RuntimeServices::ResetAll()
{
    for (auto slot = Slots.rbegin(); slot != Slots.rend(); ++slot)
        if (slot->reset != nullptr) Guarded(*slot, "reset", slot->reset);
}

} // namespace engine
