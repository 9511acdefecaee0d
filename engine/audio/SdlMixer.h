// The real back end on SDL2_mixer: one chunk per clip (loaded from the clip's file on its first
// play, or silence for a clip made in code), one mixer channel per voice, gains and pauses applied
// to the channel live. Playback runs on the device in real time, so positions here are estimates
// kept with unscaled frame time. SDL_mixer cannot change a playing channel's loop count or play a
// chunk from the middle: a loop switched on mid-play restarts at the end of the pass (up to a frame
// late), one switched off lets the current pass finish, and seeking plays a view into the chunk.
// Pitch is not applied.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

struct Mix_Chunk;

namespace eng {

class SdlMixer : public Mixer {
 public:
  // Opens the default device; null with the reason in `error` when there is none.
  static std::unique_ptr<SdlMixer> Open(std::string& error);
  ~SdlMixer() override;

  const char* name() const override { return "sdl"; }
  VoiceId Play(const std::shared_ptr<AudioClip>& clip, float offset, const VoiceSettings& s) override;
  void Stop(VoiceId v) override;
  void Apply(VoiceId v, const VoiceSettings& s) override;
  void Seek(VoiceId v, float seconds) override;
  bool Exists(VoiceId v) const override { return voices_.count(v) > 0; }
  float Position(VoiceId v) const override;
  float Gain(VoiceId v) const override;
  int VoiceCount() const override { return (int)voices_.size(); }
  void Update() override;

 private:
  struct Clip {
    std::shared_ptr<AudioClip> clip;   // kept so the address cannot be reused by another clip
    Mix_Chunk* chunk = nullptr;
    std::vector<unsigned char> silence;  // the samples of a clip made in code
  };
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;   // the clip's chunk (owned by clips_)
    Mix_Chunk* view = nullptr;    // a tail of it after a seek (owned here)
    int channel = -1;
    bool looped = false;          // the channel itself repeats
    double position = 0;          // seconds
    VoiceSettings settings;
  };

  SdlMixer(bool ownsSubsystem, int frequency, unsigned short format, int channels);
  Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
  int FreeChannel();
  void StartAt(Voice& v, double offset);
  void Release(Voice& v);

  bool ownsSubsystem_;
  int frequency_;
  unsigned short format_;
  int deviceChannels_;
  int allocated_ = 0;
  std::map<const AudioClip*, Clip> clips_;
  std::map<VoiceId, Voice> voices_;
  std::set<int> busy_;
  VoiceId next_ = 1;
};

}  // namespace eng
