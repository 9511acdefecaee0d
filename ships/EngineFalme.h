// Engine flames that follow a ship's last flight command: one component per flame object, scaled
// between its rest size and its size in the template by one component of the command, with an
// optional spark emitter whose rate follows the same value. A retro flame (isInversion) answers
// negative commands; a forward flame rests while the ship brakes.
//
// EngineChongfeng is the boost flame: the same rule on its own flame object, a fire whose particles
// live longer the harder the push (|command| × 0.2 s, at most 1 s) and an optional glow emitter.
// Only the visuals change: nothing in flight or combat reads these, so they wait for drawn frames.
#pragma once
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class ShipMove;

class EngineFalme : public eng::MonoBehaviour {
  ENG_COMPONENT(EngineFalme)
 public:
  enum class InputAxis { x = 0, y = 1, z = 2 };  // turn, climb, thrust

  eng::Ref<ShipMove> shipMove;
  InputAxis inputAxis = InputAxis::y;
  bool isInversion = false;
  eng::Vector3 minFalmeScale;
  eng::Vector3 maxFalmeScale;  // the flame's own scale when the component starts
  eng::Ref<eng::Transform> falme;
  float minStar = 0;
  float maxStar = 20;
  eng::Ref<eng::ParticleSystem> star;  // optional
  eng::ParticleEmissionModule* emission = nullptr;  // star's, once started
  float value = 0;

  void Start() override;
  void Update() override;

  // The command component this flame answers, 0 for the other sign; 0 without a ship.
  float CommandValue() const;
};

class EngineChongfeng : public EngineFalme {
  ENG_COMPONENT(EngineChongfeng)
 public:
  eng::Ref<eng::Transform> chongfengEffect;
  eng::Ref<eng::ParticleSystem> chongfengfire;
  eng::Ref<eng::ParticleSystem> chongfengLight;  // optional
  eng::ParticleEmissionModule* emissionlight = nullptr;
  eng::ParticleMainModule* emissionfire = nullptr;
  float values = 0;

  void Start() override;
  void Update() override;
  void SetChongfeng() {}
};
