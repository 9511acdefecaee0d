// A light for lit shaders. Directional lights shine along their object's forward axis and reach
// everywhere; point lights fade to nothing at `range` (scene units). The renderer takes the first four
// directional and eight point lights (brightest first) of the live scene.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace eng {

enum class LightType { Directional, Point };

class Light : public Component {
  ENG_COMPONENT(Light)
 public:
  Light();
  ~Light() override;
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;
  int cullingMask = -1;  // stored for content; every lit object takes every light

  static std::vector<Light*> live();
};

}  // namespace eng
