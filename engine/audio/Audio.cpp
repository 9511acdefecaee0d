#include "engine/audio/Audio.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/SdlMixer.h"
#include "engine/log/Log.h"

namespace eng {

namespace {
struct State {
  std::unique_ptr<Mixer> mixer;
  std::vector<AudioSource*> sources;  // each removes itself when it ends or dies
  int hook = 0;
  bool updating = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Audio::Start(bool headless) {
  State& s = S();
  AudioAssets::Register();  // also when the module is linked without its static initialisers
  static bool resetHooked = false;
  if (!resetHooked) {
    resetHooked = true;
    Application::AddResetHook([] { Shutdown(); });
  }
  Shutdown();
  if (!headless) {
    std::string error;
    s.mixer = SdlMixer::Open(error);
    if (!s.mixer) Log::Warning("no sound device (" + error + "): playing without sound");
  }
  if (!s.mixer) s.mixer = std::make_unique<NullMixer>();
  if (!s.hook) s.hook = Application::AddHook(FramePhase::EndOfFrame, [] { Update(); });
}

void Audio::Shutdown() {
  State& s = S();
  std::vector<AudioSource*> sources;
  sources.swap(s.sources);
  for (AudioSource* src : sources) src->ForgetVoices();
  s.mixer.reset();
}

bool Audio::started() { return S().mixer != nullptr; }

Mixer& Audio::mixer() {
  // A source used before Start (or after Shutdown) plays silently; the frame advances it once the
  // app (or a test) has started the module.
  if (!S().mixer) {
    AudioAssets::Register();
    S().mixer = std::make_unique<NullMixer>();
  }
  return *S().mixer;
}

const char* Audio::backendName() { return S().mixer ? S().mixer->name() : "none"; }

void Audio::Update() {
  State& s = S();
  if (!s.mixer || s.updating) return;
  s.updating = true;
  std::vector<AudioSource*> sources = s.sources;
  for (AudioSource* src : sources) src->Sync(*s.mixer);
  s.mixer->Update();
  s.updating = false;
}

void Audio::Track(AudioSource* src) {
  auto& v = S().sources;
  if (std::find(v.begin(), v.end(), src) == v.end()) v.push_back(src);
}

void Audio::Untrack(AudioSource* src) {
  auto& v = S().sources;
  v.erase(std::remove(v.begin(), v.end(), src), v.end());
}

}  // namespace eng
