/*
 * Defines the Mail container, whose rows are loaded but not read.
 */
#include "tables/rows/MailTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Mail)
