/*
 * Answers a gradient's value at t by searching the colour keys and the alpha keys separately with
 * one shared sampler, then joining the two results. Keys are never sorted: each call scans the
 * whole list.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace eng {

ENG_REGISTER(GradientColorKey, void) { t.field("color", &GradientColorKey::color).field("time", &GradientColorKey::time); }
ENG_REGISTER(GradientAlphaKey, void) { t.field("alpha", &GradientAlphaKey::alpha).field("time", &GradientAlphaKey::time); }
ENG_REGISTER(Gradient, void) { t.field("colorKeys", &Gradient::colorKeys).field("alphaKeys", &Gradient::alphaKeys); }

namespace {
// Keys may come unsorted from content; sample them in time order.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value none, Get get) {
  if (keys.empty()) return none;
  const Key* lo = nullptr;
  const Key* hi = nullptr;
  for (const Key& k : keys) {
    // Among keys with equal times, lo takes the last and hi the first, so two keys at one time
    // make a hard step.
    if (k.time <= t && (!lo || k.time >= lo->time)) lo = &k;
    if (k.time >= t && (!hi || k.time < hi->time)) hi = &k;
  }
  if (!lo) return get(*hi);
  if (!hi) return get(*lo);
  // t exactly on a key gives lo and hi the same time; returning here avoids dividing by zero.
  if (hi->time - lo->time < 1e-6f) return get(*lo);
  // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
  float f = (t - lo->time) / (hi->time - lo->time);
  return get(*lo) + (get(*hi) + get(*lo) * -1.0f) * f;
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  t = Mathf::Clamp01(t);
  // The alpha inside a colour key is ignored; only alphaKeys decide it.
  Color c = Sample(colorKeys, t, Color::white(), [](const GradientColorKey& k) { return k.color; });
  float a = Sample(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {c.r, c.g, c.b, a};
}

}  // namespace eng
