#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The art catalogue: one row per icon, skeletal animation, effect or scene. A hero's art row has
// the hero's own Id.
class ArtResourceTable : public BaseTable
{
public:
    std::string HFName;
    // sprite number; its decimal text is the sprite's name in the icon atlas (GameEnum.AtlasType)
    std::int32_t IconId = 0;
    std::int32_t ResType = 0;
    // resource number; its decimal text names the skeletal animation or the view template (of an
    // effect or a scene) to load, in the folder given by the reader
    std::int32_t ResourceId = 0;
    std::string DisplayPriority;

    GAME_TABLE_COLUMNS(ArtResourceTable, HFName, IconId, ResType, ResourceId, DisplayPriority)
};

GAME_TABLE_CONTAINER(ArtResource)
