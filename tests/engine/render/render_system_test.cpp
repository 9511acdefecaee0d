#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

// Counts the frames it is asked to draw; it has no window to read.
class CountingBackEnd final : public RenderBackEnd {
 public:
  void DrawFrame() override { ++drawn; }
  bool ReadWindow(int&, int&, std::vector<uint8_t>&) override { return false; }
  std::string deviceName() const override { return "counting"; }
  int drawCalls() const override { return 0; }
  unsigned TextureName(const Texture*) override { return 0; }
  int drawn = 0;
};

class RenderSystemTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    RenderSystem::Attach(&backEnd);
  }
  void TearDown() override {
    RenderSystem::Attach(nullptr);
    RenderFixture::TearDown();
  }
  CountingBackEnd backEnd;
};

// A test that looks only at what it captures draws the captured frames alone, until the reset
// between tests draws every frame again.
TEST_F(RenderSystemTest, DrawingOnlyCapturedFramesLastsUntilTheReset) {
  Frames(2);
  EXPECT_EQ(backEnd.drawn, 2);
  RenderSystem::SetDrawOnlyCaptured(true);
  Frames(3);
  EXPECT_EQ(backEnd.drawn, 2);
  Screenshot::Capture("unused.png");
  Frames(1);
  EXPECT_EQ(backEnd.drawn, 3) << "the captured frame was not drawn";
  Screenshot::SavePending();  // the platform's part at Present; this one has no picture to save
  Frames(2);
  EXPECT_EQ(backEnd.drawn, 3);
  Application::ResetForTests();
  Frames(1);
  EXPECT_EQ(backEnd.drawn, 4) << "still drawing only captured frames after the reset";
}

}  // namespace
}  // namespace eng::test
