#include "core/TimeManager.h"

ENG_REGISTER(TimeManager, eng::MonoBehaviour) {}
