#include "ships/FighterAi.h"

ENG_REGISTER(FighterAi, eng::MonoBehaviour) {}
