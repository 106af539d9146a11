/*
 * Runs a state's preload steps one at a time, then calls Execute. PreLoad starts a routine that
 * hands the front step a callback; when the step calls it, PreloadCbk pops that step and the
 * routine starts the next one on a following frame. The preloading flag keeps a second step from
 * starting meanwhile. Entry empties the queue, so steps are added after it.
 */
#include "core/states/GameState.h"

#include "core/ActionExtentions.h"
#include "core/world/GameEntry.h"
#include "engine/core/Log.h"

#include <utility>

namespace LumoFrameWork
{

void GameState::Entry()
{
    preloads.clear();
    preloading = false;
}

void GameState::Dispose()
{
    preloads.clear();
}

void GameState::AddPreload(PreloadStep step)
{
    if (!step)
    {
        engine::Log::Error("GameState.AddPreload: absent step refused");
        return;
    }
    preloads.push_back(std::move(step));
    loadTotalCount = static_cast<int>(preloads.size());
}

void GameState::PreLoad()
{
    if (preloads.empty())
    {
        Execute();
        return;
    }
    GameEntry* host = GameEntry::Instance();
    if (host == nullptr)
    {
        engine::Log::Error("GameState.PreLoad: no GameEntry to run the preload steps");
        return;
    }
    // A new run number retires an older routine: if run 1 is waiting when this starts run 2, run 1
    // finds 1 != 2 and ends.
    host->StartRoutine(PreloadRoutine(++m_PreloadRun));
}

void GameState::PreloadCbk()
{
    // A second call of one step's callback would drop a step that never ran.
    if (!preloading)
    {
        engine::Log::Error("GameState.PreloadCbk: called back with no step under way; ignored");
        return;
    }
    preloading = false;
    if (!preloads.empty()) preloads.pop_front();
    if (preloads.empty()) Execute();
}

engine::Routine GameState::PreloadRoutine(unsigned run)
{
    while (!preloads.empty() && run == m_PreloadRun)
    {
        if (!preloading)
        {
            ++index;
            preloading = true;
            // A copy: the step may finish at once and be popped while it runs.
            const PreloadStep step = preloads.front();
            ActionExtentions::SafeInvoke(step, engine::Action<>(this, &GameState::PreloadCbk));
        }
        co_await engine::NextFrame{};
    }
}

} // namespace LumoFrameWork
