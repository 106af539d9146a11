#pragma once

#include "engine/input/IInputSink.h"

#include <cstdint>

// One touch sample and when it was taken.
struct TouchData
{
    engine::PointerSample touch;
    std::int64_t timeStamp = 0;
};
