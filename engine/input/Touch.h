// One finger on the screen as the game sees it during a frame. A finger is listed from the frame it
// goes down (Began) until the frame it comes up (Ended or Canceled), and is gone the frame after.
// Positions are in pixels with the origin at the bottom-left of the window, like the mouse.
#pragma once
#include "engine/math/Vector.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;       // small and reused: the lowest id free when the finger went down
  Vector2 position;        // pixels, origin bottom-left
  Vector2 deltaPosition;   // pixels moved this frame
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace eng
