/*
 * Advances a cooldown by the time fed to Update. A running duration phase takes each update whole;
 * after it, cooldown time adds up until the execute callback runs once, and m_CanExecute blocks
 * another run until ResetCd.
 */
#include "core/timer/CdTicker.h"

#include "core/ActionExtentions.h"

#include <utility>

namespace LumoFrameWork
{

CdTicker::CdTicker(float cd, engine::Action<> cdExecute, float duration)
    : onCdExecuteEvent(std::move(cdExecute)), m_Cd(cd), m_Duration(duration)
{
}

void CdTicker::Update(float delTime)
{
    if (during)
    {
        durationPassedTime += delTime;
        // Excess time is not carried over: with 1 s left, a 3 s step ends the phase and adds
        // nothing to the cooldown.
        if (m_Duration <= durationPassedTime) during = false;
        OnDurationProgressEvent.Invoke(durationPassedTime, static_cast<float>(m_Duration));
        return;
    }
    cdPassedTime += delTime;
    if (m_Cd > cdPassedTime)
    {
        OnCdProgressEvent.Invoke(cdPassedTime, static_cast<float>(m_Cd));
        return;
    }
    if (m_CanExecute) return;
    // Set before the callback, so a ResetCd made inside it is not overwritten.
    m_CanExecute = true;
    OnCdProgressEvent.Invoke(static_cast<float>(m_Cd), static_cast<float>(m_Cd));
    ActionExtentions::SafeInvoke(onCdExecuteEvent);
}

void CdTicker::ResetCd()
{
    cdPassedTime = 0.0f;
    m_CanExecute = false;
    if (m_Duration > 0.0)
    {
        during = true;
        durationPassedTime = 0.0f;
    }
}

void CdTicker::Dispose()
{
    during = false;
    m_CanExecute = false;
    OnDisposeResetEvent.Invoke();
    OnCdProgressEvent.Clear();
    OnDurationProgressEvent.Clear();
    OnDisposeResetEvent.Clear();
    onCdExecuteEvent = nullptr;
}

} // namespace LumoFrameWork
