/*
 * Builds one milestone from its table row and ties it to its saved line, which holds the id and
 * the taken flag and must outlive this object.
 */
#include "liveops/diary/DiaryRewardInfo.h"

#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/DiaryLvRewardTable.h"
#include "tables/rows/RewardTable.h"

#include <cstdlib>

DiaryRewardInfo::DiaryRewardInfo(const DiaryLvRewardTable* table, NetDiaryReward* line,
                                 TableManager* tableManager)
    : Table(table), NeedTaskNum(table->NeedTaskNum), RewardId(table->RewardId), RewardNum(table->RewardNum),
      rewardInfo(std::abs(table->RewardIconId), tableManager), m_Line(line)
{
    m_Line->id = table->Id;
    const RewardTable* reward = tableManager != nullptr
                                    ? tableManager->GetTableById<RewardTable>(std::abs(table->RewardIconId))
                                    : nullptr;
    // Icon needs the whole chain from milestone to reward row to art row; a missing manager or row
    // at either step leaves it empty.
    const ArtResourceTable* art =
        reward != nullptr ? tableManager->GetTableById<ArtResourceTable>(reward->ResId) : nullptr;
    if (art != nullptr) Icon = std::to_string(art->IconId);
}
