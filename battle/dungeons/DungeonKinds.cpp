/*
 * Enters four dungeon classes in the chapter registry, each under its own class name, so that a
 * chapter can be made from a name alone. Each entry is a small function that builds the object and
 * returns it as an owning ChapterInfo pointer.
 */
#include "battle/dungeons/DungeonKinds.h"

#include "battle/dungeons/DiamondInstanceChapterInfo.h"
#include "battle/dungeons/GoldInstanceChapterInfo.h"
#include "battle/dungeons/RelicsInstanceChapterInfo.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "player/ChapterInfoRegistry.h"

#include <memory>
#include <string_view>

namespace
{

template <class T> void RegisterKind(std::string_view className)
{
    // A name already taken keeps the function it has, and the call does nothing.
    if (ChapterInfoRegistry::IsRegistered(className)) return;
    ChapterInfoRegistry::Register(
        className, [](NetChapterData& record, TableManager* tableManager, UserMgr* userMgr)
        { return std::unique_ptr<ChapterInfo>(std::make_unique<T>(record, tableManager, userMgr)); });
}

} // namespace

void DungeonKinds::Register()
{
    RegisterKind<DiamondInstanceChapterInfo>("DiamondInstanceChapterInfo");
    RegisterKind<GoldInstanceChapterInfo>("GoldInstanceChapterInfo");
    RegisterKind<RelicsInstanceChapterInfo>("RelicsInstanceChapterInfo");
    RegisterKind<TraitsInstanceChapterInfo>("TraitsInstanceChapterInfo");
}
