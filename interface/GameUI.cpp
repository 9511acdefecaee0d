#include "interface/GameUI.h"

ENG_REGISTER(GameUI, eng::MonoBehaviour) {}
