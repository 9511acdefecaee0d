#include "world/TunnelEngineCtrl.h"

ENG_REGISTER(TunnelEngineCtrl, eng::MonoBehaviour) {}
