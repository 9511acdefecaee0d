/*
 * Keeps a line renderer stretched between two transforms: Start finds the renderer on the same
 * object, and Update writes both ends' current positions to it.
 */
#include "world/BezierLine.h"

ENG_REGISTER(BezierLine, eng::MonoBehaviour) {
  t.field("startGameobBezier", &BezierLine::startGameobBezier)
      .field("endGameobBezier", &BezierLine::endGameobBezier)
      .field("bezierlineM", &BezierLine::bezierlineM);
}

void BezierLine::Start() { bezierlineM = GetComponent<eng::LineRenderer>(); }

void BezierLine::Update() {
  eng::LineRenderer* line = bezierlineM.get();
  const eng::Transform* a = startGameobBezier.get();
  const eng::Transform* b = endGameobBezier.get();
  // Covers an object without a renderer too.
  if (!line || !a || !b) return;
  line->SetPositions({a->position(), b->position()});
}
