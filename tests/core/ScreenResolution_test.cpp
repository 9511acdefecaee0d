/*
 * Runs ScreenResolution on a canvas object and checks the factor it leaves in NewOrLoad::adjustor
 * and on a CanvasScaler beside it. Its inputs are static fields of NewOrLoad, so each test sets
 * the ones it needs before the frame or the call that reads them.
 */
#include "core/ScreenResolution.h"

#include <gtest/gtest.h>

#include "core/CheckPlatform.h"
#include "core/NewOrLoad.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "support/EngineFixture.h"

class ScreenResolutionTest : public eng::test::EngineFixture {
 protected:
  // The statics outlive a test's scene, so a width of 800 left here would reach the next test.
  void TearDown() override {
    NewOrLoad::Resolution_width = 1920;
    NewOrLoad::Resolution_height = 1080;
    NewOrLoad::adjustor = 1;
    EngineFixture::TearDown();
  }
};

TEST_F(ScreenResolutionTest, OnlyANarrowerScreenShrinksTheCanvas) {
  struct Row {
    int width, height;
    float adjustorBefore, scale;
  };
  // A width under 1920 gives width / 1920, about 0.667 for 1280. From 1920 up the adjustor keeps
  // its earlier value, so 2560 starting at 0.5 is not raised to 1.
  const Row rows[] = {
      {1280, 720, 1, 1280.0f / 1920.0f},
      {2560, 1440, 1, 1},
      {2560, 1440, 0.5f, 0.5f},  // an earlier, narrower setting holds
      {1920, 1080, 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(eng::Format("%dx%d", r.width, r.height));
    ResetEngine();
    NewOrLoad::Resolution_width = r.width;
    NewOrLoad::Resolution_height = r.height;
    NewOrLoad::adjustor = r.adjustorBefore;
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    auto* sr = canvas->AddComponent<ScreenResolution>();
    eng::LogCapture log;
    Frames(1);
    EXPECT_FLOAT_EQ(NewOrLoad::adjustor, r.scale);
    EXPECT_FLOAT_EQ(scaler->scaleFactor, r.scale);
    EXPECT_FLOAT_EQ(sr->nowdevice_width, (float)r.width);
    EXPECT_FLOAT_EQ(sr->device_aspect, (float)r.width / r.height);
    EXPECT_TRUE(log.contains("分辨率", eng::LogLevel::Error));
  }
}

TEST_F(ScreenResolutionTest, WithoutAScalerOrAHeightNothingBreaks) {
  NewOrLoad::Resolution_width = 800;
  // 800 / 0 as a float would be infinity; device_aspect has to come out as 0.
  NewOrLoad::Resolution_height = 0;
  auto* sr = eng::GameObject::Create("Canvas")->AddComponent<ScreenResolution>();
  eng::LogCapture log;
  Frames(1);
  EXPECT_FLOAT_EQ(NewOrLoad::adjustor, 800.0f / 1920.0f);
  EXPECT_FLOAT_EQ(sr->device_aspect, 0);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 1);  // its own line only
}

TEST_F(ScreenResolutionTest, LargeResolutionIgnoresItsArguments) {
  NewOrLoad::Resolution_width = 960;
  auto* sr = eng::GameObject::Create("Canvas")->AddComponent<ScreenResolution>();
  // The 3840 passed in would give 2 if it counted; 960 / 1920 gives 0.5.
  sr->SetLargResolution(3840, 2160, true);
  EXPECT_FLOAT_EQ(NewOrLoad::adjustor, 0.5f);
}
