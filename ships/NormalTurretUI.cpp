/*
 * Refreshes the aiming overlay once a frame from the turret component found on the same object.
 * The angle text, the icon and the line are handled in turn, and each is skipped when its
 * reference is empty. The line depends on the icon, since it runs from the icon's position of the
 * same frame.
 */
#include "ships/NormalTurretUI.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ships/NormalTurretCtrl.h"

ENG_REGISTER(NormalTurretUI, eng::MonoBehaviour) {
  t.field("realTargetIcon", &NormalTurretUI::realTargetIcon)
      .field("txtAngle", &NormalTurretUI::txtAngle)
      .field("pointLine", &NormalTurretUI::pointLine)
      .field("turret", &NormalTurretUI::turret)
      .field("hypotenuse", &NormalTurretUI::hypotenuse)
      .field("angle", &NormalTurretUI::angle);
}

void NormalTurretUI::Start() { turret = GetComponent<NormalTurretCtrl>(); }

void NormalTurretUI::Update() {
  const NormalTurretCtrl* aim = turret.get();
  if (!aim) return;
  if (eng::Text* text = txtAngle.get()) text->text = eng::Format("%.2f", aim->GetAngleToTarget());
  eng::Image* icon = realTargetIcon.get();
  if (icon) {
    if (const eng::Camera* camera = eng::Camera::main()) {
      const eng::Vector3 p = camera->WorldToScreenPoint(aim->RealTargetPos());
      icon->transform()->set_position({p.x, p.y, 0});
    }
  }
  eng::Image* line = pointLine.get();
  if (!line) return;
  // At 1 degree or less the line's object is switched off; it has to be switched on again below
  // once the turret is further off.
  if (aim->GetAngleToTarget() <= 1) {
    line->gameObject()->SetActive(false);
    return;
  }
  line->gameObject()->SetActive(true);
  if (!icon) return;
  const eng::Vector3 from = icon->transform()->position();
  const eng::Vector3 pointer = eng::Input::mousePosition();
  const float a = from.x - pointer.x;
  const float c = from.y - pointer.y;
  hypotenuse = std::sqrt(a * a + c * c);
  if (auto* rect = dynamic_cast<eng::RectTransform*>(line->transform())) rect->sizeDelta.x = hypotenuse;
  if (a < 0 && c == 0) {
    angle = 180;
  } else {
    // With the icon 60 right of and 80 above the pointer, the length is 100 and acos(0.6) gives
    // about 53.13 degrees. A zero length would divide zero by zero, so it gives 0.
    angle = hypotenuse > 0 ? std::acos(a / hypotenuse) * eng::Mathf::Rad2Deg : 0.0f;
    // acos only covers 0 to 180, so the sign of c tells a pointer above the icon from one below.
    if (c < 0) angle = -angle;
  }
  line->transform()->set_localEulerAngles({0, 0, angle});
}
