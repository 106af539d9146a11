#pragma once

#if GAME_DEVELOPMENT

#include <cstdint>
#include <unordered_map>

// The keyboard of debug builds, for the development keys: the window backend (or a test)
// reports each key press between frames, and the press counts during the next frame.
class DevelopmentKeys
{
public:
    // A key went down (letters in upper case).
    static void KeyDown(char key);
    // True during the frame after the press was reported.
    static bool GetKeyDown(char key);
    static void Clear() { s_Presses.clear(); }

private:
    static inline std::unordered_map<char, std::int64_t> s_Presses;
};

#endif
