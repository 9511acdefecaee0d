// Audio tests run headless on the null mixer, from an empty world and an empty clip cache.
#pragma once
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "support/EngineFixture.h"

namespace eng::test {

class AudioFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    AudioClip::ClearCache();
    AudioListener::volume = 1;
    Audio::Start(true);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Audio::Shutdown();
    AudioClip::ClearCache();
    AudioListener::volume = 1;
  }
  static NullMixer& null() { return dynamic_cast<NullMixer&>(Audio::mixer()); }
  // A source that does not start by itself.
  static AudioSource* Source(const char* name = "speaker") {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
  }
  // Silence of `seconds` at 22050 Hz, mono.
  static std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    return AudioClip::Create(name, int(seconds * 22050 + 0.5f), 1, 22050);
  }
};

}  // namespace eng::test
