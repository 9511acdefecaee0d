#include "ships/AIShipCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/CaptainDateX.h"
#include "core/ShipDateX.h"
#include "engine/math/Mathf.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "ships/FireBase.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipLinks.h"
#include "ships/ShipMove.h"

ENG_REGISTER(AIShipCtrl, eng::MonoBehaviour) {
  t.field("aiMovetarget", &AIShipCtrl::aiMovetarget)
      .field("aiAtacktarget", &AIShipCtrl::aiAtacktarget)
      .field("stopDistance", &AIShipCtrl::stopDistance)
      .field("stopAngle", &AIShipCtrl::stopAngle)
      .field("movement", &AIShipCtrl::movement)
      .field("shipMove", &AIShipCtrl::shipMove)
      .field("targetDistance", &AIShipCtrl::targetDistance)
      .field("angle", &AIShipCtrl::angle)
      .field("targetPlanePos", &AIShipCtrl::targetPlanePos)
      .field("targetPlaneDistance", &AIShipCtrl::targetPlaneDistance)
      .field("targetHightDistance", &AIShipCtrl::targetHightDistance)
      .field("targetIsRight", &AIShipCtrl::targetIsRight);
}

void AIShipCtrl::Start() { shipMove = GetComponent<ShipMove>(); }

void AIShipCtrl::Update() {
  if (const eng::Transform* foe = ship_links::Live(aiAtacktarget)) {
    Steer(*foe, true);
  } else if (const eng::Transform* goal = ship_links::Live(aiMovetarget)) {
    Steer(*goal, false);
  }
}

void AIShipCtrl::FixedUpdate() {
  if (!ship_links::Live(aiAtacktarget) && !ship_links::Live(aiMovetarget)) return;
  if (ShipMove* move = shipMove.get()) move->AIMove(movement);
}

void AIShipCtrl::MoveToNorTarget(eng::Ref<eng::Transform> targetM) {
  if (const eng::Transform* goal = targetM.get()) Steer(*goal, goal == ship_links::Live(aiAtacktarget));
}

void AIShipCtrl::Steer(const eng::Transform& goal, bool foe) {
  const eng::Transform* self = transform();
  const eng::Vector3 here = self->position();
  const eng::Vector3 there = goal.position();
  targetDistance = eng::Vector3::Distance(here, there);
  targetPlanePos = {there.x, here.y, there.z};
  const float p = targetPlaneDistance = eng::Vector3::Distance(here, targetPlanePos);
  const float h = targetHightDistance = there.y - here.y;

  const eng::Vector3 forward = self->forward();
  const eng::Vector3 d = (targetPlanePos - here).normalized();
  targetIsRight = eng::Vector3::Cross(forward, d).y > 0;
  angle = eng::Vector3::Angle(forward, d);

  movement.x = angle > stopAngle ? (targetIsRight ? 1.0f : -1.0f) : 0.0f;
  if (targetDistance > stopDistance) {
    const float s = h < 0 ? -1.0f : 1.0f;
    // Past 45 degrees below, p + h turns negative and would flip both signs, so the ship would
    // climb and back away from what it steers for: the magnitude keeps it descending and closing.
    // Exactly at 45 degrees both are unbounded; the speed clamps hold them.
    const float q = std::fabs(p + h);
    // Past 45 degrees above, the climb would fade to nothing straight above, where a ship could
    // hang below its goal for ever: there it climbs as hard as the height calls for.
    movement.y = h > p ? h / q : s * (1 - h / q);
    movement.z = InsideTurn(p) ? 0.0f : p / q;
  } else if (foe) {
    NearFoe(goal, h);
  } else {
    movement.y = 0;
    movement.z = 0;
  }
}

// A point abeam closer than the turning circle is never reached at full thrust: the ship circles
// it for ever. Without thrust the speed damps and the circle shrinks until the turn brings the
// point ahead. The circle is taken at the full turn rate, which the turn command soon reaches.
bool AIShipCtrl::InsideTurn(float p) const {
  const ShipMove* move = shipMove.get();
  if (!move || movement.x == 0 || move->shipMove_maxRotateSpeed <= 0) return false;
  const float radius =
      std::fabs(move->shipMove_nowForwardSpeed) / (move->shipMove_maxRotateSpeed * eng::Mathf::Deg2Rad);
  return p < 2 * radius * std::sin(angle * eng::Mathf::Deg2Rad);
}

// At rest beside its foe a ship fires only if a turret can reach it: they depress a few degrees
// and elevate far, and sit above the hull, so a ship above its foe, steeply below it or too close
// could never bring them to bear and the duel would never end. A ship above sinks to the foe's
// height; one whose weapons cannot bear goes to that height from below as well, then backs off
// (or closes, beyond their range) until one can. A ship whose guns could bear but meet another
// ship first (an escort at rest in the line) closes in: the other stands between it and the foe,
// and backing off would keep it there.
void AIShipCtrl::NearFoe(const eng::Transform& foe, float h) {
  movement.z = 0;
  float range = 0;
  const Bearing bearing = Bears(foe, range);
  movement.y = bearing == Bearing::None ? ToFoeHeight(h) : ToFoeHeight(std::min(h, 0.0f));
  const float closer = angle > 90 ? -1.0f : 1.0f;
  if (bearing == Bearing::Blocked) {
    movement.z = closer;
    return;
  }
  if (bearing != Bearing::None || std::fabs(h) > kFoeHeightBand) return;
  movement.z = targetDistance > range ? closer : -closer;
}

const AIShipCtrl::Held& AIShipCtrl::Hold() const {
  if (held_.when.Renew()) {
    held_.equip = GetComponent<ShipEquip>();
    held_.weapons.clear();
  }
  return held_;
}

// A weapon's record and kind, from what Hold keeps (called after it).
const AIShipCtrl::Weapon& AIShipCtrl::PartsOf(const eng::GameObject& weapon) const {
  for (const Weapon& w : held_.weapons)
    if (w.object == &weapon) return w;
  held_.weapons.push_back({&weapon, weapon.GetComponent<NormalTurretCtrl>(), weapon.GetComponent<FireBase>()});
  return held_.weapons.back();
}

AIShipCtrl::Bearing AIShipCtrl::Bears(const eng::Transform& foe, float& range) const {
  const ShipEquip* equip = Hold().equip.get();
  if (!equip) return Bearing::Unarmed;
  bool armed = false, blocked = false;
  auto bears = [&](const eng::Ref<eng::GameObject>& w) {
    const eng::GameObject* weapon = ship_links::Live(w);
    if (!weapon || !weapon->activeInHierarchy()) return false;
    const Weapon& parts = PartsOf(*weapon);
    const NormalTurretCtrl* turret = parts.turret;
    if (!turret || !turret->swivel || !turret->barrel || !turret->muzzle) return false;
    // A weapon with nothing left to fire (no missile, too little energy for a shot, no damage)
    // cannot be what keeps the ship where it stands.
    const FireBase* kind = parts.kind;
    if (!kind || !kind->HasShot()) return false;
    armed = true;
    range = std::max(range, turret->lifeTime * turret->flySpeed);
    eng::Vector3 line;
    if (!turret->CanBear(foe, &line)) return false;
    // Its gate along that line: the foe's side (or a shield) must be what it meets first.
    bool opens = false;
    const eng::GameObject* met = kind->GateAlong(turret->muzzle->position(), line, opens);
    // Its own hull in the way is a matter of where it stands against the foe, as out of its limits.
    blocked |= !opens && met && !met->transform()->IsChildOf(transform());
    return opens;
  };
  if (bears(equip->mainWeapon)) return Bearing::Bears;
  for (const auto& w : equip->ship_weaponList)
    if (bears(w)) return Bearing::Bears;
  if (blocked) return Bearing::Blocked;
  return armed ? Bearing::None : Bearing::Unarmed;
}

// Inside the stop distance a ship moves to its foe's height, coasting the last of the way so that
// it settles there.
float AIShipCtrl::ToFoeHeight(float h) const {
  const ShipMove* move = shipMove.get();
  const float step = eng::Time::fixedDeltaTime;
  if (!move || std::fabs(h) <= kFoeHeightBand || step <= 0 || move->shipMove_upDamp <= 0) return 0;
  // Without a command the climb speed falls by the factor upDamp x step each physics step, so the
  // ship still goes v / (upDamp x step) on.
  const float coast = move->shipMove_nowUpSpeed / (move->shipMove_upDamp * step);
  if (h < 0) return coast <= h ? 0.0f : -1.0f;
  return coast >= h ? 0.0f : 1.0f;
}

void AIShipCtrl::SetMoveTarget(eng::Ref<eng::Transform> tar, float stopdistance, float stopangle) {
  aiMovetarget = tar;
  stopDistance = stopdistance;
  stopAngle = stopangle;
}

void AIShipCtrl::SetMoveDisct(float stopdistance, float stopangle) {
  stopDistance = stopdistance;
  stopAngle = stopangle;
}

void AIShipCtrl::PlayerLeaveStation(eng::Ref<eng::Transform> movetarges, float k1, float k2) {
  const eng::Transform* goal = movetarges.get();
  const eng::Vector3 lookAt = goal ? goal->position() : transform()->position() + transform()->forward();
  eng::Ref<AIShipCtrl> self(this);
  eng::Tweens::LookAt(transform(), lookAt, k1)
      .SetEase(eng::Ease::InCubic)
      .OnComplete([self, movetarges, k2] {
        if (AIShipCtrl* ctrl = self.get()) ctrl->LeaveRun(movetarges, k2);
      });
}

void AIShipCtrl::LeaveRun(eng::Ref<eng::Transform> movetarges, float k2) {
  SyncHeading();
  eng::GameObject* marker = eng::GameObject::Create("canptan");
  marker->transform()->set_position(transform()->position() + transform()->forward() * 350.0f);
  UnderCaptain();
  ship_links::SetPursuitCountdown(7);
  eng::Ref<AIShipCtrl> self(this);
  eng::Ref<eng::GameObject> markerRef(marker);
  eng::Tweens::Move(transform(), marker->transform()->position(), k2)
      .SetEase(eng::Ease::InCubic)
      .OnComplete([self, movetarges, markerRef] {
        if (AIShipCtrl* ctrl = self.get()) ctrl->LeaveArrive(movetarges, markerRef);
      });
}

void AIShipCtrl::LeaveArrive(eng::Ref<eng::Transform> movetarges, eng::Ref<eng::GameObject> marker) {
  if (eng::GameObject* m = marker.get()) eng::Destroy(m);
  if (ShipMove* move = shipMove.get()) move->InitShipstates();
  UnderCaptain();
  aiMovetarget = movetarges;
  stopDistance = 5;
  stopAngle = 5;
  ship_links::ShipFollowPlayer();
  ship_links::ShowShipAndHangarPanel();
}

void AIShipCtrl::UnderCaptain() {
  const ShipDateX* record = GetComponent<ShipDateX>();
  const CaptainDateX* captain = record ? record->ShipDateX_captainer.get() : nullptr;
  if (captain) transform()->SetParent(captain->transform(), true);
}

// The turn was made by the tween, not by the flight model; without this the model would swing the
// ship back to its old heading on its next command step.
void AIShipCtrl::SyncHeading() {
  if (ShipMove* move = shipMove.get()) {
    move->shipMove_nowRotateAngle = transform()->rotation().eulerAngles().y;
    move->shipMove_nowRotateSpeed = 0;
  }
}
