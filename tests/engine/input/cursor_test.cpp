#include <SDL.h>

#include <cstdlib>

#include "engine/log/Log.h"
#include "input_fixture.h"

using namespace eng;

namespace {
CursorImage Checker(int w, int h) {
  CursorImage img;
  img.width = w;
  img.height = h;
  img.rgba.resize(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<std::uint8_t>(i * 37);
  return img;
}
}  // namespace

using CursorTest = InputTest;

TEST_F(CursorTest, ANameIsKeptAndResolvedThroughTheLoader) {
  int before = Cursor::revision();
  Cursor::SetCursor("UI/aim", {3, 4});
  EXPECT_EQ(Cursor::imageName(), "UI/aim");
  EXPECT_EQ(Cursor::hotspot(), Vector2(3, 4));
  EXPECT_FALSE(Cursor::image().valid());  // nothing can load it yet
  EXPECT_GT(Cursor::revision(), before);

  Cursor::imageLoader = [](const std::string& name) -> std::optional<CursorImage> {
    if (name == "UI/aim") return Checker(8, 8);
    return std::nullopt;
  };
  Cursor::SetCursor("UI/aim", {3, 4});
  EXPECT_EQ(Cursor::image().width, 8);

  LogCapture log;
  Cursor::SetCursor("UI/missing", {0, 0});
  EXPECT_FALSE(Cursor::image().valid());
  EXPECT_TRUE(log.contains("UI/missing", LogLevel::Warning));
}

TEST_F(CursorTest, PixelsThatAreNotRgbaFallBackToTheArrow) {
  LogCapture log;
  CursorImage bad = Checker(4, 4);
  bad.rgba.pop_back();
  Cursor::SetCursor(bad, {0, 0});
  EXPECT_FALSE(Cursor::image().valid());
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  Cursor::SetCursor(Checker(4, 4), {1, 1});
  EXPECT_TRUE(Cursor::image().valid());
  EXPECT_EQ(Cursor::imageName(), "");
  Cursor::ResetCursor();
  EXPECT_FALSE(Cursor::image().valid());
  EXPECT_EQ(log.count(LogLevel::Warning), 1);  // the arrow is no mistake
}

TEST_F(CursorTest, SyncWithoutAWindowDoesNothing) {
  Cursor::SetCursor(Checker(4, 4), {1, 1});
  Cursor::visible = false;
  InputSdl::SyncCursor();  // SDL video is off: must not touch SDL
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(CursorTest, SyncAppliesEachRequestOnceAndSurvivesARefusal) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  {
    // Some video drivers (the dummy one) have no cursors: SDL refuses, we warn and keep the arrow.
    LogCapture log;
    // A hotspot outside the image is pulled inside rather than refused.
    Cursor::SetCursor(Checker(32, 16), {100, -5});
    InputSdl::SyncCursor();
    const int perImage = log.count(LogLevel::Warning);
    EXPECT_LE(perImage, 1);
    InputSdl::SyncCursor();  // unchanged: nothing to apply
    EXPECT_EQ(log.count(LogLevel::Warning), perImage);
    Cursor::SetCursor(Checker(8, 8), {2, 2});
    InputSdl::SyncCursor();
    EXPECT_EQ(log.count(LogLevel::Warning), 2 * perImage);
    Cursor::ResetCursor();
    InputSdl::SyncCursor();
    EXPECT_EQ(log.count(LogLevel::Warning), 2 * perImage);
    Cursor::visible = false;
    InputSdl::SyncCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    Cursor::SetCursor(Checker(8, 8), {0, 0});
    InputSdl::SyncCursor();
    InputSdl::Reset();  // frees the cursor it made
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
