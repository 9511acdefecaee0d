/*
 * Registers the four padding sides under their field names, as whole numbers.
 */
#include "engine/ui/RectOffset.h"

namespace eng {

ENG_REGISTER(RectOffset, void) {
  t.field("left", &RectOffset::left)
      .field("right", &RectOffset::right)
      .field("top", &RectOffset::top)
      .field("bottom", &RectOffset::bottom);
}

}  // namespace eng
