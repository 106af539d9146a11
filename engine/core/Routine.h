#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine
{

class Component;
class RoutineScheduler;

// What a routine body can wait for:
//   co_await NextFrame{};                      resumes in the next frame's routine pass
//   co_await WaitForSeconds{1.5f};             game (scaled) time; always at least one frame
//   co_await WaitForSecondsRealtime{1.5f};     unscaled frame time; always at least one frame
//   co_await WaitUntil{[] { return ready; }};  checked once per frame; no wait when already true
//   co_await handle;                           anything with `bool IsDone() const`; no wait when
//                                              done; gives handle.Result() when it has one
//   co_await OtherRoutine();                   runs the other routine to its end, inside this one
struct NextFrame
{
};

struct WaitForSeconds
{
    float seconds = 0.0f;
};

struct WaitForSecondsRealtime
{
    float seconds = 0.0f;
};

struct WaitUntil
{
    std::function<bool()> predicate;
};

namespace detail
{

enum class RoutineWait : std::uint8_t
{
    None,
    NextFrame,
    GameTime,
    RealTime,
    Predicate
};

// The running state of one started routine (shared by its nested routines).
struct RoutineState
{
    std::uint64_t id = 0;
    Component* host = nullptr;
    std::coroutine_handle<> root;    // owned: the outermost frame
    std::coroutine_handle<> current; // the innermost frame, where it waits
    RoutineWait wait = RoutineWait::None;
    std::int64_t waitFrame = 0; // frame count when the wait began
    double deadline = 0.0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

template <class T>
concept DoneAwaitable = requires(const T& value)
{
    {
        value.IsDone()
        } -> std::convertible_to<bool>;
};

template <class T>
concept HasResult = requires(T& value)
{
    value.Result();
};

} // namespace detail

// A frame-stepped coroutine. Made by calling a function whose return type is Routine; it does
// nothing until started with Component::StartRoutine (or awaited by another routine).
class Routine
{
public:
    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_Handle); }

    struct promise_type
    {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(CoroutineHandle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct WaitAwaiter
        {
            detail::RoutineState* state;
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<> h) noexcept { state->current = h; }
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForSeconds wait);
        WaitAwaiter await_transform(WaitForSecondsRealtime wait);
        WaitAwaiter await_transform(WaitUntil wait);

        struct ChildAwaiter
        {
            CoroutineHandle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(CoroutineHandle parentHandle) noexcept;
            void await_resume() const;
        };
        ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{child.m_Handle}; }
        ChildAwaiter await_transform(Routine& child) { return ChildAwaiter{child.m_Handle}; }

        template <class T>
        requires detail::DoneAwaitable<std::remove_cvref_t<T>>
        auto await_transform(T&& operand)
        {
            using Operand = std::remove_reference_t<T>;
            struct DoneAwaiter
            {
                detail::RoutineState* state;
                Operand* operand;
                bool await_ready() const { return operand->IsDone(); }
                void await_suspend(std::coroutine_handle<> h)
                {
                    Operand* watched = operand;
                    state->predicate = [watched] { return static_cast<bool>(watched->IsDone()); };
                    BeginWait(*state, detail::RoutineWait::Predicate, 0.0);
                    state->current = h;
                }
                decltype(auto) await_resume()
                {
                    if constexpr (detail::HasResult<Operand>) return operand->Result();
                }
            };
            return DoneAwaiter{state, &operand};
        }

        static void BeginWait(detail::RoutineState& state, detail::RoutineWait wait, double deadline);
    };

private:
    friend class RoutineScheduler;
    explicit Routine(CoroutineHandle handle) : m_Handle(handle) {}
    CoroutineHandle Release() { return std::exchange(m_Handle, {}); }

    CoroutineHandle m_Handle;
};

// Names one started routine; empty when the start failed. Does not keep the routine alive.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : m_State(std::move(state)) {}

    // Started and neither finished nor stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b)
    {
        return !a.m_State.owner_before(b.m_State) && !b.m_State.owner_before(a.m_State);
    }

private:
    friend class RoutineScheduler;
    std::weak_ptr<detail::RoutineState> m_State;
};

} // namespace engine
