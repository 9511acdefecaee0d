#include "core/AudioManager.h"

ENG_REGISTER(AudioManager, eng::MonoBehaviour) {}
