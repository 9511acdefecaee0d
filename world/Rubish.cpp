#include "world/Rubish.h"

ENG_REGISTER(Rubish, eng::MonoBehaviour) { t.field("rubishSp", &Rubish::rubishSp); }
