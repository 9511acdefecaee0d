/*
 * Registers the component with its cinematic flag as a named field.
 */
#include "world/FlythroughCameraController.h"

ENG_REGISTER(FlythroughCameraController, eng::MonoBehaviour) {
  t.field("isbuildCg", &FlythroughCameraController::isbuildCg);
}
