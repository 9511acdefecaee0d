/*
 * Checks how command-line arguments become platform options and how those options set the run mode
 * of the process. The first part feeds argument lists to the parser and compares the filled
 * options and the leftover arguments. The rest start the platform with options built by hand and
 * read the result back through Application, Input, Graphics and Screen. That run mode is shared by
 * the whole process, so a test whose start sets it ends with Shutdown.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"

namespace eng {
namespace {

// With ok false only the error text is checked; the fields after it are not compared.
struct ParseCase {
  std::vector<std::string> args;
  bool ok;
  bool headless;
  std::string screenshot;
  int frames;
  bool phone;
  std::vector<std::string> rest;
};

// The fourth row shows that a screenshot without --frames runs 5 frames, while the empty list
// leaves frames at 0.
const ParseCase kParse[] = {
    {{}, true, false, "", 0, false, {}},
    {{"--headless", "--scene", "Level"}, true, true, "", 0, false, {"--scene", "Level"}},
    {{"--screenshot", "out.png", "--frames", "12"}, true, false, "out.png", 12, false, {}},
    {{"--screenshot", "out.png"}, true, false, "out.png", 5, false, {}},
    {{"--phone", "--seed", "1"}, true, false, "", 0, true, {"--seed", "1"}},
    {{"--frames"}, false, false, "", 0, false, {}},
    {{"--frames", "0"}, false, false, "", 0, false, {}},
    {{"--frames", "ten"}, false, false, "", 0, false, {}},
    {{"--size", "800"}, false, false, "", 0, false, {}},
};

TEST(PlatformOptionsTest, KnownOptionsAreTakenAndTheRestKeptInOrder) {
  for (const ParseCase& c : kParse) {
    PlatformOptions o;
    std::vector<std::string> rest;
    std::string error;
    bool ok = PlatformOptions::Parse(c.args, o, rest, error);
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    // A mismatch here leaves the whole test, so later rows do not run.
    ASSERT_EQ(ok, c.ok) << shown << error;
    if (!ok) {
      EXPECT_FALSE(error.empty()) << shown;
      continue;
    }
    EXPECT_EQ(o.headless, c.headless) << shown;
    EXPECT_EQ(o.screenshot, c.screenshot) << shown;
    EXPECT_EQ(o.frames, c.frames) << shown;
    EXPECT_EQ(o.phone, c.phone) << shown;
    EXPECT_EQ(rest, c.rest) << shown;
  }
  PlatformOptions o;
  std::vector<std::string> rest;
  std::string error;
  // The size is split at the x: "1024x600" gives width 1024 and height 600.
  ASSERT_TRUE(PlatformOptions::Parse({"--size", "1024x600", "--fullscreen"}, o, rest, error));
  EXPECT_EQ(o.width, 1024);
  EXPECT_EQ(o.height, 600);
  EXPECT_TRUE(o.fullScreen);
}

TEST(PlatformTest, HeadlessStartsNoVideoAndDrawsNothing) {
  PlatformOptions o;
  o.headless = true;
  o.phone = true;
  ASSERT_EQ(Platform::Start(o), Platform::kOk);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_TRUE(Application::headless());
  EXPECT_TRUE(Application::isMobilePlatform());
  EXPECT_TRUE(Input::phoneMode());
  EXPECT_FALSE(Graphics::available());
  // No size was asked for and there is no window, yet the screen still reports a usable size.
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  // Without a renderer the request is dropped with a warning instead of staying pending for a
  // frame that never gets drawn.
  LogCapture log;
  Screenshot::Capture("never.png");
  EXPECT_FALSE(Screenshot::pending());
  EXPECT_TRUE(log.contains("headless", LogLevel::Warning));
  Platform::Shutdown();
  EXPECT_FALSE(Input::phoneMode());
}

// Start refuses this pair by its return code, before any drawing could be attempted.
TEST(PlatformTest, AScreenshotCannotBeTakenHeadless) {
  PlatformOptions o;
  o.headless = true;
  o.screenshot = "x.png";
  EXPECT_EQ(Platform::Start(o), Platform::kBadOptions);
}

TEST(PlatformTest, AWindowThatCannotBeMadeEndsStartWithAHint) {
  // SDL's dummy video driver has no GL: the window fails as it would on a machine without one.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  PlatformOptions o;
  testing::internal::CaptureStderr();
  int rc = Platform::Start(o);
  std::string err = testing::internal::GetCapturedStderr();
  // Removed right after Start, so that later window tests in this process do not get the dummy
  // driver.
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(rc, Platform::kNoWindow);
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_FALSE(Platform::windowed());
  EXPECT_FALSE(Graphics::available());
  EXPECT_TRUE(Platform::headless());  // the run stays what it was: no renderer, headless paths
  EXPECT_TRUE(Application::headless());
  Platform::Shutdown();
}

TEST(PlatformTest, StartAloneSetsTheRunModeAndShutdownClearsIt) {
  // Phone comes first, so a flag that survived Shutdown would show in the second pass.
  for (bool phone : {true, false}) {
    PlatformOptions o;
    o.headless = true;
    o.phone = phone;
    ASSERT_EQ(Platform::Start(o), Platform::kOk);
    EXPECT_EQ(Platform::phone(), phone);
    EXPECT_EQ(Input::phoneMode(), phone);
    EXPECT_EQ(Application::isMobilePlatform(), phone);
    EXPECT_EQ(Application::platformName(), phone ? "Android" : "Desktop");
    Input::Reset();  // input's own state goes; the run mode is not input's to forget
    EXPECT_EQ(Input::phoneMode(), phone);
    Platform::Shutdown();
    EXPECT_FALSE(Platform::phone());
    EXPECT_TRUE(Platform::headless());
  }
}

}  // namespace
}  // namespace eng
