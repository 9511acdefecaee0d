// Gives an effect object a random size (relative to the size it was made with) and a random roll
// about its own forward axis, each time it is enabled: pooled effects look different every use.
#pragma once
#include "engine/math/Vector.h"
#include "engine/time/MonoBehaviour.h"

class Randomize : public eng::MonoBehaviour {
  ENG_COMPONENT(Randomize)
 public:
  bool RandomScale = false;
  bool RandomRotation = false;
  float MinScale = 1;
  float MaxScale = 1;
  float MinRotation = 0;  // degrees
  float MaxRotaion = 0;
  eng::Vector3 startScale;  // the local scale when made

  void Awake() override;
  void OnEnable() override;
};
