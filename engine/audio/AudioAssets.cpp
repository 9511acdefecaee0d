/*
 * Hooks AudioClip::Load into the asset loaders. An empty path, the mark of a clip without a
 * readable file, becomes null here, though Load still caches that clip.
 */
#include "engine/audio/AudioAssets.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"

namespace eng {

namespace {
const bool registered = (AudioAssets::Register(), true);
}

void AudioAssets::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  Assets::RegisterLoader(AudioClip::AssetTypeName(), [](const std::string& name) -> std::shared_ptr<Asset> {
    auto clip = AudioClip::Load(name);
    return clip->path.empty() ? nullptr : clip;
  });
}

}  // namespace eng
