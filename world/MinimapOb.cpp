/*
 * Maps the target's world x and z to a screen point each frame: both are divided by 110, then
 * shifted by 960 and 520, so world (1100, 0, -550) lands at (970, 515).
 */
#include "world/MinimapOb.h"

ENG_REGISTER(MinimapOb, eng::MonoBehaviour) {
  t.field("minimapTransform", &MinimapOb::minimapTransform).field("rect", &MinimapOb::rect);
}

void MinimapOb::Update() {
  eng::Transform* target = minimapTransform.get();
  eng::RectTransform* own = rect.get();
  if (!target || !own) return;
  const eng::Vector3 p = target->position();
  own->transform()->set_position({p.x / 110 + 960, p.z / 110 + 520, 0});
}
