#pragma once

#include <cstdint>

// The kind of a mining cell; the value is saved with the cell. A cell is special above stone.
enum class CubeType : std::int32_t
{
    blank = 0,
    dirt = 1,
    stone = 2,
    specialOne = 3,
    specialTwo = 4,
    specialThree = 5,
    // declared, never produced
    special = 6,
};
