// A window test of the renderer: the engine's fixture with the render system installed, and the
// window closed again after each test.
#pragma once
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace eng::test {

class RenderWindowTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RenderSystem::Install();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Platform::Shutdown();
  }
};

}  // namespace eng::test
