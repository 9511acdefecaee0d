// What a pointer event tells its handler: which pointer (the mouse is -1, a finger its fingerId),
// which button, where it is and what it is over, pressed or dragging. Valid for the call only: the
// object pointers are not to be kept (keep a Ref instead).
#pragma once
#include "engine/math/Vector.h"

namespace eng {

class GameObject;

class PointerEventData {
 public:
  enum class InputButton { Left, Right, Middle };
  static constexpr int kMousePointerId = -1;

  int pointerId = kMousePointerId;
  InputButton button = InputButton::Left;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 delta;          // pixels moved this frame
  Vector2 pressPosition;  // where the press began
  float clickTime = 0;    // unscaled time of the last click
  int clickCount = 0;     // 2 for a double click (within 0.3 s)
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;

  GameObject* pointerEnter = nullptr;     // the object the pointer is over (the hit widget)
  GameObject* pointerPress = nullptr;     // the object that took the press
  GameObject* rawPointerPress = nullptr;  // the widget hit at the press
  GameObject* pointerDrag = nullptr;      // the object being dragged
  GameObject* hit = nullptr;              // the top-most widget under the pointer this frame

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace eng
