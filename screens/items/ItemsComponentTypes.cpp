#include "screens/items/ItemsComponentTypes.h"

#include "screens/items/AttributeItem.h"
#include "screens/items/UnLockItem.h"

void ItemsComponentTypes::Register()
{
    UnLockItem::Register();
    AttributeItem::Register();
}
