// Makes tweens and runs them. Every factory returns a Tween handle; the tween starts moving on the
// next tween pass, which the frame loop runs after LateUpdate (FramePhase::Tweens) on
// Time::deltaTime, or Time::unscaledDeltaTime for tweens set to unscaled time. The app (or a test's
// fixture) installs that pass with Install(); calling it again does nothing.
// A tween lands exactly on its end value on the frame its time runs out and then calls OnComplete
// once. A tween whose target (or the transform it moves) is destroyed is dropped without another
// call into anything. Units: seconds, scene units, degrees.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace eng {

class TweenCore;

class Tweens {
 public:
  // ---- transforms (target: the transform) ----
  static Tween Move(Transform* t, const Vector3& to, float duration);       // world position
  static Tween LocalMove(Transform* t, const Vector3& to, float duration);  // local position
  // Turns to face `point` as seen from where the transform is when the tween starts.
  static Tween LookAt(Transform* t, const Vector3& point, float duration, const Vector3& up = Vector3::up());
  static Tween Rotate(Transform* t, const Vector3& euler, float duration);       // world rotation, shortest way
  static Tween LocalRotate(Transform* t, const Vector3& euler, float duration);  // local rotation
  static Tween Scale(Transform* t, const Vector3& to, float duration);           // local scale
  static Tween Scale(Transform* t, float to, float duration);
  // Strength: the largest offset, in scene units (position) or degrees per axis (rotation).
  // Vibrato: zig-zags per second. Randomness: degrees (0..180) off straight back and forth.
  // Shakes ease linearly unless told otherwise.
  static Tween ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);

  // ---- values through a getter and a setter (no target unless SetTarget is called) ----
  static Tween Float(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  static Tween Color(std::function<eng::Color()> get, std::function<void(const eng::Color&)> set,
                     const eng::Color& to, float duration);
  // Fades the alpha only; red, green and blue are read anew on every step, so a colour set while
  // the fade runs is kept.
  static Tween Alpha(std::function<eng::Color()> get, std::function<void(const eng::Color&)> set, float to,
                     float duration);
  // Reveals `text` from nothing, a unit at a time (see TextTween for units).
  static Tween Text(std::function<void(const std::string&)> set, const std::string& text, float duration);
  // Replaces the current text (read when the tween starts) by `text` from its first unit on.
  static Tween Text(std::function<std::string()> get, std::function<void(const std::string&)> set,
                    const std::string& text, float duration);

  // ---- control ----
  static void Install();
  // Kills every tween whose target is `target` or, for a GameObject, one of its components.
  // Returns how many it killed.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const RefBase& target, bool complete = false) { return Kill(target.Resolve(), complete); }
  static bool IsTweening(const Object* target);
  static void KillAll(bool complete = false);
  // Drops every tween at once without calls (tests, shutdown).
  static void Clear();
  static int ActiveCount();
  // One tween pass; the installed frame hook calls it. Tweens made during the pass wait for the next.
  static void Step(float deltaTime, float unscaledDeltaTime);
  // Runs a tween of a kind of one's own (a TweenCore subclass); the table owns it from here.
  static Tween Add(std::unique_ptr<TweenCore> core);

 private:
  friend class Tween;
  static TweenCore* Find(uint32_t slot, uint32_t generation);
};

}  // namespace eng
