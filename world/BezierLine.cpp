#include "world/BezierLine.h"

ENG_REGISTER(BezierLine, eng::MonoBehaviour) {
  t.field("startGameobBezier", &BezierLine::startGameobBezier)
      .field("endGameobBezier", &BezierLine::endGameobBezier);
}
