// A jagged beam line between two transforms; PreFabManeger makes it and sets its ends. The
// drawing comes with the world lines.
#pragma once
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class DigLine : public eng::MonoBehaviour {
  ENG_COMPONENT(DigLine)
 public:
  eng::Ref<eng::Transform> startGameobDig;
  eng::Ref<eng::Transform> endGameobDig;
};
