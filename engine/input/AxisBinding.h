// One row of the axis table: a named axis driven by two pairs of opposite keys, or by the mouse.
// Several rows may share a name; the axis then reads the row with the largest magnitude, so a second
// device can be bound without replacing the first. Defaults() is the table the engine starts with.
#pragma once
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace eng {

enum class AxisSource {
  Keys,         // positive/negative keys, smoothed over time
  MouseX,       // mouse movement this frame, pixels to the right
  MouseY,       // mouse movement this frame, pixels upwards
  ScrollWheel,  // wheel notches this frame, away from the player positive
};

struct AxisBinding {
  std::string name;
  AxisSource source = AxisSource::Keys;
  KeyCode negative = KeyCode::None;
  KeyCode positive = KeyCode::None;
  KeyCode altNegative = KeyCode::None;
  KeyCode altPositive = KeyCode::None;
  // Keys: units per second the value falls back to 0 when no key is held.
  float gravity = 3.0f;
  // Keys: units per second the value moves towards ±1 while a key is held.
  // Mouse: the factor applied to the pixels (or notches) moved this frame.
  float sensitivity = 3.0f;
  // Keys: values closer to 0 than this read as 0.
  float dead = 0.001f;
  // Keys: pressing the opposite direction jumps to 0 first instead of sliding through it.
  bool snap = true;
  bool invert = false;

  static AxisBinding KeyAxis(std::string name, KeyCode negative, KeyCode positive,
                             KeyCode altNegative = KeyCode::None, KeyCode altPositive = KeyCode::None);
  static AxisBinding MouseAxis(std::string name, AxisSource source, float sensitivity = 0.1f);

  // "Horizontal", "Vertical", "UpDown", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
  static std::vector<AxisBinding> Defaults();
};

}  // namespace eng
