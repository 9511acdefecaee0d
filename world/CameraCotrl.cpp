/*
 * Glides the main camera to a target's position, read once at the call, over two seconds; without
 * a target, prefab manager or camera it does nothing.
 */
#include "world/CameraCotrl.h"

#include "core/PreFabManeger.h"
#include "core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "world/CamRig.h"

ENG_REGISTER(CameraCotrl, eng::MonoBehaviour) { t.field("cameraCotrl_CamRig", &CameraCotrl::cameraCotrl_CamRig); }

void CameraCotrl::CmaeraMove(eng::Ref<eng::Transform> target) {
  PreFabManeger* pf = Singleton::preFabManeger.get();
  if (!target || !pf || !pf->mainCamera) return;
  eng::Tweens::LocalMove(pf->mainCamera->transform(), target->position(), 2.0f);
}
