// The state of one running tween, owned by Tweens and reached from game code through a Tween
// handle. The base keeps timing, loops, callbacks and the target; each kind (a value, a text
// reveal, a shake) says how to read its start value and how to show a given progress.
// Surprising: start values are read when the tween starts (after its delay), not when it is made,
// so a tween chained in another's OnComplete starts from wherever the first one left off.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType { Restart, Yoyo };

class TweenCore {
 public:
  explicit TweenCore(float duration) : duration(duration) {}
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Advances by `dt` seconds (already chosen scaled or unscaled by the caller).
  void Step(float dt);
  // Ends the tween; with `complete` it first jumps to its end value and calls OnComplete.
  void Kill(bool complete);
  bool killed() const { return killed_; }
  bool started() const { return started_; }
  // False once anything the tween writes into, or its target, has been destroyed.
  bool Alive() const;
  // What the target resolves to, or nullptr (also when no target was set).
  Object* targetObject() const { return target.Resolve(); }
  bool hasTarget() const { return target.slot != 0; }

  float duration;                    // seconds per loop
  Ease ease = Ease::OutQuad;
  float delay = 0;                   // seconds before it starts
  int loops = 1;                     // plays this many times; -1 forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;             // runs on unscaled time (ignores Time::timeScale)
  bool paused = false;
  RefBase target;                    // slot 0: no target
  std::function<void()> onStart, onUpdate, onComplete;

 protected:
  // Reads the start value from what the tween animates.
  virtual void Begin() = 0;
  // Shows eased progress `e` (exactly 0 or 1 at the ends).
  virtual void Apply(float e) = 0;
  // Whatever the kind writes into is still there (a transform, for instance).
  virtual bool Writable() const { return true; }

 private:
  bool StartIfNeeded();          // false when the tween died starting
  bool Show(float e);            // false when the getter or setter threw (the tween is dropped)
  float EndProgress() const;     // where the last loop ends: 0 after an even number of yoyos
  void Finish();
  // Runs a game callback unless the target is gone; an exception is logged with the target's
  // name and the tween goes on.
  void Call(const std::function<void()>& fn, const char* what);
  bool Guarded(const std::function<void()>& fn, const char* what);

  double elapsed_ = 0;  // seconds since it was made, pauses excluded, delay included
  bool started_ = false;
  bool killed_ = false;
};

}  // namespace eng
