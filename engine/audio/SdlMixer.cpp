/*
 * Plays clips through SDL_mixer, with a channel of its own for each voice. Play takes a cached
 * chunk from ChunkFor and a channel from FreeChannel, then StartAt begins playback; Seek and
 * Update use StartAt again to restart a voice. Update advances the estimated positions, but
 * Mix_Playing decides when a voice has ended. busy_ holds the channels that belong to voices, and
 * clips_ owns the chunks they point to until the destructor.
 */
#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
// MIX_MAX_VOLUME is 128, so a gain of 0.5 becomes 64.
int ToMixVolume(float gain) { return (int)std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME); }
}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open(std::string& error) {
  // Remembers whether the subsystem was started here, so that one already running is left running
  // on failure and at destruction.
  bool owns = false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    owns = true;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The spec is read back from the open device because silence sizes and seek offsets are computed
  // from it.
  Mix_QuerySpec(&freq, &format, &channels);
  return std::unique_ptr<SdlMixer>(new SdlMixer(owns, freq, format, channels));
}

SdlMixer::SdlMixer(bool ownsSubsystem, int frequency, unsigned short format, int channels)
    : ownsSubsystem_(ownsSubsystem), frequency_(frequency), format_(format), deviceChannels_(channels) {
  allocated_ = Mix_AllocateChannels(32);
}

SdlMixer::~SdlMixer() {
  // Order matters: channels are halted first, then views are freed before the chunks whose samples
  // they point into, and the silence buffers go with clips_ after that. The device is closed last.
  Mix_HaltChannel(-1);
  for (auto& [id, v] : voices_)
    if (v.view) Mix_FreeChunk(v.view);
  voices_.clear();
  for (auto& [key, c] : clips_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  clips_.clear();
  Mix_CloseAudio();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = clips_.find(clip.get());
  if (it != clips_.end()) return it->second.chunk;
  // The entry is made before loading and stays if loading fails, so a broken file is tried and
  // logged once; later calls return the stored null.
  Clip& c = clips_[clip.get()];
  c.clip = clip;
  if (!clip->path.empty()) {
    c.chunk = Mix_LoadWAV(clip->path.c_str());
    if (!c.chunk) Log::Warning(Format("audio clip '%s': %s", clip->name.c_str(), Mix_GetError()));
  } else {
    size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(format_) / 8) * size_t(deviceChannels_);
    size_t frames = size_t(double(clip->length) * frequency_);
    // At 44100 Hz in 16-bit stereo, 0.5 s is 22050 frames of 4 bytes, or 88200 bytes. At least one
    // frame is made so the chunk is not empty. Unsigned 8-bit samples rest at 0x80, not at 0. The
    // chunk points into this vector, which must not be resized afterwards.
    c.silence.assign(std::max<size_t>(1, frames) * frameBytes, SDL_AUDIO_ISSIGNED(format_) ? 0 : 0x80);
    c.chunk = Mix_QuickLoad_RAW(c.silence.data(), Uint32(c.silence.size()));
  }
  return c.chunk;
}

int SdlMixer::FreeChannel() {
  // A channel in busy_ is taken even when it has gone quiet, because Update may still restart its
  // voice there.
  for (int c = 0; c < allocated_; ++c)
    if (!busy_.count(c) && !Mix_Playing(c)) return c;
  // All channels are in use, so their number is doubled, from 32 to 64 the first time; voices keep
  // their channel numbers.
  allocated_ = Mix_AllocateChannels(allocated_ * 2);
  for (int c = 0; c < allocated_; ++c)
    if (!busy_.count(c) && !Mix_Playing(c)) return c;
  return -1;
}

void SdlMixer::StartAt(Voice& v, double offset) {
  // A voice has at most one view, so the one left by an earlier seek is released before another
  // can be made.
  if (v.view) {
    Mix_HaltChannel(v.channel);
    Mix_FreeChunk(v.view);
    v.view = nullptr;
  }
  v.position = offset;
  size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(format_) / 8) * size_t(deviceChannels_);
  // Rounded down to whole frames so that the channels stay aligned: 1.5 s at 44100 Hz with 4-byte
  // frames skips 66150 * 4 = 264600 bytes. A skip of 0, or one that reaches the chunk's end, plays
  // the chunk from the top.
  size_t skip = size_t(offset * frequency_) * frameBytes;
  if (skip > 0 && skip < v.chunk->alen) {
    v.view = Mix_QuickLoad_RAW(v.chunk->abuf + skip, Uint32(v.chunk->alen - skip));
    v.view->volume = v.chunk->volume;
    Mix_PlayChannel(v.channel, v.view, 0);
    v.looped = false;  // the rest of the pass first; Update loops from the top
  } else {
    v.position = 0;
    // A loop count of -1 repeats without end, so the channel needs no restart from Update.
    Mix_PlayChannel(v.channel, v.chunk, v.settings.loop ? -1 : 0);
    v.looped = v.settings.loop;
  }
  // A channel keeps the volume of its last use and starts unpaused, so volume and pause are set on
  // each start.
  Mix_Volume(v.channel, ToMixVolume(v.settings.gain));
  if (v.settings.paused) Mix_Pause(v.channel);
}

void SdlMixer::Release(Voice& v) {
  Mix_HaltChannel(v.channel);
  if (v.view) Mix_FreeChunk(v.view);
  v.view = nullptr;
  busy_.erase(v.channel);
}

VoiceId SdlMixer::Play(const std::shared_ptr<AudioClip>& clip, float offset, const VoiceSettings& s) {
  if (!clip || clip->empty()) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  int channel = FreeChannel();
  if (channel < 0) return 0;
  VoiceId id = next_++;
  Voice& v = voices_[id];
  v.clip = clip;
  v.chunk = chunk;
  v.channel = channel;
  v.settings = s;
  busy_.insert(channel);
  StartAt(v, std::clamp<double>(offset, 0.0, clip->length));
  return id;
}

void SdlMixer::Stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Release(it->second);
  voices_.erase(it);
}

void SdlMixer::Apply(VoiceId id, const VoiceSettings& s) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  int volume = ToMixVolume(s.gain);
  // A volume of -1 only asks for the current value.
  if (Mix_Volume(v.channel, -1) != volume) Mix_Volume(v.channel, volume);
  if (s.paused != v.settings.paused) s.paused ? Mix_Pause(v.channel) : Mix_Resume(v.channel);
  // Switching a loop on needs no call here: Update reads settings.loop when the channel stops.
  if (!s.loop && v.looped) {
    // Let the pass that is playing finish.
    double left = std::max(0.0, double(v.clip->length) - v.position);
    // At 0.5 s into a 2 s clip the channel expires after 1500 ms. The minimum is 1 because 0 would
    // set no expiry.
    Mix_ExpireChannel(v.channel, std::max(1, (int)std::lround(left * 1000)));
    v.looped = false;
  }
  v.settings = s;
}

void SdlMixer::Seek(VoiceId id, float seconds) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  Mix_HaltChannel(v.channel);
  StartAt(v, std::clamp<double>(seconds, 0.0, v.clip->length));
}

float SdlMixer::Position(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0.0f : float(it->second.position);
}

float SdlMixer::Gain(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0.0f : float(Mix_Volume(it->second.channel, -1)) / MIX_MAX_VOLUME;
}

void SdlMixer::Update() {
  double dt = std::max(0.0f, Time::unscaledDeltaTime);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.settings.paused) v.position += dt;
    // Mix_Playing also counts paused channels as playing, so a pause does not end the voice.
    if (!Mix_Playing(v.channel)) {
      if (!v.settings.loop) {
        Release(v);
        it = voices_.erase(it);
        continue;
      }
      StartAt(v, 0);  // the end of a seeked tail, or a loop switched on while playing
    } else if (v.position >= v.clip->length) {
      // The estimate can run ahead of the device. In a 2 s clip, 2.1 s wraps to 0.1 s on a
      // repeating channel; otherwise it waits at 2 s until the channel stops.
      v.position = v.looped ? std::fmod(v.position, double(v.clip->length)) : v.clip->length;
    }
    ++it;
  }
}

}  // namespace eng
