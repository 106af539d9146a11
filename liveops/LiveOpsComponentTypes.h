#pragma once

// Registers the template component types of the live-operations screens (sign-in, daily tasks, idle rewards,
// lucky wheel).
class LiveOpsComponentTypes
{
public:
    static void Register();
};
