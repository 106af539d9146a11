/*
 * Forwards to each type's own Register, the view before the cell.
 */
#include "mining/MiningComponentTypes.h"

#include "mining/CubeItem.h"
#include "mining/MinePanelView.h"

void MiningComponentTypes::Register()
{
    MinePanelView::Register();
    CubeItem::Register();
}
