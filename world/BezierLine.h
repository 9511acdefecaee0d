// The mission guide line between two transforms; PreFabManeger makes it and sets its ends. The
// drawing comes with the world lines.
#pragma once
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class BezierLine : public eng::MonoBehaviour {
  ENG_COMPONENT(BezierLine)
 public:
  eng::Ref<eng::Transform> startGameobBezier;
  eng::Ref<eng::Transform> endGameobBezier;
};
