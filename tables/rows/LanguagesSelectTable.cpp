/*
 * Defines the LanguagesSelect container, which is separate from the game's texts in Languages.
 */
#include "tables/rows/LanguagesSelectTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(LanguagesSelect)
