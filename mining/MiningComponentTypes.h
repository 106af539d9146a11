#pragma once

// Registers the template component types of the mining screen (its view and the board's cell).
class MiningComponentTypes
{
public:
    static void Register();
};
