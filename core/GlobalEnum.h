#pragma once

#include <cstdint>

namespace LumoFrameWork
{

// Enumerations of the framework's guide and log.
struct GlobalEnum
{
    // Colour of a framework debug log line.
    enum class DebugColor : std::int32_t
    {
        Normal = 0,
        Red = 1,
        Yellow = 2,
        Green = 3,
    };

    // Shape of the guide's highlight hole.
    enum class GuideMaskShapeType : std::int32_t
    {
        Circle = 0,
        Rect = 1,
    };

    // Whether a guide target is a UI control or a scene object.
    enum class GuideDataType : std::int32_t
    {
        UI = 0,
        Scene = 1,
    };

    // What a guide step shows: the mask, the dialog, or both.
    enum class DecoratorType : std::int32_t
    {
        OnlyMask = 0,
        OnlyDialog = 1,
        MaskDialog = 2,
    };

    // What a panel's guide hook does after its step.
    enum class CommentType : std::int32_t
    {
        None = 0,
        NextStep = 1,
    };
};

} // namespace LumoFrameWork
