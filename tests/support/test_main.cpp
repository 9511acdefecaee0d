#include <gtest/gtest.h>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests write no log file; errors still reach stderr so a failing test shows why.
  eng::Log::ConfigureForTests();
  return RUN_ALL_TESTS();
}
