/*
 * Registers the key-binding slot as a component with no fields of its own.
 */
#include "core/KeyControl.h"

ENG_REGISTER(KeyControl, eng::MonoBehaviour) {}
