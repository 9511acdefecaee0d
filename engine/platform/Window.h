// The one game window: SDL2 with an OpenGL 3.3 core context, resizable, with a full-screen switch,
// vsync and a title. Opening it also brings up the GL renderer and tells Screen the drawable size;
// closing it takes both down again, so assets keep their data and get new GL objects from a later
// window.
//
// Without an X or Wayland display SDL's "offscreen" driver is used (EGL, Mesa's software renderer), so
// screenshots work on a machine with no display at all. GLEW cannot find a GLX display there and
// says so (glewInit returns 4), but it has loaded the functions: that is accepted.
#pragma once
#include <string>

struct SDL_Window;
union SDL_Event;

namespace eng {

struct WindowSettings {
  std::string title = "Game";
  int width = 1280;     // window units (pixels, or points on a high-dpi screen)
  int height = 720;
  bool fullScreen = false;  // full screen at the desktop's resolution
  bool vsync = true;
  bool resizable = true;
  bool hidden = false;      // for tests: drawn and read back, never shown
};

class Window {
 public:
  // False with a message in `error` when SDL video, the window, the context or GL 3.3 is missing.
  static bool Open(const WindowSettings& settings, std::string& error);
  static void Close();
  static bool isOpen();
  static void Swap();
  static void SetTitle(const std::string& title);
  static void SetFullScreen(bool on);
  static void SetSize(int width, int height);
  static void SetVSync(bool on);
  // Size and window events (resizes, mode switches) update Screen and the input's window size.
  static void HandleEvent(const SDL_Event& e);
  // The drawable area in pixels (what Screen reports) and the window in SDL's units.
  static int drawableWidth();
  static int drawableHeight();
  static int width();
  static int height();
  // For the interface's GL and SDL back ends.
  static SDL_Window* sdlWindow();
  static void* glContext();
  static std::string videoDriver();
};

}  // namespace eng
