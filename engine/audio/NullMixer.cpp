/*
 * Keeps a clock for each voice and makes no sound. Play adds a voice, Apply and Seek change it,
 * and Update hands the frame's game time to Advance, which moves the clocks, wraps looping voices
 * and erases finished ones. Unknown ids are ignored, or read as 0 or null.
 */
#include "engine/audio/NullMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace eng {

namespace {
// Frame times are floats: a 2 s clip run at 1/60 s ends on frame 120, not 121.
constexpr double kSlack = 1e-6;
}

VoiceId NullMixer::Play(const std::shared_ptr<AudioClip>& clip, float offset, const VoiceSettings& s) {
  if (!clip || clip->empty()) return 0;
  // Counting starts at 1 because 0 is the result for a clip that cannot be played.
  VoiceId id = next_++;
  Voice& v = voices_[id];
  v.clip = clip;
  v.position = std::clamp<double>(offset, 0.0, clip->length);
  v.settings = s;
  return id;
}

void NullMixer::Apply(VoiceId v, const VoiceSettings& s) {
  auto it = voices_.find(v);
  if (it != voices_.end()) it->second.settings = s;
}

void NullMixer::Seek(VoiceId v, float seconds) {
  auto it = voices_.find(v);
  if (it != voices_.end()) it->second.position = std::clamp<double>(seconds, 0.0, it->second.clip->length);
}

float NullMixer::Position(VoiceId v) const {
  auto it = voices_.find(v);
  return it == voices_.end() ? 0.0f : float(it->second.position);
}

float NullMixer::Gain(VoiceId v) const {
  auto it = voices_.find(v);
  return it == voices_.end() ? 0.0f : it->second.settings.gain;
}

const NullMixer::Voice* NullMixer::voice(VoiceId v) const {
  auto it = voices_.find(v);
  return it == voices_.end() ? nullptr : &it->second;
}

void NullMixer::Update() { Advance(Time::deltaTime); }

void NullMixer::Advance(double seconds) {
  if (seconds <= 0) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.settings.paused) v.position += seconds;
    double length = v.clip->length;
    if (v.position + kSlack >= length) {
      if (!v.settings.loop) {
        it = voices_.erase(it);
        continue;
      }
      // The overshoot is kept, so a 2 s loop that reaches 2.05 s goes on from 0.05 s.
      v.position = std::fmod(v.position, length);
      // With the slack, a position of 1.9999995 in a 2 s clip counts as the end, yet fmod leaves
      // it unchanged; it must become 0 or the pass would end again on the next step.
      if (v.position + kSlack >= length) v.position = 0;
    }
    ++it;
  }
}

}  // namespace eng
