#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::Log::ConfigureForTests();
  // Game tests run as parallel processes: each keeps its saves in memory, never in a shared file.
  eng::Prefs::OpenMemory();
  // The frame's systems, as the app installs them (physics each test installs as it needs).
  eng::UISystem::Install();
  eng::Tweens::Install();
  eng::RenderSystem::Install();
  eng::Audio::Start(/*headless=*/true);
  return RUN_ALL_TESTS();
}
