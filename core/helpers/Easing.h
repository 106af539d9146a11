#pragma once

// The easing equation the game's own paths use (the jumping projectile eases its progress).
class Easing
{
public:
    // From b to b + c over duration d, sine ease-in-out, single precision. A duration of 0 or
    // less is already over and gives b + c.
    static float SineEaseInOut(float t, float b, float c, float d);
};
