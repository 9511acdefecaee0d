// One angle of Quaternion::eulerAngles(), bit for bit the same, for callers that need only that
// one: it spares the arc functions of the other two.
#pragma once
#include "engine/math/Quaternion.h"

namespace eng {

// Mathf::Repeat(degrees, 360) with 359.9999 and above read as 0, as eulerAngles() gives each angle.
float WrapDegrees(float degrees);
float EulerAngleX(const Quaternion& q);
float EulerAngleY(const Quaternion& q);
// The one angle localEulerAngles() reads on a part after set_rotation(q), under a parent whose
// world rotation is `up` (null for none), bit for bit, without storing anything.
float LocalEulerAngleX(const Quaternion* up, const Quaternion& q);
float LocalEulerAngleY(const Quaternion* up, const Quaternion& q);

}  // namespace eng
