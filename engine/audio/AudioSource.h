// A component that plays clips: one main clip (Play, Stop, loop, time) plus any number of
// one-shots laid over it (PlayOneShot), all at this source's volume. isPlaying is true while the
// main clip or any one-shot is sounding, so "play only if idle" checks see one-shots too.
// Settings are plain fields, pushed to the mixer once a frame, so a volume written by a fade
// is heard from the next frame on. Replacing or removing `clip` while it plays stops it.
// The source stops when it is disabled, its object deactivated or destroyed.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioSource : public Component {
  ENG_COMPONENT(AudioSource)
 public:
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1;         // 0..1; applied clamped, the field keeps what was written
  float pitch = 1;          // kept for content; playback speed does not change
  bool loop = false;        // read live: setting it just after Play still loops
  bool playOnAwake = true;  // plays `clip` whenever the source becomes enabled
  bool mute = false;
  float spatialBlend = 0;   // 0 flat … 1 positional; kept for content, sound is not positional

  // Starts `clip` from the top (or from a time set while stopped); nothing for no or an empty clip.
  void Play();
  // Plays `clip` once over whatever is playing, at volume × volumeScale (0..1).
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  void Stop();  // the main clip and every one-shot
  void Pause();    // what is playing now holds its place; isPlaying reads false
  void UnPause();
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;
  void set_time(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  // ---- engine ----
  VoiceId mainVoice() const { return main_; }
  int oneShotCount() const { return (int)oneShots_.size(); }
  VoiceId oneShotVoice(int i) const { return oneShots_.at(size_t(i)).voice; }
  // Pushes this frame's settings to the mixer (Audio calls it before the mixer advances) and
  // forgets voices that ended; false once none is left.
  bool Sync(Mixer& mixer);
  // The mixer went away: every voice is gone.
  void ForgetVoices();

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
    bool paused;  // paused with the source; one-shots started later play
  };
  VoiceSettings Settings(float scale, bool paused) const;
  bool MainPlaying(const Mixer& m) const;
  void Track();

  VoiceId main_ = 0;
  const AudioClip* mainClip_ = nullptr;  // compared only, never followed
  std::vector<OneShot> oneShots_;
  float startTime_ = 0;  // where the next Play begins (a time set while stopped)
  bool paused_ = false;
  bool tracked_ = false;
};

}  // namespace eng
