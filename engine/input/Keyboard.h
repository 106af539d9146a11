#pragma once

#include <cstdint>

namespace engine
{

// The keys the game can ask for: the letters and the digits.
enum class KeyCode : std::uint8_t
{
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

// The keyboard as the frame sees it. Backends report presses and releases as they come; the
// input slot of each frame takes them in, so a key pressed before a frame is "down" for that
// one frame and held until it is released.
class Keyboard
{
public:
    // Pressed in this frame.
    static bool GetKeyDown(KeyCode key);
    // Held now.
    static bool GetKey(KeyCode key);

    // From the backends.
    static void Press(KeyCode key);
    static void Release(KeyCode key);
    // The key of a printable character ('a' or 'A' gives A, '0' gives Alpha0), else None.
    static KeyCode FromChar(char c);

    // The input slot, first thing each frame.
    static void BeginFrame();
    static void Reset();
};

} // namespace engine
