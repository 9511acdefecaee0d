/*
 * Turns the component's fields into mixer voices, held by id only: one main voice and a list of
 * one-shots. Play and PlayOneShot start voices and register the source with Audio through Track.
 * Sync pushes the current settings, drops voices that ended and, once none is left, unregisters
 * the source through ForgetVoices. tracked_ guards that registration; while it is false, Stop,
 * Pause and the playback queries leave the mixer alone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"

namespace eng {

ENG_REGISTER(AudioSource, Component) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("spatialBlend", &AudioSource::spatialBlend);
  t.method("Play", &AudioSource::Play).method("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
  // Destroyed without OnDisable (a template, a world cleared at shutdown).
  if (tracked_) {
    // Voices are stopped only while Audio is started, but the registration made in Track is undone
    // either way.
    if (Audio::started()) {
      Mixer& m = Audio::mixer();
      if (main_) m.Stop(main_);
      for (auto& o : oneShots_) m.Stop(o.voice);
    }
    Audio::Untrack(this);
  }
}

VoiceSettings AudioSource::Settings(float scale, bool paused) const {
  // loop stays false here; the main voice's callers set it themselves, so one-shots do not repeat.
  VoiceSettings s;
  float v = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  // Each factor is clamped on its own: volume 3 with scale 0.5 and a full listener volume gives
  // 0.5, not 1.
  s.gain = v * std::clamp(AudioListener::volume, 0.0f, 1.0f) * std::clamp(scale, 0.0f, 1.0f);
  s.paused = paused;
  return s;
}

void AudioSource::Track() {
  if (tracked_) return;
  tracked_ = true;
  Audio::Track(this);
}

// The clip comparison covers the time between replacing `clip` and the next Sync: the old voice
// may still exist, but it no longer counts as playing.
bool AudioSource::MainPlaying(const Mixer& m) const {
  return main_ && mainClip_ == clip.get() && m.Exists(main_);
}

void AudioSource::Play() {
  Mixer& m = Audio::mixer();
  if (main_) m.Stop(main_);
  main_ = 0;
  mainClip_ = nullptr;
  paused_ = false;
  // The stored start time is used up even if there is no playable clip, so it cannot carry over to
  // a later Play.
  float from = startTime_;
  startTime_ = 0;
  if (!clip || clip->empty()) return;
  VoiceSettings s = Settings(1, false);
  s.loop = loop;
  main_ = m.Play(clip, from, s);
  if (!main_) return;
  mainClip_ = clip.get();
  Track();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || oneShot->empty()) return;
  VoiceId v = Audio::mixer().Play(oneShot, 0, Settings(volumeScale, false));
  if (!v) return;
  oneShots_.push_back({v, volumeScale, false});
  Track();
}

void AudioSource::Stop() {
  startTime_ = 0;
  paused_ = false;
  if (!tracked_) return;
  Mixer& m = Audio::mixer();
  if (main_) m.Stop(main_);
  for (auto& o : oneShots_) m.Stop(o.voice);
  ForgetVoices();
}

void AudioSource::Pause() {
  if (!tracked_) return;
  paused_ = true;
  for (auto& o : oneShots_) o.paused = true;
  // Pushed at once instead of waiting for the next frame. This can also find that the voices have
  // ended and untrack the source.
  Sync(Audio::mixer());
}

void AudioSource::UnPause() {
  paused_ = false;
  if (!tracked_) return;
  for (auto& o : oneShots_) o.paused = false;
  Sync(Audio::mixer());
}

bool AudioSource::isPlaying() const {
  if (!tracked_) return false;
  const Mixer& m = Audio::mixer();
  if (!paused_ && MainPlaying(m)) return true;
  for (auto& o : oneShots_)
    if (!o.paused && m.Exists(o.voice)) return true;
  return false;
}

float AudioSource::time() const {
  // A paused main voice still exists, so its held position is read here although isPlaying()
  // ignores it.
  if (tracked_ && MainPlaying(Audio::mixer())) return Audio::mixer().Position(main_);
  return startTime_;
}

void AudioSource::set_time(float seconds) {
  if (tracked_ && MainPlaying(Audio::mixer())) Audio::mixer().Seek(main_, seconds);
  else startTime_ = std::max(0.0f, seconds);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::Sync(Mixer& m) {
  if (main_) {
    if (!m.Exists(main_)) {
      main_ = 0;
      mainClip_ = nullptr;
    } else if (mainClip_ != clip.get()) {
      m.Stop(main_);  // the clip was replaced or taken away
      main_ = 0;
      mainClip_ = nullptr;
    } else {
      VoiceSettings s = Settings(1, paused_);
      s.loop = loop;
      m.Apply(main_, s);
    }
  }
  // Ended one-shots go first, so settings are pushed only to voices that still exist and an empty
  // list means that none is left.
  auto ended = [&](const OneShot& o) { return !m.Exists(o.voice); };
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), ended), oneShots_.end());
  for (auto& o : oneShots_) m.Apply(o.voice, Settings(o.scale, o.paused));
  if (main_ || !oneShots_.empty()) return true;
  // This untracks the source before Sync returns, so the caller must allow for Audio::Untrack
  // running during the call.
  ForgetVoices();
  return false;
}

void AudioSource::ForgetVoices() {
  // Only the ids are dropped, with no call to the mixer. Voices that are still running must be
  // stopped first, as Stop does.
  main_ = 0;
  mainClip_ = nullptr;
  oneShots_.clear();
  if (tracked_) {
    tracked_ = false;
    Audio::Untrack(this);
  }
}

}  // namespace eng
