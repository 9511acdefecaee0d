/*
 * Drives one reusable beam through firing and fading. OnLightningStart readies the visuals;
 * LateUpdate then calls OnFly until isEnd is set, and FadeTracking after that, while the EndDelay
 * coroutine dims the beam and finally switches it off. Both phases read the muzzle, range and cost
 * from the gun's record, looked up anew each time because the gun can vanish in mid-beam. The
 * position of the far glow is the beam's current reach: the hit test and the drawn lines both rely
 * on it.
 */
#include "ships/BulletLightningGun.h"

#include <algorithm>

#include "core/ShipDateX.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/scene/Layers.h"
#include "engine/time/Time.h"
#include "ships/FireLightningGun.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipLinks.h"

ENG_REGISTER(BulletLightningGun, BulletBase) {
  t.field("fireLightningGun", &BulletLightningGun::fireLightningGun)
      .field("layerMask", &BulletLightningGun::layerMask)
      .field("lightningStartEffect", &BulletLightningGun::lightningStartEffect)
      .field("lightningEndEffect", &BulletLightningGun::lightningEndEffect)
      .field("lineRenderers", &BulletLightningGun::lineRenderers)
      .field("lineScale", &BulletLightningGun::lineScale)
      .field("uvSpeed", &BulletLightningGun::uvSpeed)
      .field("nowLifeTime", &BulletLightningGun::nowLifeTime)
      .field("length", &BulletLightningGun::length)
      .field("isEnd", &BulletLightningGun::isEnd);
}

NormalTurretCtrl* BulletLightningGun::Record() const {
  FireLightningGun* gun = ship_links::Live(fireLightningGun);
  return gun ? ship_links::Live(gun->normalTurretCtrl) : nullptr;
}

// Undoes what the last fade left behind: alpha back to 1, both glows to their starting sizes, and
// the far end back to the origin. It does not set nowLifeTime, which EndDelay has already reset.
void BulletLightningGun::OnLightningStart() {
  gameObject()->SetActive(true);
  for (const auto& r : lineRenderers) {
    eng::LineRenderer* line = r.get();
    if (!line) continue;
    if (line->positionCount() < 2) line->set_positionCount(2);
    line->SetPosition(1, eng::Vector3::zero());
    if (auto m = line->material()) {
      eng::Color c = m->GetColor("_TintColor");
      c.a = 1;
      m->SetColor("_TintColor", c);
    }
  }
  if (eng::Transform* s = lightningStartEffect.get()) s->set_localScale({0.6f, 0.6f, 0.6f});
  if (eng::Transform* e = lightningEndEffect.get()) {
    e->set_localScale({0.3f, 0.3f, 0.3f});
    e->set_localPosition(eng::Vector3::zero());
  }
  isEnd = false;
}

void BulletLightningGun::LateUpdate() {
  if (!isEnd) {
    OnFly(eng::Time::fixedDeltaTime);
  } else {
    FadeTracking();
  }
}

void BulletLightningGun::OnFly(float time) {
  nowLifeTime -= eng::Time::deltaTime;
  if (nowLifeTime <= 0) {
    LightningAtackt_OnEndEnemyFire();
    return;
  }
  FireLightningGun* gun = ship_links::Live(fireLightningGun);
  NormalTurretCtrl* record = Record();
  const eng::Transform* muzzle = record ? record->muzzle.get() : nullptr;
  // A muzzle can only come from a live gun with a live record, so neither is tested again below.
  if (!muzzle) return;
  const int own = gun->gameObject()->layer;
  std::string enemy;
  if (own == ship_links::LayerAttacckA()) {
    enemy = "AttacckB";
  } else if (own == ship_links::LayerAttacckB()) {
    enemy = "AttacckA";
  } else if (gun->IsStationWeapon()) {
    enemy = "AttacckA";
  } else {
    return;
  }
  // The range is life times speed: a record with lifeTime 2 and flySpeed 300 casts 600 units.
  if (eng::Physics::Raycast(muzzle->position(), muzzle->forward(), hit, record->lifeTime * record->flySpeed,
                            layerMask)) {
    // Each call tests the layer of the object met, so at most one of them acts. Something on
    // another layer is neither damaged nor paid for, and the beam keeps firing at it until its
    // time runs out.
    LightGunhitShip(hit, time, enemy);
    LightGunhitShield(hit, time);
    return;
  }
  if (eng::Transform* e = lightningEndEffect.get()) e->set_position(e->position() + e->forward() * (record->flySpeed * time));
  DrawLines();
  // The countdown at the top of the next frame's call then ends the beam, so a miss takes the same
  // way out as a spent firing time.
  nowLifeTime = 0;
}

bool BulletLightningGun::Reach(const eng::Vector3& at, float time) {
  eng::Transform* s = lightningStartEffect.get();
  eng::Transform* e = lightningEndEffect.get();
  const NormalTurretCtrl* record = Record();
  if (!s || !e || !record) return false;
  const float a = eng::Vector3::Distance(s->position(), at);
  const float b = eng::Vector3::Distance(s->position(), e->position());
  // An obstacle nearer than the glow pulls it in at once. Otherwise the glow only steps closer:
  // with the hit at 100, the glow at 96 and a step of 6, it stops at 100 but still returns false,
  // and the next call finds 100 <= 100 and returns true.
  if (a <= b) {
    e->set_position(at);
    return true;
  }
  e->set_position(eng::Vector3::MoveTowards(e->position(), at, record->flySpeed * time));
  return false;
}

void BulletLightningGun::LightGunhitShip(const eng::RaycastHit& h, float time, const std::string& layarname) {
  eng::GameObject* met = h.gameObject();
  if (!met || met->layer != eng::LayerMask::NameToLayer(layarname)) return;
  // Reach must run before DrawLines, which takes the line's end from the glow that Reach has just
  // moved. Once the glow has arrived, each further frame of contact deals a full hit.
  if (Reach(h.point, time)) Hit_Damge(met);
  DrawLines();
  Drain();
}

void BulletLightningGun::LightGunhitShield(const eng::RaycastHit& h, float time) {
  eng::GameObject* met = h.gameObject();
  if (!met || met->layer != ship_links::LayerShield()) return;
  if (Reach(h.point, time)) ShieldHit(launch, met, h.point);
  DrawLines();
  Drain();
}

void BulletLightningGun::Hit_Damge(eng::GameObject* gb) {
  if (!gb || !gb->GetComponent<ShipDateX>()) return;
  // The far glow doubles from its starting 0.3 to show that the beam is biting; the next
  // OnLightningStart sets it back.
  if (eng::Transform* e = lightningEndEffect.get()) e->set_localScale({0.6f, 0.6f, 0.6f});
  HullHit(launch, gb);
}

void BulletLightningGun::DrawLines() {
  const eng::Transform* e = lightningEndEffect.get();
  if (!e) return;
  for (const auto& r : lineRenderers) {
    eng::LineRenderer* line = r.get();
    if (!line) continue;
    if (line->positionCount() < 2) line->set_positionCount(2);
    line->SetPosition(1, e->localPosition());
    if (auto m = line->material()) {
      m->SetTextureScale("_MainTex", {length * lineScale / 10, 1});
      m->SetTextureOffset("_MainTex", {eng::Time::time * uvSpeed, 0});
    }
  }
}

void BulletLightningGun::Drain() {
  FireLightningGun* gun = ship_links::Live(fireLightningGun);
  const NormalTurretCtrl* record = Record();
  ShipDateX* ship = gun ? gun->lightningShipdatex.get() : nullptr;
  // The cost is taken per call, not per second: a need of 2 at star 3 takes 6 each time.
  if (ship && record) ship->ShipDateX_NowEnergy -= record->enrgy_need * static_cast<float>(record->weapon_star);
}

// Keeps the fading beam attached to what it points at, without dealing damage. The glow is only
// ever pulled in to a nearer target, never pushed out to a farther one; when the ray meets nothing
// it drifts on forward. Drawing and draining go on in both cases, but stop for a frame in which
// the ray meets something that is no target.
void BulletLightningGun::FadeTracking() {
  FireLightningGun* gun = ship_links::Live(fireLightningGun);
  const NormalTurretCtrl* record = Record();
  const eng::Transform* muzzle = record ? record->muzzle.get() : nullptr;
  if (!muzzle) return;
  const int own = gun->gameObject()->layer;
  const int a = ship_links::LayerAttacckA(), b = ship_links::LayerAttacckB();
  auto isTarget = [&](int layer) {
    if (own == a) return layer == b;
    if (own == b) return layer == a;
    return gun->IsStationWeapon() && (layer == a || layer == b);
  };
  if (own != a && own != b && !gun->IsStationWeapon()) return;
  eng::Transform* e = lightningEndEffect.get();
  eng::Transform* s = lightningStartEffect.get();
  if (!e || !s) return;
  if (eng::Physics::Raycast(muzzle->position(), muzzle->forward(), hit, record->lifeTime * record->flySpeed,
                            layerMask)) {
    if (!isTarget(hit.gameObject()->layer)) return;
    if (eng::Vector3::Distance(s->position(), hit.point) <= eng::Vector3::Distance(s->position(), e->position()))
      e->set_position(hit.point);
  } else {
    e->set_position(e->position() + e->forward() * (record->flySpeed * eng::Time::fixedDeltaTime));
  }
  DrawLines();
  Drain();
}

void BulletLightningGun::LightningAtackt_OnEndEnemyFire() {
  // Without this mark OnFly would run again next frame, find the time still used up and start
  // another fade.
  isEnd = true;
  StartCoroutine(EndDelay());
}

eng::Routine BulletLightningGun::EndDelay() {
  float i = 0;
  while (i < kFadeSeconds) {
    const NormalTurretCtrl* record = Record();
    const float endDelay = record ? record->endDelay : 0;
    // With an endDelay of 0.5 the alpha is 0.5 after 0.25 seconds and 0 from 0.5 seconds on, where
    // max keeps it from going negative. An endDelay of 0, or a lost record, makes the lines vanish
    // at once instead of dividing by zero.
    const float alpha = endDelay > 0 ? std::max(0.0f, 1 - i / endDelay) : 0;
    for (const auto& r : lineRenderers) {
      eng::LineRenderer* line = r.get();
      if (!line) continue;
      if (auto m = line->material()) {
        eng::Color c = m->GetColor("_TintColor");
        c.a = alpha;
        m->SetColor("_TintColor", c);
      }
    }
    eng::Transform* e = lightningEndEffect.get();
    if (e) e->set_localScale(e->localScale() / 1.01f);
    // The near glow takes its size from the far one, not from its own last size, so it drops to
    // just below the far glow on the first pass and shrinks along with it.
    if (eng::Transform* s = lightningStartEffect.get(); s && e) s->set_localScale(e->localScale() / 1.01f);
    co_await eng::NextFrame{};
    i += eng::Time::deltaTime;
  }
  // The time left is at or below zero by now; unless it were refilled, the next firing would end
  // on its first frame.
  if (const NormalTurretCtrl* record = Record()) nowLifeTime = record->lifeTime;
  gameObject()->SetActive(false);
  if (FireLightningGun* gun = ship_links::Live(fireLightningGun)) gun->OnEndLightningFire();
}
