// The cinematic fly-through camera of a scene; a built ship's reveal for the cinematic runs only
// while isbuildCg is set.
#pragma once
#include "engine/time/MonoBehaviour.h"

class FlythroughCameraController : public eng::MonoBehaviour {
  ENG_COMPONENT(FlythroughCameraController)
 public:
  bool isbuildCg = false;
};
