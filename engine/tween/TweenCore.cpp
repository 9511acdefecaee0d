/*
 * Runs one tween from its delay to its end. Step adds to the clock, waits out the delay, starts
 * the tween, turns the time into eased progress, shows it and then makes the callbacks. Game code
 * can kill the tween at several of these points, so killed_, which is never cleared, is tested
 * again after them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// Frame times are floats; a tween of 1 s run at 1/60 s must end on frame 60, not 61.
constexpr double kSlack = 1e-5;

std::string Describe(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) return "'" + g->name + "'";
  if (auto* c = dynamic_cast<Component*>(o))
    return "'" + (c->gameObject() ? c->name() : std::string("?")) + "' (" + c->GetType().name + ")";
  return "no target";
}
}  // namespace

bool TweenCore::Alive() const {
  if (hasTarget() && !target.Resolve()) return false;
  return Writable();
}

bool TweenCore::Guarded(const std::function<void()>& fn, const char* what) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Error(Format("tween %s on %s failed: %s", what, Describe(target.Resolve()).c_str(), e.what()));
  } catch (...) {
    Log::Error(Format("tween %s on %s failed", what, Describe(target.Resolve()).c_str()));
  }
  return false;
}

void TweenCore::Call(const std::function<void()>& fn, const char* what) {
  if (fn && Alive()) Guarded(fn, what);
}

bool TweenCore::Show(float e) {
  // A getter or setter that throws would throw every frame: log it once and drop the tween.
  if (Guarded([&] { Apply(e); }, "value")) return true;
  killed_ = true;
  return false;
}

bool TweenCore::StartIfNeeded() {
  if (started_) return true;
  // Set before Begin and OnStart run, so a Kill(true) made inside OnStart does not start the tween
  // a second time.
  started_ = true;
  if (!Guarded([&] { Begin(); }, "start value")) {
    killed_ = true;
    return false;
  }
  Call(onStart, "OnStart");
  if (killed_ || !Alive()) killed_ = true;
  return !killed_;
}

float TweenCore::EndProgress() const {
  // Two yoyo loops go out and back and end at 0; three end at 1.
  bool backwards = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
  return backwards ? 0.0f : 1.0f;
}

void TweenCore::Finish() {
  // Marked first, so a Kill from inside OnComplete returns at once and cannot complete it twice.
  // Call tests Alive(), not killed_, so the callback still runs.
  killed_ = true;
  Call(onComplete, "OnComplete");
}

void TweenCore::Step(float dt) {
  if (killed_) return;
  if (!Alive()) {
    killed_ = true;  // its object is gone: nothing more is called
    return;
  }
  if (paused) return;
  if (dt > 0) elapsed_ += dt;
  if (elapsed_ + kSlack < delay) return;
  if (!StartIfNeeded()) return;

  // The slack can let the tween start a hair before its delay is over, hence the clamp to 0.
  double t = std::max(0.0, elapsed_ - delay);
  bool forever = loops < 0;
  double total = forever ? 0.0 : double(std::max(1, loops)) * duration;
  bool done = !forever && (duration <= 0 || t + kSlack >= total);

  float e;
  if (done) {
    e = EndProgress();
  } else if (duration <= 0) {
    e = 1.0f;  // endless and zero-length: hold the end value
  } else {
    // With a duration of 2 and t = 2.5, cycles is 1 and local is 0.25; a yoyo is then on its way
    // back and eases 0.75 instead.
    double cycles = std::floor(t / duration);
    double local = (t - cycles * duration) / duration;
    bool backwards = loopType == LoopType::Yoyo && std::fmod(cycles, 2.0) == 1.0;
    e = EaseValue(ease, float(backwards ? 1.0 - local : local));
  }
  if (!Show(e)) return;
  Call(onUpdate, "OnUpdate");
  // OnUpdate may have killed the tween; going on would call OnComplete after a plain Kill, or
  // twice after Kill(true).
  if (killed_) return;
  if (done) Finish();
}

void TweenCore::Kill(bool complete) {
  if (killed_) return;
  if (!complete || !Alive()) {
    killed_ = true;
    return;
  }
  // Completing a tween still in its delay starts it here, so the start value is read and OnStart
  // comes before OnComplete.
  if (!StartIfNeeded()) return;
  if (!Show(EndProgress())) return;
  Finish();
}

}  // namespace eng
