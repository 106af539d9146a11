#pragma once

// Header only: the game libraries it calls are linked by the test programs that include it,
// not by the support library.

#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Application.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/TweenManager.h"
#include "startup/language/LanguageMgr.h"
#include "support/HeadlessApp.h"
#include "tables/rules/GameHelperAtlas.h"

#include <memory>

namespace testing_support
{

// Ends a test's run of the game's world: disposes the world of entry, clears what the game
// keeps in statics, then the headless app, the content system, the stored settings and the
// application's notices, so the next test starts clean.
inline void EndGameRun(LumoFrameWork::GameEntry* entry, std::unique_ptr<HeadlessApp>& app)
{
    if (entry != nullptr && entry->GameWorld() != nullptr) entry->GameWorld()->Dispose();
    engine::TweenManager::Reset();
    GameHelper::ClearAtlasCache();
    LanguageMgr::Reset();
    LumoFrameWork::GameEntry::SetStartUp({});
    app.reset();
    engine::ContentSystem::Shutdown();
    engine::StoredSettings::Main().Close();
    engine::Application::Reset();
}

} // namespace testing_support
