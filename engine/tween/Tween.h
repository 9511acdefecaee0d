// A handle to a running tween, passed by value like a Ref: a slot and a generation into the tween
// table. Once the tween has finished or been killed the handle reads as inactive and every call on
// it does nothing, so holding one past its tween's life is safe. Setters return the handle for
// chaining:
//
//   eng::Tweens::Move(transform(), target, 2.0f).SetEase(eng::Ease::InCubic).OnComplete([this] { Arrive(); });
//
// Settings made in the frame the tween is created take effect before it first moves: tweens start
// on the next tween pass of the frame loop.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace eng {

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // Plays `loops` times in all (−1: forever); Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Game time (false, the default) or unscaled time, which keeps running while timeScale is 0.
  Tween& SetUpdate(bool unscaledTime);
  // The object whose destruction kills the tween silently, and what Tweens::Kill(target) matches.
  // Transform tweens target their transform already.
  Tween& SetTarget(const Object* target);
  Tween& SetTarget(const RefBase& target);
  // Called when the tween starts (after its delay), after every step it moves, and once when it
  // ends by itself or by Kill(true). An exception in one is logged and the tween goes on.
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  // Stops the tween where it is; with `complete`, jumps to the end value and calls OnComplete.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  // Not yet finished or killed.
  bool IsActive() const;
  // Active and not paused (a tween still waiting out its delay counts as playing).
  bool IsPlaying() const;

  bool operator==(const Tween& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

 private:
  friend class Tweens;
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  TweenCore* core() const;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
