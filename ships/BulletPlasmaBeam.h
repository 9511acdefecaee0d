// The plasma beam's ray and its drawing. Every physics step it casts up to maxRayLength along its
// own forward direction; where it touches something the flare shows and the drawn beam ends there,
// otherwise it is drawn at full length. Its hurt interval is counted, but nothing is ever hurt.
#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "ships/BulletBase.h"

class BulletPlasmaBeam : public BulletBase {
  ENG_COMPONENT(BulletPlasmaBeam)
 public:
  float maxRayLength = 100;  // scene units
  float hurtInterval = 1;    // seconds
  eng::Ref<eng::Transform> flare;
  eng::Ref<eng::Transform> muzzle;
  std::vector<eng::Ref<eng::LineRenderer>> lineRenderers;
  float lineScale = 1;
  float uvSpeed = -5;
  eng::RaycastHit hit;
  float nowLifeTime = 0;
  float nowRayLength = 0;  // drawn length
  eng::Ref<eng::AudioSource> audioSource;
  float nowHurtInterval = 0;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnStart() override;
  void OnFire(float time);
  void CheckHurt(float time);
};
