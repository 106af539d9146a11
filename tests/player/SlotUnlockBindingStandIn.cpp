#include "player/UserMgr.h"

// The owned-items area binds the skill and partner slots here. Until its code is linked into
// this test program the unlock tests link against this empty stand-in; being weak, it gives
// way to the real definition as soon as that is present.
__attribute__((weak)) void UserMgr::InitInnerAllSlotUnlockInfos(const std::vector<UnLockInfo*>*)
{
}
