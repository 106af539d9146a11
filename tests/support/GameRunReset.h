#pragma once

// Header only: the game libraries it calls are linked by the test programs that include it,
// not by the support library.

#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Application.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/TweenManager.h"
#include "sdk/SdkRegistry.h"
#include "startup/language/LanguageMgr.h"
#include "support/HeadlessApp.h"
#include "tables/rules/GameHelperAtlas.h"

#include <memory>

namespace testing_support
{

// The game's process-wide state, the one list of it: what a run leaves in the game's statics.
// The engine's state is Runtime::ResetAll's (HeadlessApp runs it).
inline void ResetGameStatics()
{
    GameHelper::ClearAtlasCache();
    LanguageMgr::Reset();
    LumoFrameWork::GameEntry::SetStartUp({});
    sdk::SdkRegistry::Reset();
}

// Ends a test's run of the game's world: disposes the world of entry, clears the game's
// statics, then ends the headless app, which resets the whole engine, so the next test starts
// clean.
inline void EndGameRun(LumoFrameWork::GameEntry* entry, std::unique_ptr<HeadlessApp>& app)
{
    if (entry != nullptr && entry->GameWorld() != nullptr) entry->GameWorld()->Dispose();
    ResetGameStatics();
    app.reset();
}

} // namespace testing_support
