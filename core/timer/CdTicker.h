#pragma once

#include "engine/core/Signal.h"

namespace LumoFrameWork
{

// The cooldown clock of one repeated action (an attack, a skill or partner slot): an optional
// duration phase, then the cooldown; when the cooldown completes it is ready and runs its
// execute callback once, until ResetCd. The owner feeds it the scaled frame time.
class CdTicker
{
public:
    CdTicker(float cd, engine::Action<> cdExecute, float duration = 0.0f);

    // (passed, total) of the cooldown.
    engine::Signal<CdTicker, float, float> OnCdProgressEvent;
    // (passed, total) of the duration phase.
    engine::Signal<CdTicker, float, float> OnDurationProgressEvent;
    engine::Signal<CdTicker> OnDisposeResetEvent;

    void Update(float delTime);
    // A new cooldown length; the time already passed remains.
    void RefreshCd(double newCd) { m_Cd = newCd; }
    // The next update in the cooldown phase completes the cooldown.
    void FullCd() { cdPassedTime = static_cast<float>(m_Cd + 1.0); }
    // Back to cooling, through the duration phase when there is one.
    void ResetCd();
    void Dispose();

    double Cd() const { return m_Cd; }
    double Duration() const { return m_Duration; }
    bool CanExecute() const { return m_CanExecute; }
    // No duration phase is running.
    bool DurationEnd() const { return !during; }
    bool During() const { return during; }
    float CdPassedTime() const { return cdPassedTime; }
    float DurationPassedTime() const { return durationPassedTime; }

private:
    engine::Action<> onCdExecuteEvent;
    float cdPassedTime = 0.0f;
    double m_Cd = 0.0;
    bool during = false;
    float durationPassedTime = 0.0f;
    double m_Duration = 0.0;
    bool m_CanExecute = false;
};

} // namespace LumoFrameWork
