// A sound: a WAV file of the content's audio folder, found by its clip name (the file name
// without ".wav", UTF-8 as the game spells it). Load caches by name, so every source playing
// "A舰长资金不足" shares one clip. A name with no file gives a silent clip of length 0 that plays
// nothing; the miss is logged once per name. Only the clip's format is read here: the mixer
// loads the samples itself when it first plays the clip (the null mixer never does).
#pragma once
#include <memory>
#include <string>

#include "engine/scene/TypeInfo.h"

namespace eng {

class AudioClip : public Asset {
 public:
  static const char* AssetTypeName() { return "AudioClip"; }

  std::string name;
  float length = 0;     // seconds
  int samples = 0;      // sample frames (one per channel group)
  int channels = 0;
  int frequency = 0;    // samples per second
  std::string path;     // the file it was read from; empty for a made or missing clip

  bool empty() const { return samples <= 0 || frequency <= 0; }

  // "<directory>/<name>.wav", cached; never null.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  // Reads a WAV file's format without caching it; null (and a warning) when it cannot be read.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& file, const std::string& name);
  // A clip of silence made in code: `samples` frames at `frequency`.
  static std::shared_ptr<AudioClip> Create(const std::string& name, int samples, int channels, int frequency);

  // Where Load looks: <content root>/audio (following Resources::SetContentRoot) unless a
  // directory is set here; an empty one goes back to that.
  static void SetDirectory(const std::string& dir);
  static const std::string& directory();
  static void ClearCache();
};

}  // namespace eng
