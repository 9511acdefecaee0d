/*
 * Every draw comes from one shared four-word state that NextBits advances, and the ranges,
 * directions and rotations are built on top of it, so an extra draw anywhere shifts all the
 * results after it. If nothing has called InitState, the first draw seeds the state with 1.
 */
#include "engine/time/Random.h"

#include <cmath>

namespace eng {

namespace {
// xoshiro256** seeded through splitmix64.
uint64_t s[4];
bool seeded = false;

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
void EnsureSeeded() {
  if (!seeded) Random::InitState(1);
}
}  // namespace

void Random::InitState(uint64_t seed) {
  uint64_t x = seed;
  for (auto& v : s) v = SplitMix(x);
  seeded = true;
}

uint64_t Random::NextBits() {
  EnsureSeeded();
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened before subtracting because hi - lo can overflow an int: -2000000000 to 2000000000
  // spans 4000000000.
  uint64_t span = (uint64_t)((int64_t)hi - (int64_t)lo);
  return (int)((int64_t)lo + (int64_t)(NextBits() % span));
}

// Keeps the top 24 bits and divides by the largest 24-bit value, so both 0 and 1 can come out.
float Random::value() { return (float)((NextBits() >> 40) / (double)((1ULL << 24) - 1)); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }

Vector3 Random::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 2.0f * Mathf::PI);
  float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// The cube root spreads points evenly by volume: a draw of 0.125 gives radius 0.5, which encloses
// an eighth of the ball.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
  float a = Range(0.0f, 2.0f * Mathf::PI);
  float r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}

Quaternion Random::rotation() {
  return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace eng
