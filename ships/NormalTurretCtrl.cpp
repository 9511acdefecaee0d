#include "ships/NormalTurretCtrl.h"

ENG_REGISTER(NormalTurretCtrl, eng::MonoBehaviour) {}
