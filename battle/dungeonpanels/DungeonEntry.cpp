/*
 * Selects the dungeon on the player record first, then has the stage start the run.
 */
#include "battle/dungeonpanels/DungeonEntry.h"

#include "battle/stage/PlayStage.h"
#include "player/UserMgr.h"

namespace DungeonEntry
{

void StartRun(UserMgr& userMgr, PlayStage& playStage, ChapterInfo* info, bool keySpent)
{
    userMgr.SelectChapterInfo(info);
    playStage.ToChapterBattle(keySpent);
}

} // namespace DungeonEntry
