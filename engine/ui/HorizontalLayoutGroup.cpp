/*
 * Registers the row layout, which adds no fields of its own.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace eng {

ENG_REGISTER(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}

}  // namespace eng
