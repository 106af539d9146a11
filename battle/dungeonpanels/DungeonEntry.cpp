#include "battle/dungeonpanels/DungeonEntry.h"

#include "battle/stage/PlayStage.h"
#include "engine/core/Log.h"
#include "player/UserMgr.h"

namespace DungeonEntry
{

void StartRun(UserMgr* userMgr, PlayStage* playStage, ChapterInfo* info, bool keySpent)
{
    if (userMgr != nullptr) userMgr->SelectChapterInfo(info);
    if (playStage != nullptr)
    {
        playStage->ToChapterBattle(keySpent);
        return;
    }
    engine::Log::Failure("no battle stage; the dungeon cannot start");
    if (keySpent && userMgr != nullptr) userMgr->BackChapterKey();
}

} // namespace DungeonEntry
