#include "core/NewOrLoad.h"

ENG_REGISTER(NewOrLoad, eng::MonoBehaviour) {}
