/*
 * Gives the tint colours, their multiplier and the fade time field names in the type registry,
 * with void as the base argument.
 */
#include "engine/ui/ColorBlock.h"

namespace eng {

ENG_REGISTER(ColorBlock, void) {
  t.field("normalColor", &ColorBlock::normalColor)
      .field("highlightedColor", &ColorBlock::highlightedColor)
      .field("pressedColor", &ColorBlock::pressedColor)
      .field("disabledColor", &ColorBlock::disabledColor)
      .field("colorMultiplier", &ColorBlock::colorMultiplier)
      .field("fadeDuration", &ColorBlock::fadeDuration);
}

}  // namespace eng
