/*
 * Registers the shared references under their field names, so that scenes can set them, and builds
 * the two kinds of guide line. Both builders instantiate a resource, look for its line component
 * and hand it the two end transforms. They differ in ownership: a new mission line replaces the
 * old one, while jagged lines pile up and only the last is remembered.
 */
#include "core/PreFabManeger.h"

#include "core/MissionDateX.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "ships/FighterAi.h"
#include "world/BezierLine.h"
#include "world/DigLine.h"

ENG_REGISTER(PreFabManeger, eng::MonoBehaviour) {
  t.field("DamageMask", &PreFabManeger::DamageMask)
      .field("DamageGlow", &PreFabManeger::DamageGlow)
      .field("mapMat", &PreFabManeger::mapMat)
      .field("prefab_shipbasic", &PreFabManeger::prefab_shipbasic)
      .field("prefab_forceField", &PreFabManeger::prefab_forceField)
      .field("prefab_weaponList", &PreFabManeger::prefab_weaponList)
      .field("gameobject_weaponList", &PreFabManeger::gameobject_weaponList)
      .field("newWeapon_weaponList", &PreFabManeger::newWeapon_weaponList)
      .field("prefab_FighterList", &PreFabManeger::prefab_FighterList)
      .field("warCameraList", &PreFabManeger::warCameraList)
      .field("warEnmeyCameraList", &PreFabManeger::warEnmeyCameraList)
      .field("renderTextureList", &PreFabManeger::renderTextureList)
      .field("ShipDieEffect", &PreFabManeger::ShipDieEffect)
      .field("ShipDieaudio", &PreFabManeger::ShipDieaudio)
      .field("fighterDieEffect", &PreFabManeger::fighterDieEffect)
      .field("missionPrefab", &PreFabManeger::missionPrefab)
      .field("playerTipsPrefab", &PreFabManeger::playerTipsPrefab)
      .field("playerMnimapObPrefab", &PreFabManeger::playerMnimapObPrefab)
      .field("playerEnemyShipinfoPrefab", &PreFabManeger::playerEnemyShipinfoPrefab)
      .field("playerAttackImgPrefab", &PreFabManeger::playerAttackImgPrefab)
      .field("tunnelPrefab", &PreFabManeger::tunnelPrefab)
      .field("shipPosUiPrefab", &PreFabManeger::shipPosUiPrefab)
      .field("min3dMapPlanePrefab", &PreFabManeger::min3dMapPlanePrefab)
      .field("upWeaponEffectPrefab", &PreFabManeger::upWeaponEffectPrefab)
      .field("allFighterOb", &PreFabManeger::allFighterOb)
      .field("allShipOb", &PreFabManeger::allShipOb)
      .field("cameraCtrl", &PreFabManeger::cameraCtrl)
      .field("poolFatherOb", &PreFabManeger::poolFatherOb)
      .field("mainCamera", &PreFabManeger::mainCamera)
      .field("tempOb", &PreFabManeger::tempOb)
      .field("bezierLine", &PreFabManeger::bezierLine)
      .field("digLine", &PreFabManeger::digLine)
      .field("equipWeaponEffect", &PreFabManeger::equipWeaponEffect)
      .field("newgameTips", &PreFabManeger::newgameTips)
      .field("skybosMatlist", &PreFabManeger::skybosMatlist);
}

void PreFabManeger::Start() {
  eng::GameObject* made = eng::GameObject::Create("tempOb");
  // As a child of this object, tempOb shares its lifetime and needs no clean-up of its own.
  made->transform()->SetParent(transform(), false);
  tempOb = made;
}

void PreFabManeger::CreateBezier(eng::Ref<eng::Transform> startPos, eng::Ref<eng::Transform> endPos) {
  // The old line goes before the new one is loaded, so a failed load leaves no line at all.
  if (bezierLine) eng::Destroy(bezierLine.get());
  bezierLine = eng::Resources::Instantiate("others/Bezier");
  if (!bezierLine) return;  // the resource did not load; that is logged already
  auto* line = bezierLine->GetComponent<BezierLine>();
  // Without the component the object still stays in bezierLine, so the next CreateBezier or
  // DestroyBezier removes it.
  if (!line) {
    eng::Log::Error("PreFabManeger: \"others/Bezier\" carries no BezierLine");
    return;
  }
  // The ends are passed as references to transforms, not as positions read now.
  line->startGameobBezier = startPos;
  line->endGameobBezier = endPos;
}

void PreFabManeger::DestroyBezier() {
  if (bezierLine) eng::Destroy(bezierLine.get());
  // Cleared by hand because a destroyed object can still resolve until the frame ends.
  bezierLine = nullptr;
}

void PreFabManeger::CreateDigline(eng::Ref<eng::Transform> startPos, eng::Ref<eng::Transform> endPos) {
  // The reference to the previous line is overwritten, not destroyed, so this class can no longer
  // reach that line. A failed load leaves digLine null.
  digLine = eng::Resources::Instantiate("others/Digline");
  if (!digLine) return;
  auto* line = digLine->GetComponent<DigLine>();
  if (!line) {
    eng::Log::Error("PreFabManeger: \"others/Digline\" carries no DigLine");
    return;
  }
  line->startGameobDig = startPos;
  line->endGameobDig = endPos;
}

void PreFabManeger::DestroyTipstxt() {
  // Does nothing when no tips object is set, so a caller need not check first.
  if (newgameTips) eng::Destroy(newgameTips.get());
}
