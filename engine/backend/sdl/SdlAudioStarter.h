#pragma once

#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/core/Action.h"
#include "engine/core/Connection.h"

#include <future>
#include <memory>

namespace engine
{

// Opens the window's audio device on a thread of its own, so a machine without a sound device
// (where the failed open and the shutdown after it take a tenth of a second) costs the main
// thread nothing. Until the thread is done, sounds go to the recording device; then the open
// device is installed as AudioDevice::Current(), or, when there is none, that is logged and the
// recorder stays.
//
// SDL keeps its subsystem counts without a lock, so while the thread runs it is the only one
// touching SDL audio or the mixer, and the main thread starts or quits no SDL subsystem: make
// this after the window (SDL video and events are up) and let it go before the window closes.
// SDL's event queue and hints are safe to use meanwhile. Main thread only.
class SdlAudioStarter
{
public:
    // Starts the thread; its result is taken by the runtime's audio slot on a later frame.
    SdlAudioStarter();
    // Waits for the thread, then closes the device (uninstalling it).
    ~SdlAudioStarter();
    SdlAudioStarter(const SdlAudioStarter&) = delete;
    SdlAudioStarter& operator=(const SdlAudioStarter&) = delete;

    // Takes the thread's result if it is done (installs the device or logs that there is
    // none); true once taken.
    bool Collect();
    // Waits for the thread and takes its result.
    void Finish();
    bool Done() const { return !m_Opening.valid(); }
    // The device once taken and open; nullptr before, or when there is no sound device.
    SdlAudioDevice* Device() const { return m_Device.get(); }

private:
    void Pump() { Collect(); }
    void Take();

    std::future<SdlAudioDevice::Opening> m_Opening;
    std::unique_ptr<SdlAudioDevice> m_Device;
    Action<> m_Pump;
    Connection m_Joined;
};

} // namespace engine
