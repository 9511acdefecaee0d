#include "ships/AIShipCtrl.h"

#include <cmath>

#include "core/CaptainDateX.h"
#include "core/ShipDateX.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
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
  if (eng::Transform* foe = ship_links::Live(aiAtacktarget)) {
    MoveToNorTarget(foe);
  } else if (eng::Transform* goal = ship_links::Live(aiMovetarget)) {
    MoveToNorTarget(goal);
  }
}

void AIShipCtrl::FixedUpdate() {
  if (!ship_links::Live(aiAtacktarget) && !ship_links::Live(aiMovetarget)) return;
  if (ShipMove* move = shipMove.get()) move->AIMove(movement);
}

void AIShipCtrl::MoveToNorTarget(eng::Ref<eng::Transform> targetM) {
  const eng::Transform* goal = targetM.get();
  if (!goal) return;
  const eng::Transform* self = transform();
  const eng::Vector3 here = self->position();
  const eng::Vector3 there = goal->position();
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
    movement.y = s * (1 - h / q);
    movement.z = p / q;
  } else {
    movement.y = goal == ship_links::Live(aiAtacktarget) ? DescendToFoe(h) : 0;
    movement.z = 0;
  }
}

// Turrets depress only a few degrees but elevate far: a ship that came to rest above its foe could
// never bring them to bear, and the duel would never end. Inside the stop distance it sinks to the
// foe's height, coasting the last of the way so that it settles there.
float AIShipCtrl::DescendToFoe(float h) const {
  const ShipMove* move = shipMove.get();
  const float step = eng::Time::fixedDeltaTime;
  if (!move || h >= -kFoeHeightBand || step <= 0 || move->shipMove_upDamp <= 0) return 0;
  // Without a command the climb speed falls by the factor upDamp x step each physics step, so the
  // ship still goes v / (upDamp x step) on.
  const float coast = move->shipMove_nowUpSpeed / (move->shipMove_upDamp * step);
  return coast <= h ? 0.0f : -1.0f;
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
