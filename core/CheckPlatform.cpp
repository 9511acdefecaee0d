/*
 * Registers the link to the canvas's ScreenResolution and nothing else.
 */
#include "core/CheckPlatform.h"

ENG_REGISTER(CheckPlatform, eng::MonoBehaviour) { t.field("sreenResolution", &CheckPlatform::sreenResolution); }
