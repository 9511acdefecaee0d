// The headless back end: no device, no samples, just the clock of every voice. Playback advances
// with game time (Time::deltaTime, once a frame), so a 2 s clip is playing for 2 s of game time,
// then ends; a looping one wraps around. Tests read a voice's state back through voice().
#pragma once
#include <map>

#include "engine/audio/Mixer.h"

namespace eng {

class NullMixer : public Mixer {
 public:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // seconds
    VoiceSettings settings;
  };

  const char* name() const override { return "null"; }
  VoiceId Play(const std::shared_ptr<AudioClip>& clip, float offset, const VoiceSettings& s) override;
  void Stop(VoiceId v) override { voices_.erase(v); }
  void Apply(VoiceId v, const VoiceSettings& s) override;
  void Seek(VoiceId v, float seconds) override;
  bool Exists(VoiceId v) const override { return voices_.count(v) > 0; }
  float Position(VoiceId v) const override;
  float Gain(VoiceId v) const override;
  int VoiceCount() const override { return (int)voices_.size(); }
  void Update() override;
  // Advances every voice by `seconds`; Update does this with the frame's game time.
  void Advance(double seconds);

  const Voice* voice(VoiceId v) const;

 private:
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace eng
