// Plays the game's clips by name: voice cues, interface clicks and music.
#pragma once
#include "engine/time/MonoBehaviour.h"

class AudioManager : public eng::MonoBehaviour {
  ENG_COMPONENT(AudioManager)
};
