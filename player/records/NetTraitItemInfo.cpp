/*
 * Builds a trait entry whose UId comes from ModelMgr, not from the caller.
 */
#include "player/records/NetTraitItemInfo.h"

#include "core/models/ModelMgr.h"

NetTraitItemInfo::NetTraitItemInfo(std::int32_t id, std::int32_t raceId, std::int32_t qualityId)
    : Id(id), UId(LumoFrameWork::ModelMgr::GetGuid()), RaceId(raceId), QualityId(qualityId)
{
}
