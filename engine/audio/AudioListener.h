// The ears of the scene, usually on the main camera. Sound is not positional here, so the
// component only marks where the listener would be; `volume` is the master volume every voice is
// multiplied by (0..1).
#pragma once
#include "engine/scene/Component.h"

namespace eng {

class AudioListener : public Component {
  ENG_COMPONENT(AudioListener)
 public:
  static float volume;  // 0..1, default 1; applied to every voice within a frame
};

}  // namespace eng
