#include "player/UserMgr.h"

// Stands in until the skill and partner slots bind to their unlock infos.
void UserMgr::InitInnerAllSlotUnlockInfos(const std::vector<UnLockInfo*>*)
{
}
