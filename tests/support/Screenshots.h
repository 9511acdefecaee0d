// What the screenshot tests share: a window that may not be had (the test is skipped, saying why),
// and the saved picture read back and looked at.
#pragma once
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Rect.h"

namespace eng::test {

// Starts the platform; false, with what it printed, when it made no GL window.
inline bool StartWindow(const PlatformOptions& options, std::string& why) {
  testing::internal::CaptureStderr();
  const int rc = Platform::Start(options);
  why = testing::internal::GetCapturedStderr();
  return rc == Platform::kOk;
}

// Skips the calling test when no GL window can be made; a macro, for the skip must return from it.
#define ENG_START_WINDOW_OR_SKIP(options)                                                \
  do {                                                                                   \
    std::string why_no_window;                                                           \
    if (!::eng::test::StartWindow(options, why_no_window))                               \
      GTEST_SKIP() << "no GL window here: " << why_no_window;                            \
  } while (0)

// Where a test keeps its picture: beside the test binary in the build tree. An old one is removed.
inline std::string ScreenshotPath(const std::string& file) {
  namespace fs = std::filesystem;
  const std::string path = (fs::read_symlink("/proc/self/exe").parent_path() / file).string();
  std::error_code ec;
  fs::remove(path, ec);
  return path;
}

// A hidden test window of the given size.
inline PlatformOptions TestWindow(const std::string& title, int width = 1280, int height = 720) {
  PlatformOptions o;
  o.width = width;
  o.height = height;
  o.hiddenWindow = true;
  o.title = title;
  return o;
}

// Starts a hidden test window with headless sound, or skips the calling test saying why.
#define ENG_START_TEST_WINDOW_OR_SKIP(...)                          \
  do {                                                              \
    ENG_START_WINDOW_OR_SKIP(::eng::test::TestWindow(__VA_ARGS__)); \
    ::eng::Audio::Start(/*headless=*/true);                         \
  } while (0)

inline float Difference(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

inline float Sum(const Color& c) { return c.r + c.g + c.b; }

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // RGBA, the PNG's rows (top first)

  bool Load(const std::string& path) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    px.assign(data, data + (size_t)w * h * 4);
    stbi_image_free(data);
    return true;
  }
  // x from the left, y from the top, clamped to the picture.
  const uint8_t* Raw(int x, int y) const {
    return &px[((size_t)std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1)) * 4];
  }
  Color At(int x, int y) const {
    const uint8_t* q = Raw(x, y);
    return {q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, 1};
  }
  // At a screen point (origin bottom-left, like the interface's and the cameras' screen space).
  Color AtScreen(int x, int y) const { return At(x, h - 1 - y); }
  Color AtScreen(Vector2 p) const { return AtScreen((int)p.x, (int)p.y); }
  // Each pixel of the (2r+1)² block around a screen point, clamped to the picture.
  template <class F>
  void AroundScreen(const Vector3& p, int r, F f) const {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) f(Raw((int)p.x + dx, h - 1 - (int)p.y + dy));
  }
  // The brightest pixel of the block around a screen point.
  Color BrightestAround(const Vector3& p, int r) const {
    Color best{0, 0, 0, 1};
    AroundScreen(p, r, [&](const uint8_t* q) {
      Color c{q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, 1};
      if (Sum(c) > Sum(best)) best = c;
    });
    return best;
  }
  // The mean of the block around a screen point.
  Color MeanAround(const Vector3& p, int r) const {
    float cr = 0, cg = 0, cb = 0;
    AroundScreen(p, r, [&](const uint8_t* q) {
      cr += q[0] / 255.0f;
      cg += q[1] / 255.0f;
      cb += q[2] / 255.0f;
    });
    const int n = (2 * r + 1) * (2 * r + 1);
    return {cr / n, cg / n, cb / n, 1};
  }
  // The mean of a screen rectangle (origin bottom-left).
  Color Mean(const Rect& r) const {
    float cr = 0, cg = 0, cb = 0;
    int n = 0;
    for (int y = (int)r.yMin(); y < (int)r.yMax(); ++y)
      for (int x = (int)r.xMin(); x < (int)r.xMax(); ++x, ++n) {
        Color c = AtScreen(x, y);
        cr += c.r;
        cg += c.g;
        cb += c.b;
      }
    return {cr / n, cg / n, cb / n, 1};
  }
  // The distinct colours of a box in rows (top first), clipped to the picture.
  size_t Colours(int x0, int y0, int x1, int y1) const {
    std::set<uint32_t> seen;
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
        const uint8_t* q = Raw(x, y);
        seen.insert(q[0] | q[1] << 8 | q[2] << 16);
      }
    return seen.size();
  }
};

}  // namespace eng::test
