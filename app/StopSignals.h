#pragma once

namespace app
{

// SIGINT and SIGTERM end the program the orderly way: the main loop sees the request after the
// frame, so the game's quit handlers still save.
class StopSignals
{
public:
    static void Install();
    static bool Raised();
};

} // namespace app
