/*
 * Builds rows for the axis table. KeyAxis fills in the keys and keeps the struct's smoothing
 * defaults, MouseAxis sets a source and a factor, and Defaults joins both kinds into the starting
 * table.
 */
#include "engine/input/AxisBinding.h"

#include <utility>

namespace eng {

AxisBinding AxisBinding::KeyAxis(std::string name, KeyCode negative, KeyCode positive, KeyCode altNegative,
                                 KeyCode altPositive) {
  AxisBinding b;
  b.name = std::move(name);
  b.negative = negative;
  b.positive = positive;
  b.altNegative = altNegative;
  b.altPositive = altPositive;
  return b;
}

AxisBinding AxisBinding::MouseAxis(std::string name, AxisSource source, float sensitivity) {
  AxisBinding b;
  b.name = std::move(name);
  b.source = source;
  b.sensitivity = sensitivity;
  // Gravity, dead zone and snap belong to key smoothing, so mouse rows carry neutral values for
  // them.
  b.gravity = 0;
  b.dead = 0;
  b.snap = false;
  return b;
}

std::vector<AxisBinding> AxisBinding::Defaults() {
  // "UpDown" has one key for down, C, and two for up, Space and Q; KeyCode::None fills the unused
  // place.
  return {
      KeyAxis("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D),
      KeyAxis("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W),
      KeyAxis("UpDown", KeyCode::C, KeyCode::Space, KeyCode::None, KeyCode::Q),
      MouseAxis("Mouse X", AxisSource::MouseX),
      MouseAxis("Mouse Y", AxisSource::MouseY),
      MouseAxis("Mouse ScrollWheel", AxisSource::ScrollWheel),
  };
}

}  // namespace eng
