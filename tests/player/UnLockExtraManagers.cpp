#include "PlayerFixture.h"

#include "player/BlessingMgr.h"
#include "player/UnLockMgr.h"

// The unlock manager comes first among the managers after the player record, as in the loading
// state; the blessings come later and wait for it.
namespace player_test
{
namespace
{

const bool kUnLockMgrAdded = AddPlayerExtraManager(
    {10, "UnLockMgr", [](PlayerFixture&) { return std::make_shared<UnLockMgr>(); }, {}});
const bool kBlessingMgrAdded = AddPlayerExtraManager(
    {100, "BlessingMgr", [](PlayerFixture&) { return std::make_shared<BlessingMgr>(); }, {}});

} // namespace
} // namespace player_test
