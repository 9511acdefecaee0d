// The mission guide line between two transforms; PreFabManeger makes it and sets its ends, and it
// draws a straight two-point line from the first to the second every frame. An end that is gone
// leaves the line where it last was.
#pragma once
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class BezierLine : public eng::MonoBehaviour {
  ENG_COMPONENT(BezierLine)
 public:
  eng::Ref<eng::Transform> startGameobBezier;
  eng::Ref<eng::Transform> endGameobBezier;
  eng::Ref<eng::LineRenderer> bezierlineM;

  void Start() override;
  void Update() override;
};
