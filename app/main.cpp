// The game's executable: set-up, the loop (windowed or headless), tear-down.
#include <chrono>
#include <csignal>
#include <cstdio>

#include "app/GameOptions.h"
#include "app/demo/DemoScene.h"
#include "core/NewOrLoad.h"
#include "core/SystemManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"
#include "interface/EditerUI.h"
#include "ships/WargameReporter.h"

int main(int argc, char** argv) {
  // ---- set-up ----
  std::vector<std::string> args(argv + 1, argv + argc);
  if (GameOptions::AsksForHelp(args)) {
    std::fputs(GameOptions::Usage(), stdout);
    return 0;
  }
  eng::PlatformOptions platformOptions;
  std::vector<std::string> rest;
  std::string error;
  GameOptions options;
  if (!eng::PlatformOptions::Parse(args, platformOptions, rest, error) || !GameOptions::Parse(rest, options, error)) {
    std::fprintf(stderr, "starfleet: %s\n", error.c_str());
    return eng::Platform::kBadOptions;
  }
  platformOptions.title = "星舰指挥官";
  eng::Log::SetProductName("starfleet");  // the folder of the log and the preference store
  eng::Log::OpenFile();
  if (platformOptions.headless) eng::Log::SetQuiet(true);  // headless runs print their own event lines

  uint64_t seed = options.seedGiven ? options.seed
                                    : (uint64_t)std::chrono::steady_clock::now().time_since_epoch().count();
  eng::Random::InitState(seed);
  if (!options.content.empty()) eng::Resources::SetContentRoot(options.content);
  eng::Prefs::OpenDefault();
  eng::Assets::LoadProjectSettings();
  eng::Assets::InstallSceneLoader();
  // The frame's systems, in the order of the frame (docs/engine.md):
  // input: the platform's event pump, first; present: screenshots and the swap. Sets the run mode.
  if (int rc = eng::Platform::Start(platformOptions); rc != eng::Platform::kOk) return rc;
  eng::UISystem::Install();      // input: pointer events, last; interface: the canvases drawn
  eng::Physics::Install();       // fixed steps: the physics step after FixedUpdate
  eng::Tweens::Install();        // after LateUpdate: tweens
  eng::RenderSystem::Install();  // render: particles, then the cameras, when there is a renderer
  eng::Audio::Start(eng::Platform::headless());  // end of frame: voices follow their sources

  // The title scene records the platform; a run that starts in a game scene needs it as well.
  NewOrLoad::phoneOrPc = eng::Platform::phone() ? 1 : 0;
  EditerUI::allowed = options.dev;
  std::string scene = options.scene.empty() ? std::string("MainUI") : options.scene;
  // Started straight in the campaign scene (no title screen): a new campaign, whose fleet the scene
  // brings with it.
  if (scene == "Solar01") NewOrLoad::newOrloads = 1;
  // A game scene whose start-up failed (design data or a template that did not load) is not played.
  if (!eng::Assets::LoadSceneNow(scene) || SystemManager::startUpFailed) {
    std::fprintf(stderr, "starfleet: scene '%s' did not load (see %s)\n", scene.c_str(), eng::Log::FilePath().c_str());
    eng::Platform::Shutdown();
    eng::Audio::Shutdown();
    return 1;
  }

  if (scene == "Demo") demo::ConnectDemoScene();

  // ---- the loop ----
  int rc = 0;
  if (eng::Platform::headless()) {
    float seconds = options.seconds > 0 ? options.seconds : 600.0f;
    std::printf("headless: scene %s, %.0f s of game time, seed %llu\n", scene.c_str(), seconds,
                (unsigned long long)seed);
    std::fflush(stdout);  // the run has started, for whoever reads the output as it comes
    eng::Application::RunHeadless(seconds);
    if (WargameReporter* report = WargameReporter::Current()) report->Summary();
    if (int sig = eng::Platform::stopSignal()) {
      std::fprintf(stderr, "starfleet: stopped by %s after %.2f s of game time\n", sig == SIGINT ? "SIGINT" : "SIGTERM",
                   eng::Time::time);
      rc = 128 + sig;  // as the shell reports a process the signal ended
    }
  } else {
    rc = eng::Platform::RunWindowed();
  }

  // ---- tear-down ----
  eng::Platform::Shutdown();
  eng::Audio::Shutdown();
  eng::Prefs::Close();
  return rc;
}
