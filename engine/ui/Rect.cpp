/*
 * Registers the rectangle's corner and size under their field names.
 */
#include "engine/ui/Rect.h"

namespace eng {

ENG_REGISTER(Rect, void) {
  t.field("x", &Rect::x).field("y", &Rect::y).field("width", &Rect::width).field("height", &Rect::height);
}

}  // namespace eng
