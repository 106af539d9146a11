#pragma once

// The battle's view components that view templates name (unit, effect, health-bar and number
// views, skeletal views, scene maps and their strips), registered with the engine's component
// registry. Register after the render content, before the first battle template is spawned.
class BattleViewTypes
{
public:
    // Registers every type; a second call only re-registers the same types.
    static void Register();
};
