// Starts and owns the sound back end and drives it once a frame. Start(headless) picks the back
// end: headless runs get the null mixer and never touch a device; windowed runs get SDL_mixer, or
// the null mixer with a warning when no device opens (playback then still keeps time, so game
// logic that waits for a clip to end behaves the same). Sources push their settings and the mixer
// advances in a frame hook at the end of the frame, after destroys, on that frame's game time.
// The app starts it (Start installs the frame hook, once); a source used before Start plays on the
// null mixer, which the frame advances from the first Start on.
#pragma once
#include "engine/audio/Mixer.h"

namespace eng {

class AudioSource;

class Audio {
 public:
  // Replaces any running back end (its voices end). Installs the frame hook once.
  static void Start(bool headless);
  // Closes the device; every voice ends. Start may be called again.
  static void Shutdown();
  static bool started();
  static Mixer& mixer();
  static const char* backendName();
  // The frame hook: sources' settings to the mixer, then playback advances.
  static void Update();

  // ---- engine: sources with voices, so the hook can keep them in step ----
  static void Track(AudioSource* s);
  static void Untrack(AudioSource* s);
};

}  // namespace eng
