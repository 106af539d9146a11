/*
 * Reads and marks a day's state through a pointer to its saved entry, so the calendar holds no
 * second copy. Sign changes only the saved flag; CanSign keeps its old value until Update runs
 * again.
 */
#include "liveops/sign/SignInfo.h"

#include "core/GameEnum.h"
#include "liveops/sign/NetSignInfo.h"

SignInfo::SignInfo(const SignTable* table, const RewardTable* rewardTable, const ArtResourceTable* artTable,
                   NetSignInfo* entry, std::int32_t rewardType)
    : Table(table), SignRewardTable(rewardTable), ArtSignRewardTable(artTable), m_Entry(entry)
{
    isHero = rewardType == static_cast<std::int32_t>(GameEnum::RewardType::Hero);
    isGem = !isHero && rewardType == static_cast<std::int32_t>(GameEnum::RewardType::Gems);
}

std::int32_t SignInfo::Id() const
{
    return m_Entry != nullptr ? m_Entry->SignId : 0;
}

bool SignInfo::Signed() const
{
    return m_Entry != nullptr && m_Entry->Signed;
}

void SignInfo::Update(std::int32_t signId)
{
    CanSign = signId == Id() && !Signed();
}

void SignInfo::Sign()
{
    if (m_Entry != nullptr) m_Entry->Signed = true;
}
