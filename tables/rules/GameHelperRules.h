#pragma once

// The game rules of GameHelper that need the tables or the battle's registries; the rest of the
// family is in core/GameHelper.h.
#include "tables/rules/GameHelperAtlas.h"
#include "tables/rules/GameHelperEntities.h"
#include "tables/rules/GameHelperFormulas.h"
#include "tables/rules/GameHelperKeys.h"
#include "tables/rules/GameHelperLevelNames.h"
#include "tables/rules/GameHelperQuality.h"
#include "tables/rules/GameHelperTables.h"
