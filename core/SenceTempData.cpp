/*
 * Registers the scratch list with the engine under its field name.
 */
#include "core/SenceTempData.h"

ENG_REGISTER(SenceTempData, eng::MonoBehaviour) { t.field("_playerFubenTemp", &SenceTempData::_playerFubenTemp); }
