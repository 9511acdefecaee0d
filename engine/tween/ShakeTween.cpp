/*
 * Shakes a transform by interpolating along a list of offsets worked out in advance. Begin
 * captures the local pose and builds the list, so it must run before Apply, which finds the
 * segment for the current progress. Offsets are applied to the captured pose, not the current one,
 * so they never pile up from frame to frame.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace eng {

namespace {
std::mt19937& Stream() {
  static std::mt19937 rng(0x5eed);
  return rng;
}
float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(Stream()); }
// Retries until the point falls inside the unit ball, since the cube's corners would favour
// diagonals, and is long enough to normalize.
Vector3 RandomDirection() {
  for (;;) {
    Vector3 v{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
    float m = v.sqrMagnitude();
    if (m > 1e-4f && m <= 1.0f) return v / std::sqrt(m);
  }
}
}  // namespace

void ShakeTween::ResetRandom() { Stream().seed(0x5eed); }

ShakeTween::ShakeTween(Transform* t, Kind kind, float duration, const Vector3& strength, int vibrato,
                       float randomness, bool fadeOut)
    : TweenCore(duration),
      transform_(t),
      kind_(kind),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {
  ease = Ease::Linear;  // the zig-zag already has its own rhythm
}

void ShakeTween::Begin() {
  Transform* t = transform_.get();
  startPosition_ = t->localPosition();
  startRotation_ = t->localRotation();

  // At least two segments, so one inner point lies between the zero ends. A vibrato of 10 over 0.5
  // s gives 5 segments, whose inner points fade through 0.8, 0.6, 0.4 and 0.2.
  int segments = std::max(2, (int)std::lround(vibrato_ * duration));
  points_.assign(1, Vector3{});
  Vector3 dir = RandomDirection();
  for (int i = 1; i < segments; ++i) {
    if (i > 1) {
      // Back the other way, turned off the straight line by up to `randomness` degrees.
      Vector3 axis = Vector3::Cross(dir, RandomDirection()).normalized();
      // Parallel directions have no cross product to turn about, so a fixed axis stands in.
      if (axis.sqrMagnitude() == 0) axis = Vector3::up();
      dir = Quaternion::AngleAxis(Uniform(-randomness_, randomness_), axis) * -dir;
    }
    float size = fadeOut_ ? 1.0f - float(i) / segments : 1.0f;
    points_.push_back(Vector3::Scale(dir, strength_) * size);
  }
  points_.push_back(Vector3{});
}

void ShakeTween::Apply(float e) {
  Transform* t = transform_.get();
  Vector3 offset;
  if (e > 0.0f && e < 1.0f) {
    float at = e * float(points_.size() - 1);
    // Capped because rounding can push `at` up to the last index, and i + 1 must stay in range.
    size_t i = std::min(points_.size() - 2, (size_t)at);
    offset = Vector3::LerpUnclamped(points_[i], points_[i + 1], at - float(i));
  }
  if (kind_ == Kind::Position) {
    t->set_localPosition(offset == Vector3{} ? startPosition_ : startPosition_ + offset);
  } else {
    t->set_localRotation(offset == Vector3{} ? startRotation_ : startRotation_ * Quaternion::Euler(offset));
  }
}

}  // namespace eng
