// The window's input: turns SDL events into Input's feeder calls, and applies Cursor's requests to
// the SDL cursor. The only file of this module that includes SDL.
//
// The app polls SDL itself (it also wants quit and window events) and hands every event to Feed
// between Input::BeginFrame and Input::Update. Feeding needs no SDL_Init, so tests build SDL_Event
// structs by hand.
//
// Keys are read by physical position (scancode), so W/A/S/D hold on any keyboard layout. SDL's
// mouse events made up from touches, and its touches made up from the mouse, are dropped: Input
// makes its own (simulateMouseWithTouches, phone mode), the same way for SDL and for scripts.
// SDL finger ids (large, per device) become small ids, the lowest free; in phone mode id 0 is kept
// for the left mouse button.
#pragma once

union SDL_Event;

namespace eng {

class InputSdl {
 public:
  // The window's size in the units of SDL's mouse positions, to put the origin at the bottom-left.
  // Resize events keep it up to date.
  static void SetWindowSize(int width, int height);
  // True when the event was input (and so is of no further interest to the caller).
  static bool Feed(const SDL_Event& event);
  // Asks SDL whether a touch screen is attached and tells Input.
  static void DetectTouchScreen();
  // Applies the cursor image and visibility if they changed; does nothing while SDL video is off.
  static void SyncCursor();
  // Forgets fingers, the window size and the applied cursor (freeing it).
  static void Reset();
};

}  // namespace eng
