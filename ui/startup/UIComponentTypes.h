#pragma once

// The UI framework's component types that view templates name (panel roots, tips, flying
// icons, texts and tabs, screen adaptation), registered with the engine's component registry.
class UIComponentTypes
{
public:
    // Registers every type; a second call only re-registers the same types.
    static void Register();
};
