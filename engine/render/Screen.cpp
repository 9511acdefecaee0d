/*
 * Holds the window's size, mode and dpi in one State. With a handler installed, SetResolution just
 * passes the request on, and the values change when SetSize and SetFullScreenState are called;
 * without one it writes them itself.
 */
#include "engine/render/Screen.h"

namespace eng {

namespace {
struct State {
  int width = 1920;
  int height = 1080;
  bool fullScreen = false;
  float dpi = 96.0f;
  Screen::ModeHandler handler;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
bool Screen::fullScreen() { return S().fullScreen; }
float Screen::dpi() { return S().dpi; }
void Screen::set_fullScreen(bool on) { SetResolution(S().width, S().height, on); }

void Screen::SetResolution(int w, int h, bool full) {
  if (w <= 0 || h <= 0) return;
  if (S().handler) {
    S().handler(w, h, full);
  } else {
    S().width = w;
    S().height = h;
    S().fullScreen = full;
  }
}

void Screen::SetSize(int w, int h) {
  // Each axis is checked alone: SetSize(0, 720) keeps the width and changes the height.
  if (w > 0) S().width = w;
  if (h > 0) S().height = h;
}
void Screen::SetFullScreenState(bool on) { S().fullScreen = on; }
void Screen::SetDpi(float d) { if (d > 0) S().dpi = d; }
void Screen::SetModeHandler(ModeHandler h) { S().handler = std::move(h); }
// Drops the mode handler too, so it must be installed again before requests reach a window.
void Screen::Reset() { S() = State(); }

}  // namespace eng
