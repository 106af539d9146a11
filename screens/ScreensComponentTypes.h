#pragma once

// Registers the template component types of the shared screens (the reward screens, the
// settings screen) and installs their panel hook.
class ScreensComponentTypes
{
public:
    static void Register();
};
