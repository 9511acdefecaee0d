// The input facade the game reads: keys, mouse, named axes and touches, all static.
//
// Each frame runs the same three steps, from the app's loop (or a test):
//   Input::BeginFrame();     // forget last frame's presses, releases, deltas and finished touches
//   ...feed events...        // InputSdl::Feed(event) for a window, the Simulate* calls for scripts
//   Input::Update(dt);       // move the smoothed key axes with the frame's unscaled delta time
// then the game reads. A press and a release that arrive in the same frame are both reported, so a
// quick tap on a slow frame is never lost; a finger that goes down and up in one frame is reported as
// Began that frame and Ended the next.
//
// Coordinates: pixels, origin at the bottom-left corner of the window, y upwards (the feeder flips
// SDL's top-left origin). Mouse deltas follow the same axes: moving up is a positive "Mouse Y".
//
// With simulateMouseWithTouches (on by default) the first finger down also drives the mouse: its
// position, its movement ("Mouse X"/"Mouse Y") and button 0. In phone mode the window's left mouse
// button becomes that finger (id 0), so a desktop plays like a phone.
//
// Main thread only. Nothing here throws: a bad axis name or touch index logs an error and reads zero.
#pragma once
#include <string>
#include <vector>

#include "engine/input/AxisBinding.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"
#include "engine/platform/RunMode.h"

namespace eng {

enum class IMECompositionMode { Auto, On, Off };

class Input {
 public:
  // --- frame protocol -------------------------------------------------------------------------
  static void BeginFrame();
  // unscaledDeltaTime in seconds; negative values count as 0.
  static void Update(float unscaledDeltaTime);
  // Back to start-up: nothing held, no touches, the default axis table, the flags at their defaults.
  static void Reset();

  // --- keys -----------------------------------------------------------------------------------
  static bool GetKey(KeyCode key);      // held now
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // came up this frame
  static bool anyKey();                 // any key or mouse button held
  static bool anyKeyDown();             // any key or mouse button went down this frame
  // UTF-8 text typed this frame; Backspace adds '\b' and Return adds '\n'.
  static const std::string& inputString();

  // --- mouse ----------------------------------------------------------------------------------
  // 0 left, 1 right, 2 middle (3 and 4 the side buttons). Other numbers read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels, origin bottom-left, z = 0.
  static Vector3 mousePosition();
  // Pixels moved this frame (y up).
  static Vector2 mouseDelta();
  // Wheel notches this frame (y away from the player, x to the right).
  static Vector2 mouseScrollDelta();

  // --- axes -----------------------------------------------------------------------------------
  // Key axes are smoothed (see AxisBinding); mouse axes are this frame's movement × sensitivity.
  static float GetAxis(const std::string& name);
  // Key axes: -1, 0 or 1 (opposite keys cancel). Mouse axes: as GetAxis.
  static float GetAxisRaw(const std::string& name);
  // The axis table. SetAxis replaces every row of that name; AddAxis adds one more row.
  static const std::vector<AxisBinding>& axes();
  static void SetAxis(const AxisBinding& binding);
  static void AddAxis(const AxisBinding& binding);
  static void RemoveAxis(const std::string& name);
  static void SetAxes(std::vector<AxisBinding> table);
  static bool HasAxis(const std::string& name);

  // --- touches --------------------------------------------------------------------------------
  static int touchCount();
  // In the order the fingers went down. An index out of range logs an error and gives a touch with
  // fingerId -1 and phase Canceled.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // True in phone mode or when the feeder reported a touch screen.
  static bool touchSupported();

  // --- settings the app or game sets ----------------------------------------------------------
  // Off: while one finger is down, further fingers are ignored.
  static inline bool multiTouchEnabled = true;
  static inline bool simulateMouseWithTouches = true;
  // Phone or desktop, as the platform started (--phone). In phone mode the left mouse button is a finger.
  static bool phoneMode() { return RunMode::phone(); }
  static bool isMobilePlatform() { return RunMode::phone(); }
  // Whether the platform's input method may compose text; stored for the text widgets to consult.
  static inline IMECompositionMode imeCompositionMode = IMECompositionMode::Auto;

  // --- feeders (InputSdl, tests, scripted play) -----------------------------------------------
  static void SimulateKeyDown(KeyCode key);
  static void SimulateKeyUp(KeyCode key);
  // Releases everything held, reporting each as up this frame (focus lost; a window closing).
  static void ReleaseAll();
  static void SimulateMouseButtonDown(int button);
  static void SimulateMouseButtonUp(int button);
  // Moves the mouse to a position; the delta is the distance from where it was.
  static void SimulateMouseMove(Vector2 position);
  // Moves the mouse with the delta the device reported (which may differ from the position change).
  static void SimulateMouseMove(Vector2 position, Vector2 delta);
  static void SimulateScroll(Vector2 notches);
  static void SimulateText(const std::string& utf8);
  // A finger id already down moves instead of beginning again; moves and ends of unknown ids are
  // ignored.
  static void SimulateTouchBegin(int fingerId, Vector2 position);
  static void SimulateTouchMove(int fingerId, Vector2 position);
  static void SimulateTouchEnd(int fingerId, Vector2 position);
  static void SimulateTouchCancel(int fingerId);
  static void SetTouchScreenPresent(bool present);
  // True while a finger of that id is down (not yet reported as ended).
  static bool IsFingerDown(int fingerId);
};

}  // namespace eng
