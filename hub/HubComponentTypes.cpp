#include "hub/HubComponentTypes.h"

void HubComponentTypes::Register()
{
    // One line per component type of the hub's template, e.g.
    //   engine::ComponentRegistry::Register<MainPanelView>("MainPanelView");
}
