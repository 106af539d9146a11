// The skill and partner part of UserMgr that is not shared with equipment: the quality queries
// of the draws and the two source sums of the attributes.
#include "player/UserMgr.h"

#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "tables/rules/GameHelperQuality.h"

namespace
{

template <class TItem, class TList>
std::vector<TItem*> QualityItems(const TList& items, std::int32_t qualityType)
{
    std::vector<TItem*> found;
    for (const auto& item : items)
        if (auto* info = dynamic_cast<TItem*>(item.get());
            info != nullptr && static_cast<std::int32_t>(GameHelper::GetQuality(info->Id)) == qualityType)
            found.push_back(info);
    return found;
}

template <class TList> double OwnFactors(const TList& items, GameEnum::AttType attType)
{
    const auto type = static_cast<std::int32_t>(attType);
    double sum = 0.0;
    for (const auto& item : items)
        if (item->FactorAttType == type) sum += item->OwnFactor;
    return sum;
}

} // namespace

std::vector<SkillInfo*> UserMgr::GetQualitySkillInfos(std::int32_t qualityType) const
{
    return QualityItems<SkillInfo>(AllSkillInfos, qualityType);
}

std::vector<PartnerInfo*> UserMgr::GetQualityPartnerInfos(std::int32_t qualityType) const
{
    return QualityItems<PartnerInfo>(AllPartnerInfos, qualityType);
}

double UserMgr::GetPartnerAllFactors(GameEnum::AttType attType)
{
    return OwnFactors(AllPartnerInfos, attType);
}

double UserMgr::GetSkillAllFactors(GameEnum::AttType attType)
{
    return OwnFactors(AllSkillInfos, attType);
}
