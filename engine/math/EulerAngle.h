// One angle of Quaternion::eulerAngles(), bit for bit the same, for callers that need only that
// one: it spares the arc functions of the other two.
#pragma once
#include "engine/math/Quaternion.h"

namespace eng {

float EulerAngleX(const Quaternion& q);
float EulerAngleY(const Quaternion& q);

}  // namespace eng
