/*
 * Spins a warp tunnel and fades its colour and lens distortion in and out. A start or end call
 * stores the colours, looks up the two materials, writes the opening values at once and then hands
 * over to a coroutine that writes once a frame. One coroutine handle serves both directions, so a
 * new fade replaces the one still running. A missing material is skipped, and the rest of the fade
 * goes on without it.
 */
#include "world/TunnelEffect.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

ENG_REGISTER(TunnelEffect, eng::MonoBehaviour) {
  t.field("rotationSpeed", &TunnelEffect::rotationSpeed)
      .field("startDuration", &TunnelEffect::startDuration)
      .field("colorCurve", &TunnelEffect::colorCurve)
      .field("startColor", &TunnelEffect::startColor)
      .field("durationColor", &TunnelEffect::durationColor)
      .field("distortion", &TunnelEffect::distortion)
      .field("refractionFactorCurve", &TunnelEffect::refractionFactorCurve)
      .field("startRefractionFactor", &TunnelEffect::startRefractionFactor)
      .field("durationRefractionFactor", &TunnelEffect::durationRefractionFactor);
}

// Keys must be sorted by x; outside them the first or last y holds. With keys (0,0), (0.5,1),
// (1,0), t = 0.25 falls in the first span and gives 0.5, and t = 0.75 gives 0.5 in the second.
float TunnelEffect::Evaluate(const std::vector<eng::Vector2>& curve, float t) {
  if (curve.empty()) return 1;
  if (t <= curve.front().x) return curve.front().y;
  for (size_t i = 1; i < curve.size(); ++i) {
    const eng::Vector2 a = curve[i - 1], b = curve[i];
    if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
  }
  return curve.back().y;
}

void TunnelEffect::Update() {
  eng::Transform* self = transform();
  // The full turn of rotationSpeed degrees is only a target, and the blend takes the deltaTime
  // share of it: at 20 degrees and a 0.02 s frame, about 0.4 degrees. Multiplying on the right
  // turns about the tube's own z axis.
  const eng::Quaternion turned = self->localRotation() * eng::Quaternion::Euler(0, 0, rotationSpeed);
  self->set_localRotation(eng::Quaternion::Lerp(self->localRotation(), turned, eng::Time::deltaTime));
}

// The tube's material is on this object or its first drawn child; the distortion's on its object.
void TunnelEffect::TakeMaterials() {
  eng::Renderer* tube = GetComponent<eng::Renderer>();
  if (!tube) {
    for (eng::Renderer* r : GetComponentsInChildren<eng::Renderer>(true)) {
      // The distortion object may itself be a child with a renderer; without this test its
      // material could be taken for the tube's.
      if (distortion && r->gameObject() == distortion.get()) continue;
      tube = r;
      break;
    }
  }
  _material = tube ? tube->material() : nullptr;
  eng::Renderer* lens = distortion ? distortion->GetComponent<eng::Renderer>() : nullptr;
  _distortionMaterial = lens ? lens->material() : nullptr;
}

void TunnelEffect::StartWarpTunnel(float duration) { StartWarpTunnel(duration, startColor, durationColor); }

void TunnelEffect::StartWarpTunnel(float duration, eng::Color start, eng::Color during) {
  startColor = start;
  durationColor = during;
  TakeMaterials();
  if (_material) _material->SetColor(kColor, startColor);
  if (_distortionMaterial) _distortionMaterial->SetFloat(kRefraction, startRefractionFactor);
  // Two fades running together would both write the same colour and refraction each frame.
  if (fade_) StopCoroutine(fade_);
  fade_ = StartCoroutine(FadeIn(duration));
}

void TunnelEffect::EndWarpTunnel(float duration) { EndWarpTunnel(duration, startColor, durationColor); }

void TunnelEffect::EndWarpTunnel(float duration, eng::Color start, eng::Color during) {
  startColor = start;
  durationColor = during;
  TakeMaterials();
  if (_material) _material->SetColor(kColor, durationColor);
  if (_distortionMaterial) _distortionMaterial->SetFloat(kRefraction, durationRefractionFactor);
  if (fade_) StopCoroutine(fade_);
  fade_ = StartCoroutine(FadeOut(duration));
}

eng::Routine TunnelEffect::FadeIn(float d) {
  for (float t = 0; t < d; t += eng::Time::deltaTime) {
    const float k = t / d;
    // The blend starts from the colour now on the material, not from startColor, so each frame
    // closes part of the remaining gap: a curve value of 0.5 halves what is left.
    if (_material) _material->SetColor(kColor, eng::Color::Lerp(_material->GetColor(kColor), durationColor, Evaluate(colorCurve, k)));
    if (_distortionMaterial) _distortionMaterial->SetFloat(kRefraction, durationRefractionFactor * Evaluate(refractionFactorCurve, k));
    co_await eng::NextFrame{};
  }
}

eng::Routine TunnelEffect::FadeOut(float d) {
  for (float t = 0; t < d; t += eng::Time::deltaTime) {
    const float k = t / d;
    if (_material) _material->SetColor(kColor, eng::Color::Lerp(_material->GetColor(kColor), startColor, Evaluate(colorCurve, k)));
    // Runs the curve backwards towards 0, not towards startRefractionFactor: with 0.05 and a curve
    // value of 0.4 it writes 0.03.
    if (_distortionMaterial)
      _distortionMaterial->SetFloat(kRefraction, durationRefractionFactor - durationRefractionFactor * Evaluate(refractionFactorCurve, k));
    co_await eng::NextFrame{};
  }
}
