// Clips everything under its object to its rectangle: graphics are drawn only inside it and the
// pointer hits them only inside it (a list longer than its frame). Masks nest by intersection.
// Rotation is not followed: the clip is the rectangle's screen bounding box.
#pragma once
#include "engine/scene/Component.h"

namespace eng {

class RectMask2D : public Component {
  ENG_COMPONENT(RectMask2D)
};

}  // namespace eng
