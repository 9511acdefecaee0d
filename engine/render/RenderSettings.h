// Scene-wide lighting: the ambient colour every lit object gets, and the sky material cameras with
// Skybox clear flags draw. skybox() is never null: without one set it is a starfield material made on
// first use, so code that sets "_Exposure" on it always has something to set.
#pragma once
#include <memory>

#include "engine/math/Color.h"

namespace eng {

class Material;

class RenderSettings {
 public:
  static inline Color ambientLight{0.2f, 0.2f, 0.22f, 1.0f};
  static std::shared_ptr<Material> skybox();
  static void set_skybox(std::shared_ptr<Material> m);
  static void Reset();  // default ambient and a fresh default sky (tests, scene loads)
};

}  // namespace eng
