#include "PlayerFixture.h"

#include "player/IllustratedBookMgr.h"
#include "player/ResearchMgr.h"

// The illustrated book and the research tree among the managers after the player record, in the
// loading state's order (the book 9th, research 18th); both wait for the unlock manager.
namespace player_test
{
namespace
{

const bool kIllustratedBookMgrAdded = AddPlayerExtraManager(
    {90, "IllustratedBookMgr", [](PlayerFixture&) { return std::make_shared<IllustratedBookMgr>(); }, {}});
const bool kResearchMgrAdded = AddPlayerExtraManager(
    {180, "ResearchMgr", [](PlayerFixture&) { return std::make_shared<ResearchMgr>(); }, {}});

} // namespace
} // namespace player_test
