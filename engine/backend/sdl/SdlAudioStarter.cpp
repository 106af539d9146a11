#include "engine/backend/sdl/SdlAudioStarter.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeServices.h"

#include <chrono>

#include <SDL.h>

namespace engine
{
namespace
{

SdlAudioDevice::Opening OpenOnTheThread()
{
    SdlAudioDevice::Opening opening = SdlAudioDevice::OpenMixer();
    // SDL keeps an error text per thread, freed by itself only on the threads it made.
    SDL_TLSCleanup();
    return opening;
}

} // namespace

SdlAudioStarter::SdlAudioStarter()
    : m_Opening(std::async(std::launch::async, &OpenOnTheThread)), m_Pump(this, &SdlAudioStarter::Pump)
{
    m_Joined = RuntimeServices::Attach(RuntimeService::Audio, m_Pump);
}

SdlAudioStarter::~SdlAudioStarter()
{
    m_Joined.Disconnect();
    // A result never taken may hold an open mixer; the device made from it closes it.
    Finish();
    m_Device.reset();
}

bool SdlAudioStarter::Collect()
{
    if (Done()) return true;
    if (m_Opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Take();
    return true;
}

void SdlAudioStarter::Finish()
{
    if (Done()) return;
    m_Opening.wait();
    Take();
}

void SdlAudioStarter::Take()
{
    m_Joined.Disconnect();
    auto device = std::make_unique<SdlAudioDevice>(m_Opening.get());
    if (!device->IsOpen())
    {
        Log::Error("SdlAudioStarter: no sound device; sounds are only recorded");
        return;
    }
    m_Device = std::move(device);
    AudioDevice::Install(m_Device.get());
}

} // namespace engine
