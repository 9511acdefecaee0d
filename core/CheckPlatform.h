// Placeholder the interface canvas carries beside its ScreenResolution; it has no behaviour.
#pragma once
#include "core/ScreenResolution.h"
#include "engine/time/MonoBehaviour.h"

class CheckPlatform : public eng::MonoBehaviour {
  ENG_COMPONENT(CheckPlatform)
 public:
  eng::Ref<ScreenResolution> sreenResolution;
};
