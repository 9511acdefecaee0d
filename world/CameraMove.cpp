/*
 * Glides an object's local position to a fixed local height of 10 and then messages it, checking
 * the reference again because the object may have gone meanwhile.
 */
#include "world/CameraMove.h"

#include "engine/tween/Tweens.h"

ENG_REGISTER(CameraMove, eng::MonoBehaviour) {
  t.field("cameraMove", &CameraMove::cameraMove).field("velocity", &CameraMove::velocity);
}

void CameraMove::MainCameraMove(eng::Ref<eng::GameObject> object, eng::Vector3 point, float) {
  eng::GameObject* ob = object.get();
  if (!ob) return;
  eng::Tweens::LocalMove(ob->transform(), eng::Vector3(point.x, 10, point.z), 2.0f).OnComplete([object] {
    if (eng::GameObject* g = object.get()) g->SendMessage("OnComplete");
  });
}
