/*
 * Defines the BodyPart container declared at the end of its header.
 */
#include "tables/rows/BodyPartTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(BodyPart)
