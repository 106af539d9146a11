#pragma once

#include <cstdint>

// The battle's spawn-slot allocator; its owner kinds are used by the health bars.
class GameBornCtrl
{
public:
    enum class RoleType : std::int32_t
    {
        Role = 0,
        Monster = 1,
    };
};
