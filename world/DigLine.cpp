#include "world/DigLine.h"

ENG_REGISTER(DigLine, eng::MonoBehaviour) {
  t.field("startGameobDig", &DigLine::startGameobDig).field("endGameobDig", &DigLine::endGameobDig);
}
