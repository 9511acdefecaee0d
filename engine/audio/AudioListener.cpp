/*
 * Defines the shared master volume and registers the component without any fields.
 */
#include "engine/audio/AudioListener.h"

namespace eng {

float AudioListener::volume = 1.0f;

ENG_REGISTER(AudioListener, Component) {}

}  // namespace eng
