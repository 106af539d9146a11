/*
 * Defines the Audio container, through which the audio rows are loaded.
 */
#include "tables/rows/AudioTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Audio)
