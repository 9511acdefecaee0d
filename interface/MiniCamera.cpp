/*
 * Keeps a camera at a stored offset from its target and facing it; SetMinicameraPos sets target
 * and offset, and LateUpdate applies them each frame.
 */
#include "interface/MiniCamera.h"

#include "core/ShipDateX.h"

ENG_REGISTER(MiniCamera, eng::MonoBehaviour) {
  t.field("miniCameraTarget", &MiniCamera::miniCameraTarget).field("trantargetpos", &MiniCamera::trantargetpos);
}

void MiniCamera::SetMinicameraPos(eng::Ref<eng::Transform> trans) {
  miniCameraTarget = trans;
  eng::Transform* target = trans.get();
  if (!target) return;
  const ShipDateX* ship = target->GetComponent<ShipDateX>();
  trantargetpos = ship ? ship->ShipDateX_cameraView : eng::Vector3();
  transform()->set_position(target->position() + trantargetpos);
}

void MiniCamera::LateUpdate() { Follow(); }

void MiniCamera::Follow() {
  eng::Transform* target = miniCameraTarget.get();
  if (!target || target->gameObject()->isDestroyed()) return;
  // The offset is added along world axes, so it does not turn with the target.
  transform()->set_position(target->position() + trantargetpos);
  transform()->LookAt(target->position());
}
