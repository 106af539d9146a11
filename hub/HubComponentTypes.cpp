#include "hub/HubComponentTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "hub/RelicSlotItem.h"
#include "hub/TraitsGeartLvItem.h"
#include "hub/TraitsItem.h"

void HubComponentTypes::Register()
{
    // One line per component type of the hub's template, e.g.
    //   engine::ComponentRegistry::Register<MainPanelView>("MainPanelView");
    engine::ComponentRegistry::Register<RelicSlotItem>("RelicSlotItem");
    engine::ComponentRegistry::Register<TraitsItem>("TraitsItem");
    engine::ComponentRegistry::Register<TraitsGeartLvItem>("TraitsGeartLvItem");
}
