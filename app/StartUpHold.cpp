/*
 * Pairs one BeginHold with one EndHold over the object's life; the frame check normally ends it,
 * and the destructor does so otherwise.
 */
#include "StartUpHold.h"

#include "engine/content/ContentSystem.h"
#include "engine/core/Application.h"

namespace app
{

StartUpHold::StartUpHold()
{
    engine::ContentSystem::BeginHold();
}

StartUpHold::~StartUpHold()
{
    End();
}

void StartUpHold::AfterFrame()
{
    if (!m_Open) return;
    const bool settled = !engine::Application::IsLoading() && engine::ContentSystem::PendingCount() == 0;
    // Only unsettled frames are counted, and the 240th ends the hold.
    if (settled || ++m_Frames >= MaxFrames) End();
}

void StartUpHold::End()
{
    if (!m_Open) return;
    m_Open = false;
    engine::ContentSystem::EndHold();
}

} // namespace app
