/*
 * Collects set-up functions while static initialisers run, then calls them from main in the order
 * they were added, once the command line is accepted and before any benchmark starts.
 * LoadGameContent is written to be added that way, while StartWindow is called from inside a
 * benchmark.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"

namespace {
// A function-local list: AtStart runs from other files' static initialisers.
std::vector<void (*)()>& SetUps() {
  static std::vector<void (*)()> list;
  return list;
}
}  // namespace

// The result is always true and exists so that a namespace-scope constant can be initialised by
// the call.
bool bench::AtStart(void (*setUp)()) {
  SetUps().push_back(setUp);
  return true;
}

void bench::LoadGameContent() {
  eng::Resources::SetContentRoot("");
  eng::Assets::LoadProjectSettings();
  eng::Assets::InstallSceneLoader();
  // The frame's systems, as the app installs them.
  eng::UISystem::Install();
  eng::Physics::Install();
  eng::Tweens::Install();
  eng::RenderSystem::Install();
  eng::Audio::Start(/*headless=*/true);
}

bool bench::StartWindow(benchmark::State& state) {
  eng::PlatformOptions o;
  o.width = 1280;
  o.height = 720;
  o.vsync = false;
  o.hiddenWindow = true;
  // On success the platform stays started for the caller. On failure the caller must still return
  // by itself.
  if (eng::Platform::Start(o) == eng::Platform::kOk) return true;
  state.SkipWithError("no GL context here");
  return false;
}

int main(int argc, char** argv) {
  eng::Log::ConfigureForTests();
  benchmark::Initialize(&argc, argv);
  // Initialize removes the options it knows from argv, so leftovers are unknown and end the
  // program before any set-up.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (auto setUp : SetUps()) setUp();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
