// A colour that changes over a 0…1 parameter: colour keys and alpha keys, each blended linearly
// between neighbours and held flat before the first and after the last key. No keys reads white.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

struct GradientColorKey {
  ENG_RECORD(GradientColorKey)
  Color color = Color::white();
  float time = 0;
};

struct GradientAlphaKey {
  ENG_RECORD(GradientAlphaKey)
  float alpha = 1;
  float time = 0;
};

struct Gradient {
  ENG_RECORD(Gradient)
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
  }
  Color Evaluate(float t) const;
};

}  // namespace eng
