// Starts every test from an empty world, a fresh clock and no pending delayed calls.
#pragma once
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace eng::test {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngine(); }
  void TearDown() override { ResetEngine(); }
  static void ResetEngine() {
    World::Clear();
    Scheduler::Clear();
    Time::Reset();
    Application::ResetForTests();
    Random::InitState(1);
  }
  // Runs frames of 1/60 s (or `dt`).
  static void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Application::RunFrame(dt);
  }
};

}  // namespace eng::test
