/*
 * Aims at the live target each frame and, once the gate opens, switches on a single beam object
 * that belongs to the weapon instead of taking shots from a pool. isFire makes the switch happen
 * once: aiming and the gate test go on afterwards, but StartPlasmaBeamFire returns at once.
 */
#include "ships/FirePlasmaBeam.h"

#include "ships/BulletPlasmaBeam.h"
#include "ships/NormalTurretCtrl.h"

ENG_REGISTER(FirePlasmaBeam, FireBase) {
  t.field("POOLNAME_OPENAUDIO", &FirePlasmaBeam::POOLNAME_OPENAUDIO)
      .field("normalTurretCtrl", &FirePlasmaBeam::normalTurretCtrl)
      .field("targetLayer", &FirePlasmaBeam::targetLayer)
      .field("bullet", &FirePlasmaBeam::bullet)
      .field("openAudio", &FirePlasmaBeam::openAudio)
      .field("Muzzle", &FirePlasmaBeam::Muzzle)
      .field("isFire", &FirePlasmaBeam::isFire);
}

void FirePlasmaBeam::Start() {
  normalTurretCtrl = GetComponent<NormalTurretCtrl>();
  POOLNAME_OPENAUDIO = MakePool("FirePlasmaBeamOpenAudio_", openAudio);
  if (BulletPlasmaBeam* beam = bullet.get()) beam->gameObject()->SetActive(false);
}

void FirePlasmaBeam::Update() {
  eng::GameObject* target = LiveTarget();
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  if (!target || !turret) return;
  turret->TurretRotate(target->transform(), turret->muzzle);
  if (GateOpen(*turret, targetLayer, false, hit)) StartPlasmaBeamFire();
}

void FirePlasmaBeam::StartPlasmaBeamFire() {
  if (isFire) return;
  if (BulletPlasmaBeam* beam = bullet.get()) beam->OnStart();
  // Without a Muzzle the beam still comes on, only silently.
  if (const eng::Transform* at = Muzzle.get()) SpawnEffect(POOLNAME_OPENAUDIO, at->position(), at->rotation());
  isFire = true;
}

void FirePlasmaBeam::EndFire() {
  if (BulletPlasmaBeam* beam = bullet.get()) beam->gameObject()->SetActive(false);
  // Clearing the flag lets the next open gate start the beam and its sound again.
  isFire = false;
}
