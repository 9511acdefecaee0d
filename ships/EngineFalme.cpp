/*
 * Turns one axis of the ship's last flight command into flame size and particle output. Start
 * records the template's scale and sets the resting look; on drawn frames Update asks CommandValue
 * for the command and applies it. EngineChongfeng replaces both methods without calling the base
 * versions, so it works on its own effect objects and shares only the command rule, the scale
 * limits and the emission rates.
 */
#include "ships/EngineFalme.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "ships/ShipMove.h"

ENG_REGISTER(EngineFalme, eng::MonoBehaviour) {
  t.field("shipMove", &EngineFalme::shipMove)
      .field("inputAxis", &EngineFalme::inputAxis)
      .field("isInversion", &EngineFalme::isInversion)
      .field("minFalmeScale", &EngineFalme::minFalmeScale)
      .field("maxFalmeScale", &EngineFalme::maxFalmeScale)
      .field("falme", &EngineFalme::falme)
      .field("minStar", &EngineFalme::minStar)
      .field("maxStar", &EngineFalme::maxStar)
      .field("star", &EngineFalme::star)
      .field("value", &EngineFalme::value);
}

ENG_REGISTER(EngineChongfeng, EngineFalme) {
  t.field("chongfengEffect", &EngineChongfeng::chongfengEffect)
      .field("chongfengfire", &EngineChongfeng::chongfengfire)
      .field("chongfengLight", &EngineChongfeng::chongfengLight)
      .field("values", &EngineChongfeng::values);
}

namespace {

// Works on the size of the command, so negative ones grow a flame too: -0.5 lands halfway between
// min and max, and anything beyond 1 in either direction stays at max.
eng::Vector3 FlameScale(const eng::Vector3& min, const eng::Vector3& max, float v) {
  return eng::Vector3::Lerp(min, max, eng::Mathf::Clamp01(std::fabs(v)));
}

}  // namespace

float EngineFalme::CommandValue() const {
  const ShipMove* move = shipMove.get();
  if (!move) return 0;
  const eng::Vector3& c = move->shipMove_MovePos;
  const float v = inputAxis == InputAxis::x ? c.x : (inputAxis == InputAxis::y ? c.y : c.z);
  // The sign is filtered but not removed: with isInversion set, 0.4 becomes 0 while -0.4 is
  // returned as -0.4.
  if ((isInversion && v > 0) || (!isInversion && v < 0)) return 0;
  return v;
}

void EngineFalme::Start() {
  if (eng::Transform* f = falme.get()) {
    // The full size must be read before the flame is shrunk, or both limits would be the resting
    // size.
    maxFalmeScale = f->localScale();
    f->set_localScale(minFalmeScale);
  }
  if (eng::ParticleSystem* s = star.get()) {
    emission = &s->emission;
    emission->rateOverTime = minStar;
  }
}

// A flame only shows in the picture: in frames nobody draws it stays as it is, and the first drawn
// frame sets it from the command as it then stands.
void EngineFalme::Update() {
  if (!eng::RenderSystem::drawing()) return;
  value = CommandValue();
  if (eng::Transform* f = falme.get()) f->set_localScale(FlameScale(minFalmeScale, maxFalmeScale, value));
  // The emitter may have gone with its object; the pointer is only good while it lives.
  if (eng::ParticleSystem* s = star.get(); s && emission) s->emission.rateOverTime = maxStar * value;
}

void EngineChongfeng::Start() {
  if (eng::Transform* f = chongfengEffect.get()) {
    maxFalmeScale = f->localScale();
    f->set_localScale(minFalmeScale);
  }
  if (eng::ParticleSystem* glow = chongfengLight.get()) {
    emissionlight = &glow->emission;
    emissionlight->rateOverTime = minStar;
  }
  if (eng::ParticleSystem* fire = chongfengfire.get()) emissionfire = &fire->main;
}

void EngineChongfeng::Update() {
  if (!eng::RenderSystem::drawing()) return;
  // Kept in `values`; the inherited `value` is not updated on this component.
  values = CommandValue();
  if (eng::ParticleSystem* fire = chongfengfire.get(); fire && emissionfire) {
    // A command of 0.5 gives particles 0.1 s of life, and the 1 s cap is reached at a command of
    // 5.
    fire->main.startLifetime = eng::Mathf::Clamp01(std::fabs(values) * 0.2f);
    fire->main.startLifetimeMax = -1;
  }
  if (eng::Transform* f = chongfengEffect.get()) f->set_localScale(FlameScale(minFalmeScale, maxFalmeScale, values));
  if (eng::ParticleSystem* glow = chongfengLight.get(); glow && emissionlight) glow->emission.rateOverTime = maxStar * values;
}
