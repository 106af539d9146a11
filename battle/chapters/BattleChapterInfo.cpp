#include "battle/chapters/BattleChapterInfo.h"

#include "player/records/NetChapterData.h"

BattleChapterInfo::BattleChapterInfo(NetChapterData& netChapterData, TableManager* tableManager, UserMgr* userMgr)
    : ChapterInfo(netChapterData, tableManager, userMgr)
{
}
BattleChapterInfo::~BattleChapterInfo() = default;
bool BattleChapterInfo::UnLock() const { return Record().UnLock; }
std::int32_t BattleChapterInfo::TodayAdCount() const { return Record().TodayAdCount; }
std::int32_t BattleChapterInfo::LastResetTime() const { return Record().LastResetTime; }
std::int32_t BattleChapterInfo::CurMaxLevelId() const { return Record().CurMaxLevelId; }
void BattleChapterInfo::SetCurWaveIndex(std::int32_t) {}
bool BattleChapterInfo::CanToChapterByAd() const { return false; }
void BattleChapterInfo::BackKey() {}
void BattleChapterInfo::UpdateChapterAdCount() {}
void BattleChapterInfo::ChangeCurHaveCostCount(double) {}
void BattleChapterInfo::ChangeTodayAdCount(std::int32_t) {}
void BattleChapterInfo::ChangeLastResetTime(std::int32_t) {}
void BattleChapterInfo::ResetData() {}
void BattleChapterInfo::AutoChangeCurMaxLevelId() { ChangeCurMaxLevelId(); }
void BattleChapterInfo::ChangeCurMaxLevelId() {}
void BattleChapterInfo::ChangeCurSelectLevelId(std::int32_t) {}
void BattleChapterInfo::PreChangeCurSelectLevelId() {}
void BattleChapterInfo::NextChangeCurSelectLevelId() {}
void BattleChapterInfo::SetLevelFinish() {}
void BattleChapterInfo::SetLevelCurWaveFinish() {}
void BattleChapterInfo::ResetAllWave() {}
std::int32_t BattleChapterInfo::IndexOfLevel(std::int32_t) const { return -1; }
void BattleChapterInfo::InitDefaultSelectLevel() {}
