/*
 * Makes the shared item widgets known to the engine by running each one's own static Register in
 * turn; those shown here hand ComponentRegistry a type name and a callback that binds template
 * settings.
 */
#include "screens/items/ItemsComponentTypes.h"

#include "screens/items/AttributeItem.h"
#include "screens/items/CurEquipItem.h"
#include "screens/items/CurSpItem.h"
#include "screens/items/EquipmentSlotItem.h"
#include "screens/items/PlayerAttriItem.h"
#include "screens/items/PlayerFactor01Item.h"
#include "screens/items/PlayerFactorItem.h"
#include "screens/items/SelectCommonItem.h"
#include "screens/items/SelectFactorItemInfo.h"
#include "screens/items/SelectItem.h"
#include "screens/items/SpItem.h"
#include "screens/items/UnLockItem.h"
#include "screens/items/WillReplaceOtherInfoItem.h"

// CombineItem, the composite role picture, is one of the UI's list widgets (WidgetComponentTypes).
void ItemsComponentTypes::Register()
{
    UnLockItem::Register();
    AttributeItem::Register();
    PlayerFactorItem::Register();
    PlayerFactor01Item::Register();
    SelectFactorItemInfo::Register();
    PlayerAttriItem::Register();
    // TreeNodeItem, the base of SpItem, has no Register of its own; its line settings are bound
    // through the SpItem entry.
    SpItem::Register();
    CurSpItem::Register();
    SelectCommonItem::Register();
    SelectItem::Register();
    CurEquipItem::Register();
    WillReplaceOtherInfoItem::Register();
    EquipmentSlotItem::Register();
}
