#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::Log::ConfigureForTests();
  // Game tests run as parallel processes: each keeps its saves in memory, never in a shared file.
  eng::Prefs::OpenMemory();
  // The frame's systems, as the app installs them (the app's other systems each test installs).
  eng::RenderSystem::Install();
  eng::UISystem::Install();
  return RUN_ALL_TESTS();
}
