#include "interface/MouseManager.h"

ENG_REGISTER(MouseManager, eng::MonoBehaviour) {}
