// Synthetic SDL events: feeding needs no SDL_Init.
#include <SDL.h>

#include <cstring>

#include "input_fixture.h"
#include "support/RunModeForTests.h"

using namespace eng;

namespace {

// Only the scancode is filled in, not the layout-dependent key symbol, so a lookup has just the
// physical key to go by.
SDL_Event Key(Uint32 type, SDL_Scancode sc, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat;
  return e;
}

// SDL counts y downwards, so a negative yrel means upward movement. The which field names the
// mouse; SDL_TOUCH_MOUSEID there marks one that SDL derives from a finger.
SDL_Event Motion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL carries whole notches in y and the exact amount in preciseY, so both are set to agree; the
// cast drops any fraction.
SDL_Event Wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseY = y;
  e.wheel.direction = direction;
  return e;
}

// Finger coordinates are fractions of the window from 0 to 1, with y downwards. The default device
// is just an id that differs from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// For a size change, data1 and data2 carry the new width and height.
SDL_Event Window(Uint8 event, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

}  // namespace

class Sdl : public InputTest {
 protected:
  void SetUp() override {
    // The reset comes first, so the window size and the open frame set below are what the test
    // body starts with.
    InputTest::SetUp();
    // With 801 by 601 pixels the last ones are 800 and 600, so flipped and scaled positions come
    // out as whole numbers: 600 - y for the mouse, 0.5 * 800 = 400 for a finger.
    InputSdl::SetWindowSize(801, 601);
    Input::BeginFrame();
  }
  static void Feed(const SDL_Event& e) { InputSdl::Feed(e); }
};

TEST_F(Sdl, KeysAreReadByPhysicalPosition) {
  struct Case { SDL_Scancode sc; KeyCode key; };
  const Case cases[] = {
      {SDL_SCANCODE_W, KeyCode::W},           {SDL_SCANCODE_A, KeyCode::A},
      {SDL_SCANCODE_Z, KeyCode::Z},           {SDL_SCANCODE_0, KeyCode::Alpha0},
      {SDL_SCANCODE_1, KeyCode::Alpha1},      {SDL_SCANCODE_9, KeyCode::Alpha9},
      {SDL_SCANCODE_F1, KeyCode::F1},         {SDL_SCANCODE_F12, KeyCode::F12},
      {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_SPACE, KeyCode::Space},
      {SDL_SCANCODE_UP, KeyCode::UpArrow},    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
      {SDL_SCANCODE_RSHIFT, KeyCode::RightShift}, {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
      {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
  };
  for (const Case& c : cases) {
    Input::BeginFrame();
    // Press and release fall in one frame; both marks have to be visible for each scancode.
    Feed(Key(SDL_KEYDOWN, c.sc));
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetScancodeName(c.sc);
    Feed(Key(SDL_KEYUP, c.sc));
    EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetScancodeName(c.sc);
  }
  Input::BeginFrame();
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_APPLICATION));  // no KeyCode for it
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(Sdl, KeyRepeatsAreNotPressesButRepeatEditing) {
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
  // Clears the text of the first press, so the two \b below come from the repeats alone.
  Input::BeginFrame();
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true));
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
  EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
  EXPECT_EQ(Input::inputString(), "\b\b");
}

TEST_F(Sdl, TextInputReachesInputString) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "输入");
  Feed(e);
  EXPECT_EQ(Input::inputString(), "输入");
}

TEST_F(Sdl, MousePositionAndMovementHaveTheOriginBottomLeft) {
  // Row 0 is the top, so y becomes 600 - 0 = 600. The relative -5 turns into +5 and reads 0.5
  // after the factor of a tenth.
  Feed(Motion(10, 0, 4, -5));  // top row, moving right and up
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 600, 0));
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 0.4f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), 0.5f, 1e-5f);
  Feed(Motion(0, 600, 0, 0));
  EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
  // A resize moves the flip with it.
  Feed(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1001, 501));
  // The new height of 501 makes the last row 500, so the top now maps to 500 instead of 600.
  Feed(Motion(0, 0, 0, 0));
  EXPECT_EQ(Input::mousePosition(), Vector3(0, 500, 0));
}

TEST_F(Sdl, ButtonsCountLeftRightMiddle) {
  struct Case { Uint8 sdl; int ours; };
  // SDL numbers the middle button 2 and the right one 3, while here right is 1 and middle is 2, so
  // subtracting one is not enough.
  const Case cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2},
                        {SDL_BUTTON_X1, 3}, {SDL_BUTTON_X2, 4}};
  for (const Case& c : cases) {
    Input::BeginFrame();
    // A button event carries a position too, and it moves the pointer without any motion event:
    // 600 - 100 = 500.
    Feed(Button(SDL_MOUSEBUTTONDOWN, c.sdl, 30, 100));
    EXPECT_TRUE(Input::GetMouseButtonDown(c.ours)) << c.ours;
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 500, 0));
    Feed(Button(SDL_MOUSEBUTTONUP, c.sdl, 30, 100));
    EXPECT_TRUE(Input::GetMouseButtonUp(c.ours)) << c.ours;
  }
  EXPECT_EQ(Input::touchCount(), 0);  // a desktop mouse is no finger
}

TEST_F(Sdl, WheelNotchesAndFlippedWheels) {
  Feed(Wheel(1));
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.1f, 1e-5f);
  Input::BeginFrame();
  // A flipped wheel reports the opposite sign, so the same amount must read negative.
  Feed(Wheel(1, SDL_MOUSEWHEEL_FLIPPED));
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), -0.1f, 1e-5f);
}

TEST_F(Sdl, InPhoneModeTheLeftButtonIsFingerZero) {
  eng::test::ScopedRunMode phone(true, true);
  Feed(Motion(300, 300, 5, 5));  // hovering: a phone has no pointer
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 400));

  Input::BeginFrame();
  // The finger moves 20 right and 10 up, since yrel is -10. The axes read a tenth of that, 2 and
  // 1.
  Feed(Motion(120, 190, 20, -10));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 10));
  // The camera's drag reads the mouse axes while one finger moves.
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 2.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), 1.0f, 1e-5f);

  Input::BeginFrame();
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 120, 190));  // other buttons stay buttons
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 190));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for the rest of its frame and is dropped when the next one begins.
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Sdl, TouchScreenFingersGetSmallIdsAndPixelPositions) {
  const SDL_FingerID a = 0x7fff0001, b = 0x7fff0002, c = 0x7fff0003;
  // x is 0.5 * 800 = 400 and y is (1 - 0.25) * 600 = 450. SDL's large ids are replaced by the
  // lowest free number, starting at 0.
  Feed(Finger(SDL_FINGERDOWN, a, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, b, 0.0f, 1.0f));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(400, 450));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(0, 0));
  EXPECT_TRUE(Input::touchSupported());

  // The first finger lifts and a new one lands in the same frame: id 0 is still listed as ended,
  // so the newcomer must not take it.
  Input::BeginFrame();
  Feed(Finger(SDL_FINGERUP, a, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, c, 1.0f, 0.0f));
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(2).position, Vector2(800, 600));

  Input::BeginFrame();
  // The ended finger has left the list, so this one moves up to index 1 but keeps id 2: code that
  // follows a finger must go by fingerId, not by index. Its x goes from 800 to 400.
  Feed(Finger(SDL_FINGERMOTION, c, 0.5f, 0.0f));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(-400, 0));
  Feed(Finger(SDL_FINGERDOWN, a, 0.1f, 0.1f));  // now 0 is free again
  EXPECT_EQ(Input::GetTouch(2).fingerId, 0);
}

TEST_F(Sdl, SdlsOwnTouchMouseAndMouseTouchesAreDropped) {
  Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  // SDL follows a finger with a made-up mouse; Input already made its own from the finger.
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
  Feed(Motion(9, 9, 4, 4, SDL_TOUCH_MOUSEID));
  // Still the place of the finger, the middle of the window. Had the made-up mouse come through,
  // this would be (9, 591) and the axis 0.4.
  EXPECT_EQ(Input::mousePosition(), Vector3(400, 300, 0));
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  // The reverse case: SDL can also derive touches from the mouse, and counting one would add a
  // second finger.
  Feed(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(Sdl, UnknownFingersAreIgnored) {
  // Finger 42 never went down, so neither its movement nor its release may create a touch.
  Feed(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
  Feed(Finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Sdl, LosingFocusReleasesKeysAndFingers) {
  eng::test::ScopedRunMode phone(true, true);
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  // In phone mode this press is a finger, so two touches and one key are held when the focus goes.
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
  Feed(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f));
  Input::BeginFrame();
  // Feed acts on the event and still returns false, so the result does not tell whether the input
  // state changed.
  EXPECT_FALSE(InputSdl::Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST)));  // window events are the app's too
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  ASSERT_EQ(Input::touchCount(), 2);
  // Canceled rather than Ended, so that game code does not take the loss of focus for a finished
  // tap.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  // Their releases arrive later and change nothing; a new press works again.
  Input::BeginFrame();
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
  Feed(Finger(SDL_FINGERUP, 99, 0.5f, 0.5f));
  EXPECT_EQ(Input::touchCount(), 0);
  // The left button must be free to start a touch again, although its earlier press was cut off by
  // the cancel.
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(Sdl, FeedSaysWhichEventsWereInput) {
  EXPECT_TRUE(InputSdl::Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_A)));
  EXPECT_TRUE(InputSdl::Feed(Motion(1, 1, 0, 0)));
  // Releasing a finger that is not down changes nothing, yet it counts as input: the answer
  // depends on the kind of event.
  EXPECT_TRUE(InputSdl::Feed(Finger(SDL_FINGERUP, 1, 0, 0)));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(InputSdl::Feed(quit));
}
