#include "engine/input/Keyboard.h"

#include <bitset>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine
{
namespace
{

constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);

struct State
{
    std::bitset<KeyCount> held;
    std::bitset<KeyCount> downThisFrame;
    // Presses (true) and releases since the last frame began, in their order.
    std::vector<std::pair<KeyCode, bool>> pending;
};

State& TheState()
{
    static State state;
    return state;
}

bool Valid(KeyCode key)
{
    return key != KeyCode::None && key < KeyCode::Count;
}

std::size_t Index(KeyCode key)
{
    return static_cast<std::size_t>(key);
}

} // namespace

bool Keyboard::GetKeyDown(KeyCode key)
{
    return Valid(key) && TheState().downThisFrame.test(Index(key));
}

bool Keyboard::GetKey(KeyCode key)
{
    return Valid(key) && TheState().held.test(Index(key));
}

void Keyboard::Press(KeyCode key)
{
    if (Valid(key)) TheState().pending.emplace_back(key, true);
}

void Keyboard::Release(KeyCode key)
{
    if (Valid(key)) TheState().pending.emplace_back(key, false);
}

KeyCode Keyboard::FromChar(char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<KeyCode>(Index(KeyCode::A) + static_cast<std::size_t>(c - 'a'));
    if (c >= 'A' && c <= 'Z')
        return static_cast<KeyCode>(Index(KeyCode::A) + static_cast<std::size_t>(c - 'A'));
    if (c >= '0' && c <= '9')
        return static_cast<KeyCode>(Index(KeyCode::Alpha0) + static_cast<std::size_t>(c - '0'));
    return KeyCode::None;
}

void Keyboard::BeginFrame()
{
    State& state = TheState();
    state.downThisFrame.reset();
    // In order, so a tap between two frames is one press in the next frame, and a key held
    // down (the system's repeats) is pressed once.
    for (const auto& [key, down] : state.pending)
    {
        const std::size_t index = Index(key);
        if (down && !state.held.test(index)) state.downThisFrame.set(index);
        state.held.set(index, down);
    }
    state.pending.clear();
}

void Keyboard::Reset()
{
    TheState() = State{};
}

} // namespace engine
