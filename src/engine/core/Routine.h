#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a waiting routine is waiting for.
struct WaitForSeconds {
    float seconds;  // game time: frozen while the time scale is 0
};
struct WaitForRealSeconds {
    float seconds;  // real time: runs on while the game is frozen
};
struct NextFrame {};

// A waiting routine: a C++20 coroutine that `co_await`s one of the waits above.
//
//   engine::Routine blink() { for (;;) { show(); co_await engine::WaitForSeconds{0.5f}; } }
//   runtime().scheduler().start(this, blink());
class Routine {
public:
    struct promise_type {
        enum class Wait { None, GameSeconds, RealSeconds, Frame };
        Wait wait = Wait::None;
        double until = 0.0;  // time (game or real) at which the wait ends
        float seconds = 0.0f;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w) {
            wait = Wait::GameSeconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitForRealSeconds w) {
            wait = Wait::RealSeconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

}  // namespace engine
