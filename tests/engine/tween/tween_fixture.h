// Tween tests start from an empty world and no tweens, with the tween pass installed.
#pragma once
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace eng::test {

class TweenFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Tweens::Clear();
    Tweens::Install();
  }
  void TearDown() override {
    Tweens::Clear();
    EngineFixture::TearDown();
  }
};

}  // namespace eng::test
