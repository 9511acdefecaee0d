// The settings the title scene hands to the game scene, as static fields that live in memory only.
// So far only the screen size and the canvas scale that ScreenResolution reads and writes.
#pragma once
#include "engine/time/MonoBehaviour.h"

class NewOrLoad : public eng::MonoBehaviour {
  ENG_COMPONENT(NewOrLoad)
 public:
  static inline float adjustor = 1;            // canvas scale factor
  static inline int Resolution_width = 1920;   // pixels
  static inline int Resolution_height = 1080;  // pixels
};
