// One lightning beam of a lightning gun, an object of the gun's template reused for every firing.
//
// Active, late in every frame, it casts the gun's ray; its far glow travels out at flySpeed, and
// while the ray meets an enemy hull or a shield the beam drains the ship's energy every frame, but
// damages only once the glow has arrived. It ends when its firing time runs out or on the frame
// after its ray misses, then fades for one second: the lines reach alpha 0 after endDelay seconds,
// the glows shrink, and the beam keeps draining while its ray still meets an enemy. The energy test
// is the gun's, made only at the start, so a long beam can drive the energy below 0.
//
// The first firing lasts at most 1 s (nowLifeTime's first value); every later one the record's
// lifeTime, to which the end of each fade resets it.
#pragma once
#include <string>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "ships/BulletBase.h"

class FireLightningGun;

class BulletLightningGun : public BulletBase {
  ENG_COMPONENT(BulletLightningGun)
 public:
  static constexpr float kFadeSeconds = 1;

  eng::Ref<FireLightningGun> fireLightningGun;
  int layerMask = 0;
  eng::Ref<eng::Transform> lightningStartEffect;  // the glow at the muzzle
  eng::Ref<eng::Transform> lightningEndEffect;    // the glow at the far end
  std::vector<eng::Ref<eng::LineRenderer>> lineRenderers;
  float lineScale = 1;
  float uvSpeed = -30;
  eng::RaycastHit hit;
  float nowLifeTime = 1;  // seconds of firing left
  float length = 0;       // tiling length of the bolt texture; nothing sets it
  bool isEnd = false;     // fading

  void LateUpdate() override;
  void OnLightningStart() override;
  void OnFly(float time);
  void LightGunhitShip(const eng::RaycastHit& hit, float time, const std::string& layarname);
  void LightGunhitShield(const eng::RaycastHit& hit, float time);
  void Hit_Damge(eng::GameObject* gb);
  eng::Routine EndDelay();
  // Ends the beam at once and starts the fade.
  void LightningAtackt_OnEndEnemyFire();

 private:
  // The gun's record, or null when the gun or its record is gone.
  NormalTurretCtrl* Record() const;
  // Where the glow must go when the ray meets `at`: there when it has arrived, else toward it.
  // True when it has arrived.
  bool Reach(const eng::Vector3& at, float time);
  void DrawLines();
  void Drain();
  void FadeTracking();
};
