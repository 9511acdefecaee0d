/*
 * Translates SDL events into calls on Input and keeps the SDL cursor in step with what Cursor asks
 * for. Feed picks a helper by event type; the helper converts key codes, button numbers and
 * coordinates, then calls the matching Simulate function. Turning y upwards needs the window's
 * height, so the helpers that convert positions call EnsureSize first. The static State holds that
 * size, the map of fingers and the applied cursor, which SyncCursor updates apart from the events.
 */
#include "engine/input/InputSdl.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace eng {

namespace {

struct State {
  int width = 0, height = 0;
  std::map<SDL_FingerID, int> fingers;  // SDL id → our small id
  bool mouseFingerDown = false;         // phone mode: the left button is finger 0
  // Owned here and freed when replaced or on Reset; null while the system arrow is in use.
  SDL_Cursor* cursor = nullptr;
  int cursorRevision = -1;
  // -1 matches neither true nor false, so the first SyncCursor with video up sets the visibility.
  int cursorVisible = -1;
};

State& S() {
  static State s;
  return s;
}

constexpr int kMouseFinger = 0;

// The ranges rely on SDL's scancodes and our key codes running in the same order: SDL_SCANCODE_C
// is two past A and so gives the code two past KeyCode::A. Keys not listed give None, which
// FeedKey drops.
KeyCode KeyFromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  // SDL places 0 after 9, so 0 cannot join this range and is handled in the switch.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// SDL numbers buttons left 1, middle 2, right 3; the game counts left 0, right 1, middle 2.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

// Without a size from the app, ask the event's window (only possible with SDL video up).
void EnsureSize(Uint32 windowID) {
  State& s = S();
  // A known size is never asked for again; later changes come from resize events or SetWindowSize.
  if (s.height > 0 || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (SDL_Window* w = SDL_GetWindowFromID(windowID)) SDL_GetWindowSize(w, &s.width, &s.height);
}

// Pixel rows counted from the bottom: SDL's top row is height - 1.
Vector2 MousePoint(int x, int y) { return {float(x), float(S().height - 1 - y)}; }

// SDL gives finger positions as fractions of the window from the top-left. In an 800 × 600 window
// (0.5, 0) becomes (399.5, 599). The max keeps an unknown size of 0 from giving a factor of -1.
Vector2 FingerPoint(float nx, float ny) {
  const State& s = S();
  return {nx * float(std::max(s.width - 1, 0)), (1.0f - ny) * float(std::max(s.height - 1, 0))};
}

// Looks in two places because they can differ. A finger that ended this frame has left the map but
// is still listed by Input, and reusing its id would replace that touch before its end was seen.
// So if finger 0 has just lifted on a desktop, the next one gets 1.
int FreeFingerId() {
  for (int id = Input::phoneMode() ? kMouseFinger + 1 : 0;; ++id) {
    bool used = std::any_of(Input::touches().begin(), Input::touches().end(),
                            [&](const Touch& t) { return t.fingerId == id; });
    // A finger that Input ignored because multi-touch is off is found only in this map.
    for (const auto& [sdl, ours] : S().fingers) used = used || ours == id;
    if (!used) return id;
  }
}

void FeedFinger(const SDL_TouchFingerEvent& e) {
  if (e.touchId == SDL_MOUSE_TOUCHID) return;
  EnsureSize(e.windowID);
  State& s = S();
  Vector2 p = FingerPoint(e.x, e.y);
  auto it = s.fingers.find(e.fingerId);
  switch (e.type) {
    case SDL_FINGERDOWN:
      Input::SetTouchScreenPresent(true);
      // A second down event for a known finger keeps its id, and Input then treats it as a move.
      if (it == s.fingers.end()) it = s.fingers.emplace(e.fingerId, FreeFingerId()).first;
      Input::SimulateTouchBegin(it->second, p);
      break;
    case SDL_FINGERMOTION:
      // Fingers missing from the map are skipped, such as those still touching after a focus loss
      // cleared it.
      if (it != s.fingers.end()) Input::SimulateTouchMove(it->second, p);
      break;
    case SDL_FINGERUP:
      if (it == s.fingers.end()) break;
      Input::SimulateTouchEnd(it->second, p);
      s.fingers.erase(it);
      break;
    default: break;
  }
}

void FeedMouseButton(const SDL_MouseButtonEvent& e) {
  EnsureSize(e.windowID);
  State& s = S();
  int button = ButtonIndex(e.button);
  if (button < 0) return;
  Vector2 p = MousePoint(e.x, e.y);
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  // Only the left button becomes a finger; the others stay mouse buttons in phone mode too. The
  // flag pairs each release with a press, so a release arriving after a focus loss is ignored.
  if (Input::phoneMode() && button == 0) {
    if (down && !s.mouseFingerDown) {
      s.mouseFingerDown = true;
      Input::SimulateTouchBegin(kMouseFinger, p);
    } else if (!down && s.mouseFingerDown) {
      s.mouseFingerDown = false;
      Input::SimulateTouchEnd(kMouseFinger, p);
    }
    return;
  }
  // Sets the position with a zero delta, so a click adds no mouse movement.
  Input::SimulateMouseMove(p, {});
  if (down)
    Input::SimulateMouseButtonDown(button);
  else
    Input::SimulateMouseButtonUp(button);
}

void FeedMouseMotion(const SDL_MouseMotionEvent& e) {
  EnsureSize(e.windowID);
  Vector2 p = MousePoint(e.x, e.y);
  if (Input::phoneMode()) {
    // A phone has no hover: the pointer exists only while the finger is down.
    if (S().mouseFingerDown) Input::SimulateTouchMove(kMouseFinger, p);
    return;
  }
  // Uses the movement SDL reports, with y turned round: a yrel of -5, upwards on screen, becomes
  // +5.
  Input::SimulateMouseMove(p, {float(e.xrel), float(-e.yrel)});
}

void FeedWheel(const SDL_MouseWheelEvent& e) {
  // A flipped wheel reports opposite signs, so a y of -1 is turned back into 1.
  float sign = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  // The precise value may hold fractions of a notch; when it is zero the whole-notch count is
  // used.
  float x = e.preciseX != 0 ? e.preciseX : float(e.x);
  float y = e.preciseY != 0 ? e.preciseY : float(e.y);
  Input::SimulateScroll({x * sign, y * sign});
}

void FeedKey(const SDL_KeyboardEvent& e) {
  KeyCode key = KeyFromScancode(e.keysym.scancode);
  if (key == KeyCode::None) return;
  if (e.type == SDL_KEYUP) {
    Input::SimulateKeyUp(key);
  } else if (!e.repeat) {
    Input::SimulateKeyDown(key);
  } else if (key == KeyCode::Backspace || key == KeyCode::Return) {
    // Held editing keys keep editing, though they went down only once.
    Input::SimulateText(key == KeyCode::Backspace ? "\b" : "\n");
  }
}

void FeedWindow(const SDL_WindowEvent& e) {
  State& s = S();
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      s.width = e.data1;
      s.height = e.data2;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Releases arrive at the window that has focus: without this a key held while alt-tabbing
      // away would stay held.
      Input::ReleaseAll();
      // ReleaseAll has cancelled these fingers in Input, so their later motion and up events must
      // find no entry.
      s.fingers.clear();
      s.mouseFingerDown = false;
      break;
    default: break;
  }
}

}  // namespace

void InputSdl::SetWindowSize(int width, int height) {
  S().width = width;
  S().height = height;
}

// Mouse events that SDL made from touches still return true though nothing is fed. Window events
// return false even when used here, so the caller can act on them as well.
bool InputSdl::Feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: FeedKey(e.key); return true;
    case SDL_TEXTINPUT: Input::SimulateText(e.text.text); return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) FeedMouseMotion(e.motion);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) FeedMouseButton(e.button);
      return true;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) FeedWheel(e.wheel);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: FeedFinger(e.tfinger); return true;
    case SDL_WINDOWEVENT: FeedWindow(e.window); return false;
    default: return false;
  }
}

void InputSdl::DetectTouchScreen() { Input::SetTouchScreenPresent(SDL_GetNumTouchDevices() > 0); }

void InputSdl::SyncCursor() {
  State& s = S();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (s.cursorVisible != int(Cursor::visible)) {
    s.cursorVisible = Cursor::visible;
    SDL_ShowCursor(Cursor::visible ? SDL_ENABLE : SDL_DISABLE);
  }
  if (s.cursorRevision == Cursor::revision()) return;
  // Recorded before the image is tried, so one that SDL refuses is warned about once and not on
  // every call.
  s.cursorRevision = Cursor::revision();

  SDL_Cursor* made = nullptr;
  const CursorImage& img = Cursor::image();
  if (img.valid()) {
    // SDL only reads the pixels while making the cursor, so it may borrow ours.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.rgba.data()),
                                                              img.width, img.height, 32, img.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (surface) {
      // The hotspot must lie inside the image: for a width of 32, an x of 40 becomes 31.
      int hx = std::clamp(int(Cursor::hotspot().x), 0, img.width - 1);
      int hy = std::clamp(int(Cursor::hotspot().y), 0, img.height - 1);
      made = SDL_CreateColorCursor(surface, hx, hy);
      SDL_FreeSurface(surface);
    }
    if (!made) Log::Warning(Format("Cursor: SDL refused the image: %s", SDL_GetError()));
  }
  // The replacement is set before the old cursor is freed, so the one in use is not the one being
  // freed. A failed or empty image falls back to the system arrow.
  SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
  if (s.cursor) SDL_FreeCursor(s.cursor);
  s.cursor = made;
}

void InputSdl::Reset() {
  State& s = S();
  // With video off no SDL cursor call is made and the pointer is simply dropped.
  if (s.cursor && SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(s.cursor);
  }
  s = State{};
}

}  // namespace eng
