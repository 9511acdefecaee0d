/*
 * Casts the beam in the physics step and draws it in the frame step, with nowRayLength as the link
 * between the two. FixedUpdate hands the fixed step to OnFire, which finds where the ray ends,
 * places the flare and stores the length. Update then stretches each live line renderer to the
 * stored length, so several frames may draw the same cast.
 */
#include "ships/BulletPlasmaBeam.h"

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"

ENG_REGISTER(BulletPlasmaBeam, BulletBase) {
  t.field("maxRayLength", &BulletPlasmaBeam::maxRayLength)
      .field("hurtInterval", &BulletPlasmaBeam::hurtInterval)
      .field("flare", &BulletPlasmaBeam::flare)
      .field("muzzle", &BulletPlasmaBeam::muzzle)
      .field("lineRenderers", &BulletPlasmaBeam::lineRenderers)
      .field("lineScale", &BulletPlasmaBeam::lineScale)
      .field("uvSpeed", &BulletPlasmaBeam::uvSpeed)
      .field("nowLifeTime", &BulletPlasmaBeam::nowLifeTime)
      .field("nowRayLength", &BulletPlasmaBeam::nowRayLength)
      .field("nowHurtInterval", &BulletPlasmaBeam::nowHurtInterval);
}

void BulletPlasmaBeam::Awake() { audioSource = GetComponent<eng::AudioSource>(); }

void BulletPlasmaBeam::OnStart() {
  gameObject()->SetActive(true);
  if (eng::Transform* f = flare.get()) f->gameObject()->SetActive(false);
  nowLifeTime = 0;
  if (eng::AudioSource* source = audioSource.get()) source->Play();
}

void BulletPlasmaBeam::FixedUpdate() { OnFire(eng::Time::fixedDeltaTime); }

void BulletPlasmaBeam::OnFire(float time) {
  eng::Transform* self = transform();
  eng::Transform* f = flare.get();
  if (eng::Physics::Raycast(self->position(), self->forward(), hit, maxRayLength)) {
    if (f) {
      f->set_position(hit.point);
      f->gameObject()->SetActive(true);
      // Reading local z back after setting the world position gives the length in the space of the
      // flare's parent, with that parent's scale already divided out. Without a flare the world
      // distance has to serve.
      nowRayLength = f->localPosition().z;
    } else {
      nowRayLength = hit.distance;
    }
    CheckHurt(time);
  } else {
    if (f) f->gameObject()->SetActive(false);
    // The count covers unbroken contact only: one step without a hit starts it again from zero.
    nowHurtInterval = 0;
    nowRayLength = maxRayLength;
  }
  nowLifeTime += time;
}

void BulletPlasmaBeam::CheckHurt(float time) {
  nowHurtInterval += time;
  if (nowHurtInterval >= hurtInterval) nowHurtInterval = 0;
}

void BulletPlasmaBeam::Update() {
  for (const auto& r : lineRenderers) {
    eng::LineRenderer* line = r.get();
    if (!line) continue;
    // Point 1 is set next, so the line needs at least two points.
    if (line->positionCount() < 2) line->set_positionCount(2);
    line->SetPosition(1, {0, 0, nowRayLength});
    if (auto m = line->material()) {
      // Tiling grows with length so the pattern is not stretched: at lineScale 1 a 50-unit beam
      // repeats it 5 times, a 100-unit beam 10 times.
      m->SetTextureScale("_MainTex", {nowRayLength * lineScale / 10, 1});
      m->SetTextureOffset("_MainTex", {eng::Time::time * uvSpeed, 0});
    }
  }
}
