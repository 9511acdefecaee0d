// The sound of a missile bursting on the player's own flagship: each time the pool hands the sound
// out (its object is enabled) it picks one of the first seven blast clips and plays it at the
// interface volume.
#pragma once
#include "engine/time/MonoBehaviour.h"

class MissileBoomAudio : public eng::MonoBehaviour {
  ENG_COMPONENT(MissileBoomAudio)
 public:
  static constexpr int kClips = 7;

  void OnEnable() override;
};
