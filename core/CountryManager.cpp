/*
 * Registers a component with no fields and no behaviour of its own.
 */
#include "core/CountryManager.h"

ENG_REGISTER(CountryManager, eng::MonoBehaviour) {}
