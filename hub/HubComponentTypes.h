#pragma once

// Registers the template component types of the hub screen and its pages.
class HubComponentTypes
{
public:
    static void Register();
};
