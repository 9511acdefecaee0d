/*
 * Registers the placeholder component with an empty field list, exposing nothing to authored data.
 */
#include "core/GameSystemManager.h"

ENG_REGISTER(GameSystemManager, eng::MonoBehaviour) {}
