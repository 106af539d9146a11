#pragma once

// Registers the template component types of the shared item widgets (lock overlays, attribute
// rows, factor blocks, talent nodes, selectable cells, equipment cards and slots).
class ItemsComponentTypes
{
public:
    static void Register();
};
