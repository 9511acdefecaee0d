// The seam between sources and a sound back end: voices (one playing clip each) that start, stop,
// pause, seek and take a gain, loop flag and pause flag applied live. The real back end is
// SdlMixer; NullMixer stands in for headless runs and tests. Sources never hold a back end's
// objects, only voice ids, which stay valid until the voice ends (0 is never a voice).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

using VoiceId = uint32_t;

struct VoiceSettings {
  float gain = 1;      // 0..1, source volume × listener volume × one-shot scale
  bool loop = false;
  bool paused = false;
};

class Mixer {
 public:
  virtual ~Mixer() = default;
  virtual const char* name() const = 0;

  // Starts `clip` at `offset` seconds; 0 when it cannot be played (an empty clip, no channel).
  virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float offset, const VoiceSettings& s) = 0;
  virtual void Stop(VoiceId v) = 0;
  virtual void Apply(VoiceId v, const VoiceSettings& s) = 0;
  virtual void Seek(VoiceId v, float seconds) = 0;
  // The voice has neither ended nor been stopped (a paused voice is still there).
  virtual bool Exists(VoiceId v) const = 0;
  virtual float Position(VoiceId v) const = 0;  // seconds into the clip
  virtual float Gain(VoiceId v) const = 0;      // as the back end applies it; 0 for no voice
  virtual int VoiceCount() const = 0;
  // Once a frame, after the sources have pushed their settings: advances playback, ends voices.
  virtual void Update() = 0;
};

}  // namespace eng
