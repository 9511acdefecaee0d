/*
 * Registers the column layout component, adding no fields of its own.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

ENG_REGISTER(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}

}  // namespace eng
