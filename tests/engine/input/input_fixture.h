// Every input test starts from a fresh facade: the state is static and would leak between tests.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputSdl.h"

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    eng::Input::Reset();
    eng::InputSdl::Reset();
    eng::Cursor::Reset();
  }
  // Starts a frame, holds exactly `keys` (pressing and releasing as needed), then smooths by dt.
  static void FrameHolding(const std::vector<eng::KeyCode>& keys, float dt) {
    eng::Input::BeginFrame();
    for (int i = 1; i < eng::kKeyCodeCount; ++i) {
      auto k = static_cast<eng::KeyCode>(i);
      bool want = false;
      for (eng::KeyCode h : keys) want = want || h == k;
      if (want)
        eng::Input::SimulateKeyDown(k);
      else
        eng::Input::SimulateKeyUp(k);
    }
    eng::Input::Update(dt);
  }
};
