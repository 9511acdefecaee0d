#include "core/PlayerManager.h"

ENG_REGISTER(PlayerManager, eng::MonoBehaviour) {}
