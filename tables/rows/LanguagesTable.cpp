/*
 * Defines the container for the texts that text-id columns of other tables point to.
 */
#include "tables/rows/LanguagesTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Languages)
