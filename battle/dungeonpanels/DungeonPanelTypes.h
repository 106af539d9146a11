#pragma once

// The template component types of the dungeon panels and the battle's HUD widgets, registered
// before any of their templates is read.
class DungeonPanelTypes
{
public:
    // Registers each type not registered yet; safe to call again.
    static void Register();
};
