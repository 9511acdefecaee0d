// The size of the window's drawable area in pixels, whether it is full screen, and its dots per inch.
// Headless it reads 1920×1080 at 96 dpi, so screen-space math in game code and tests has a screen.
// The window keeps it current; SetResolution and set_fullScreen ask the window (through the handler
// the platform installs) and take effect when it answers.
#pragma once
#include <functional>

namespace eng {

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  static void set_fullScreen(bool on);
  static float dpi();
  static void SetResolution(int width, int height, bool fullScreen);

  // ---- platform side ----
  // The window reports its size (after a resize, a mode switch or at start).
  static void SetSize(int width, int height);
  static void SetFullScreenState(bool on);
  static void SetDpi(float dpi);
  // Called for SetResolution / set_fullScreen; none while headless (the request only updates Screen).
  using ModeHandler = std::function<void(int width, int height, bool fullScreen)>;
  static void SetModeHandler(ModeHandler h);
  // Back to the headless defaults (tests).
  static void Reset();
};

}  // namespace eng
