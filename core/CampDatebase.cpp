/*
 * Registers the type with no fields, as its objects store none.
 */
#include "core/CampDatebase.h"

ENG_REGISTER(CampDatebase, eng::MonoBehaviour) {}
