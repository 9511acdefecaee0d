/*
 * Finds WAV files by clip name, reads their format and keeps the clips in one shared map keyed by
 * file path. Load builds the path from directory(), looks in the map, then turns to LoadFile or to
 * a zero-length clip from Create, and stores either result. Entries from an earlier directory stay
 * in the map, since their keys carry the old path.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <filesystem>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace eng {

namespace {
struct Cache {
  std::string dir;      // set by SetDirectory; empty: the content root's audio folder
  std::string current;  // what directory() last returned
  std::map<std::string, std::shared_ptr<AudioClip>> byFile;  // misses are kept too: reported once
};
Cache& C() {
  static Cache c;
  return c;
}
}  // namespace

void AudioClip::SetDirectory(const std::string& dir) { C().dir = dir; }
// Worked out again on each call, so a new content root counts at once. The returned reference is
// to Cache::current, which the next call overwrites.
const std::string& AudioClip::directory() {
  Cache& c = C();
  c.current = c.dir.empty() ? Resources::contentRoot() + "/audio" : c.dir;
  return c.current;
}
void AudioClip::ClearCache() { C().byFile.clear(); }

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int samples, int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples = std::max(0, samples);
  clip->channels = std::max(1, channels);
  clip->frequency = std::max(0, frequency);
  // 44100 samples at 22050 Hz give 2 s; a frequency of 0 gives length 0 instead of a division by
  // zero.
  clip->length = clip->frequency > 0 ? float(double(clip->samples) / clip->frequency) : 0.0f;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, const std::string& name) {
  // SDL reads the format and decodes; it needs no audio device or initialised subsystem.
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) {
    Log::Warning(Format("audio clip '%s': cannot read %s (%s)", name.c_str(), file.c_str(), SDL_GetError()));
    return nullptr;
  }
  SDL_FreeWAV(buffer);
  // Bytes of one frame over all channels: 16-bit stereo has 16 / 8 * 2 = 4, so 176400 bytes are
  // 44100 frames.
  int frameBytes = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * std::max<int>(1, spec.channels);
  auto clip = Create(name, frameBytes > 0 ? int(bytes / Uint32(frameBytes)) : 0, spec.channels, spec.freq);
  clip->path = file;
  clip->assetPath = name;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  Cache& c = C();
  std::string file = directory() + "/" + name + ".wav";
  auto it = c.byFile.find(file);
  if (it != c.byFile.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    clip = LoadFile(file, name);  // a damaged file is reported there
  } else {
    Log::Warning(Format("audio clip '%s' not found (%s): it plays as silence", name.c_str(), file.c_str()));
  }
  if (!clip) {
    clip = Create(name, 0, 1, 0);
    clip->assetPath = name;
  }
  c.byFile[file] = clip;
  return clip;
}

}  // namespace eng
