#pragma once

namespace engine
{

// How an image fills its rectangle.
enum class ImageType
{
    Simple,
    Sliced,
    Tiled,
    Filled
};

// How a filled image is cut by its fill amount.
enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360
};

// Fill origins: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1; Radial90 BottomLeft 0,
// TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360
// Bottom 0, Right 1, Top 2, Left 3.
enum class OriginHorizontal
{
    Left,
    Right
};
enum class OriginVertical
{
    Bottom,
    Top
};
enum class Origin90
{
    BottomLeft,
    TopLeft,
    TopRight,
    BottomRight
};
enum class Origin180
{
    Bottom,
    Left,
    Top,
    Right
};
enum class Origin360
{
    Bottom,
    Right,
    Top,
    Left
};

// Where text sits in its rectangle.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

} // namespace engine
