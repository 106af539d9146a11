#pragma once

namespace engine
{

class IInputSink;

// What both backends (headless and SDL2) give the game.
class IBackend
{
public:
    virtual ~IBackend() = default;

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Collects input, hands it to the sink and runs one engine frame.
    virtual void RunFrame() = 0;
    virtual bool QuitRequested() const = 0;
    virtual void RequestQuit() = 0;
    // Not owned; nullptr drops input.
    virtual void SetInputSink(IInputSink* sink) = 0;
};

} // namespace engine
