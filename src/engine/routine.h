#pragma once

#include <coroutine>
#include <exception>

namespace tl {

// Awaited inside a routine: resumes it in the first later frame at least `seconds` of game time on.
struct Wait {
  float seconds = 0.0f;
};

// A timed routine written as a C++20 coroutine. Its first steps run inside the call that creates
// it; `Component::StartRoutine` then hands it to the scene, which resumes it after each `co_await
// Wait`.
class Routine {
 public:
  struct promise_type {
    float pendingWait = 0.0f;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    auto await_transform(Wait wait) {
      pendingWait = wait.seconds;
      return std::suspend_always{};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // True when the routine has run to its end (or holds nothing).
  bool Done() const { return !handle_ || handle_.done(); }
  // The wait the routine asked for at its last suspension, in seconds.
  float PendingWait() const { return handle_ ? handle_.promise().pendingWait : 0.0f; }
  // Runs the routine on to its next wait or its end; rethrows what its body threw.
  void Resume();

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

}  // namespace tl
