#pragma once

class ChapterInfo;
class PlayStage;
class UserMgr;

// What both dungeon entry panels do once the entry is paid.
namespace DungeonEntry
{

// Selects the dungeon and starts its run on the stage.
void StartRun(UserMgr& userMgr, PlayStage& playStage, ChapterInfo* info, bool keySpent);

} // namespace DungeonEntry
