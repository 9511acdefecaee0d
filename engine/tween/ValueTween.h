// A tween of one value read and written through a getter/setter pair: positions, scales, rotations,
// floats and colours all run through this. `mix` blends start and end by eased progress; the end
// value is written as given at progress 1 (no a + (b − a) · 1 rounding).
// `makeEnd`, when set, computes the end value from the start value when the tween starts (look-at
// needs the position it starts from). `guard` is an object the getter and setter reach into (the
// transform): once it is destroyed the tween dies without touching it.
#pragma once
#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace eng {

template <class T>
class ValueTween : public TweenCore {
 public:
  using Mix = T (*)(const T& a, const T& b, float e);
  ValueTween(std::function<T()> get, std::function<void(const T&)> set, const T& to, float duration, Mix mix)
      : TweenCore(duration), get_(std::move(get)), set_(std::move(set)), to_(to), mix_(mix) {}

  std::function<T(const T& from)> makeEnd;
  RefBase guard;

 protected:
  void Begin() override {
    from_ = get_();
    if (makeEnd) to_ = makeEnd(from_);
  }
  void Apply(float e) override {
    if (e >= 1.0f) set_(to_);
    else if (e <= 0.0f) set_(from_);
    else set_(mix_(from_, to_, e));
  }
  bool Writable() const override { return guard.slot == 0 || guard.Resolve() != nullptr; }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
  T from_{};
  T to_;
  Mix mix_;
};

}  // namespace eng
