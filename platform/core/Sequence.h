#pragma once
// Timed sequences: routines that wait a frame or some seconds between steps.
//
//   Sequence Crate::FlyAway() {
//     co_await scaledSeconds(1.5f);
//     while (...) { ...; co_await nextFrame(); }
//   }
//   startSequence(FlyAway());
//
// A sequence runs to its first wait as soon as it is started; after that the
// runtime resumes it from the frame's sequence phase, never twice in one frame.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace outrider {

enum class WaitClock { NextFrame, Scaled, Real };

struct SequenceWait {
  WaitClock clock = WaitClock::NextFrame;
  float seconds = 0.0f;
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() { release(); }

  bool done() const { return !handle_ || handle_.done(); }
  // Runs to the next wait.
  void resume() {
    if (!done()) handle_.resume();
  }
  const SequenceWait& wait() const { return handle_.promise().wait; }

 private:
  void release() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct SequenceAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept { handle.promise().wait = wait; }
  void await_resume() const noexcept {}
};

inline SequenceAwaiter nextFrame() { return {{WaitClock::NextFrame, 0.0f}}; }
// Seconds of game time: stops while the time scale is 0.
inline SequenceAwaiter scaledSeconds(float seconds) { return {{WaitClock::Scaled, seconds}}; }
// Seconds of wall-clock time: runs on while the game is paused.
inline SequenceAwaiter realSeconds(float seconds) { return {{WaitClock::Real, seconds}}; }

}  // namespace outrider
