// Sun visuals: Sun_Scale sizes the sun's particle children ("Glow", "Flares", "Flares_big") by the
// sun's own scale when it starts; SunLight turns its object to the main camera every physics step;
// LookAtScript does the same every frame (a billboard).
#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class Sun_Scale : public eng::MonoBehaviour {
  ENG_COMPONENT(Sun_Scale)
 public:
  eng::Vector3 cur_scale;
  eng::Ref<eng::Transform> glow;
  eng::Ref<eng::Transform> flares;
  eng::Ref<eng::Transform> flares_big;
  // Colour settings kept from the sun's authoring; nothing reads them.
  float saturation_old = 0;
  float contrast_old = 0;
  float brightness_old = 0;
  float edge_brightness_old = 0;
  float hue_old = 0;
  float Epsilon = 1e-10f;

  void Start() override;
};

class SunLight : public eng::MonoBehaviour {
  ENG_COMPONENT(SunLight)
 public:
  void FixedUpdate() override;
};

class LookAtScript : public eng::MonoBehaviour {
  ENG_COMPONENT(LookAtScript)
 public:
  void Update() override;
};
