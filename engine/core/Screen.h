#pragma once

namespace engine
{

// Size of the game's screen in pixels, published by the backend.
class Screen
{
public:
    static int Width() { return s_Width; }
    static int Height() { return s_Height; }
    // Width over height.
    static float Aspect()
    {
        return s_Height > 0 ? static_cast<float>(s_Width) / static_cast<float>(s_Height) : 0.0f;
    }
    // Non-positive sizes are refused with a logged error.
    static void SetSize(int width, int height);

    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

private:
    static inline int s_Width = DefaultWidth;
    static inline int s_Height = DefaultHeight;
};

} // namespace engine
