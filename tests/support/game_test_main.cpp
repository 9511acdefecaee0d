#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::Log::ConfigureForTests();
  // Game tests run as parallel processes: each keeps its saves in memory, never in a shared file.
  eng::Prefs::OpenMemory();
  return RUN_ALL_TESTS();
}
