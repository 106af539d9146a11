#pragma once

namespace app
{

// While the start-up runs, what it loads and gives back stays in the content cache: the hub's
// cells each ask for the same atlases and templates, which would otherwise be read and parsed
// again for every cell. The hold ends once the start-up has settled (the game no longer
// loading, no load pending) or after MaxFrames frames, and then drops what nothing holds.
class StartUpHold
{
public:
    static constexpr int MaxFrames = 240;

    StartUpHold();
    ~StartUpHold();
    StartUpHold(const StartUpHold&) = delete;
    StartUpHold& operator=(const StartUpHold&) = delete;

    // Called after each frame: ends the hold once the start-up has settled.
    void AfterFrame();
    bool Open() const { return m_Open; }

private:
    void End();

    bool m_Open = true;
    int m_Frames = 0;
};

} // namespace app
