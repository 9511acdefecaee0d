// Timed routines on C++20 coroutines. A routine is a member function returning Routine that
// awaits WaitSeconds{s}, NextFrame{}, NextFixedStep{}, WaitUntil{pred}, WaitWhile{pred},
// WaitSecondsRealtime{s} or another Routine (it waits until that one ends). It is started by
// MonoBehaviour::StartCoroutine, runs at once up to its first wait, and is owned by its component:
// it never resumes after the component is destroyed or its object deactivated.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace eng {

struct WaitSeconds { float seconds; };
struct WaitSecondsRealtime { float seconds; };
struct NextFrame {};
struct NextFixedStep {};
struct WaitUntil { std::function<bool()> predicate; };
struct WaitWhile { std::function<bool()> predicate; };

enum class WaitKind { None, Seconds, Realtime, Frame, FixedStep, Until, While, Child };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitState {
    WaitKind kind = WaitKind::None;
    float until = 0;
    int frame = 0;
    int fixedStep = 0;
    std::function<bool()> predicate;
    std::shared_ptr<bool> childDone;
  };

  struct Awaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { *done = true; return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); *done = true; }

    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitSecondsRealtime w);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(NextFixedStep);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    Awaiter await_transform(Routine&& child);
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { if (h_) h_.destroy(); }

  Handle handle() const { return h_; }
  bool valid() const { return (bool)h_; }

 private:
  Handle h_;
};

// Returned by StartCoroutine; pass it to StopCoroutine.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace eng
