/*
 * Turns steering commands into ship movement on a rigid body and tilts the visible model to match.
 * Player and AI commands both pass through CommandStep, which changes three speeds, while Land
 * applies those speeds to the body. Commands given between physics steps are banked in ahead_,
 * measured in steps, and FixedUpdate spends at most one step of it at a time. Speeds are therefore
 * distances or degrees per physics step, not per second. Start has to find the body first; until
 * then commands are dropped.
 */
#include "ships/ShipMove.h"

#include <algorithm>
#include <cmath>

#include "core/ShipDateX.h"
#include "engine/math/EulerAngle.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

// The stepping state (ahead_, landed_ and the step fields) is not registered here.
ENG_REGISTER(ShipMove, eng::MonoBehaviour) {
  t.field("avatar", &ShipMove::avatar)
      .field("shipMove_maxForwardSpeed", &ShipMove::shipMove_maxForwardSpeed)
      .field("shipMove_forwoardAcc", &ShipMove::shipMove_forwoardAcc)
      .field("shipMove_forwardDamp", &ShipMove::shipMove_forwardDamp)
      .field("shipMove_maxUpSpeed", &ShipMove::shipMove_maxUpSpeed)
      .field("shipMove_upAcc", &ShipMove::shipMove_upAcc)
      .field("shipMove_upDamp", &ShipMove::shipMove_upDamp)
      .field("shipMove_maxRotateSpeed", &ShipMove::shipMove_maxRotateSpeed)
      .field("shipMove_rotateAcc", &ShipMove::shipMove_rotateAcc)
      .field("shipMove_rotateDamp", &ShipMove::shipMove_rotateDamp)
      .field("shipMove_avatarUpAngle", &ShipMove::shipMove_avatarUpAngle)
      .field("shipMove_avatarRotateAngle", &ShipMove::shipMove_avatarRotateAngle)
      .field("shipMove_avatarAngleInterpolation", &ShipMove::shipMove_avatarAngleInterpolation)
      .field("moveDirection", &ShipMove::moveDirection)
      .field("shipMove_nowForwardSpeed", &ShipMove::shipMove_nowForwardSpeed)
      .field("shipMove_nowUpSpeed", &ShipMove::shipMove_nowUpSpeed)
      .field("shipMove_nowRotateSpeed", &ShipMove::shipMove_nowRotateSpeed)
      .field("shipMove_nowRotateAngle", &ShipMove::shipMove_nowRotateAngle)
      .field("shipMove_MovePos", &ShipMove::shipMove_MovePos)
      .field("shipMove__rigidbody", &ShipMove::shipMove__rigidbody)
      .field("isToTunnel", &ShipMove::isToTunnel)
      .field("isInStation", &ShipMove::isInStation)
      .field("isLeaveStation", &ShipMove::isLeaveStation)
      .field("isWar", &ShipMove::isWar)
      .field("shipdatex", &ShipMove::shipdatex)
      .field("isJoyStickStop", &ShipMove::isJoyStickStop);
}

namespace {

// Above the smallest positive single-precision value.
bool NonZero(float v) { return std::fabs(v) > 1.4e-45f; }

// One speed over `span` seconds: accelerate under a command, damp toward rest without one, then clamp.
float Speed(float v, float command, float acc, float damp, float max, float span) {
  // Under a command the speed gains acc * command * span: from 2 with acc 5, command 1 and span
  // 0.02 it becomes 2.1. Without one it loses the share damp * span: damp 2 takes 2 to 1.92.
  v = NonZero(command) ? eng::Mathf::Lerp(v, v + acc * command, span) : eng::Mathf::Lerp(v, 0, damp * span);
  return eng::Mathf::Clamp(v, -max, max);
}

}  // namespace

void ShipMove::Start() {
  shipdatex = GetComponent<ShipDateX>();
  shipMove__rigidbody = GetComponent<eng::Rigidbody>();
  // Starts from the heading the ship was placed with; otherwise the first move would begin turning
  // it toward angle 0.
  shipMove_nowRotateAngle = eng::EulerAngleY(transform()->rotation());
  InitShipMove();
}

// Copies the limits once, so a later change to the record has no effect on flight until this runs
// again. Without a record the present values stay.
void ShipMove::InitShipMove() {
  const ShipDateX* record = shipdatex.get();
  if (!record) return;
  shipMove_maxForwardSpeed = record->ShipDateX_maxForwardSpeed;
  shipMove_forwoardAcc = record->ShipDateX_forwoardAcc;
  shipMove_forwardDamp = record->ShipDateX_forwardDamp;
  shipMove_maxUpSpeed = record->ShipDateX_maxUpSpeed;
  shipMove_upAcc = record->ShipDateX_upAcc;
  shipMove_upDamp = record->ShipDateX_upDamp;
  shipMove_maxRotateSpeed = record->ShipDateX_maxRotateSpeed;
  shipMove_rotateAcc = record->ShipDateX_rotateAcc;
  shipMove_rotateDamp = record->ShipDateX_rotateDamp;
  shipMove_avatarUpAngle = record->ShipDateX_avatarUpAngle;
  shipMove_avatarRotateAngle = record->ShipDateX_avatarRotateAngle;
  shipMove_avatarAngleInterpolation = record->ShipDateX_avatarAngleInterpolation;
}

// Meant for a call per frame. Each frame banks its share of a physics step: with steps of 0.02 s,
// four frames of 0.005 s bank 0.25 each and make one full step.
void ShipMove::PlayerMove(eng::Vector3 targetPos) {
  const float h = eng::Time::fixedDeltaTime;
  // Inside a physics step the command counts as a whole step. The test on h also keeps the
  // divisions below from dividing by zero.
  if (eng::Time::inFixedTimeStep || h <= 0) {
    AIMove(targetPos);
    return;
  }
  const float span = eng::Time::deltaTime;
  if (!CommandStep(targetPos, span)) return;
  // The frames' commands cover the game time from step to step; the cap only absorbs a frame
  // that came sooner than the one before it.
  ahead_ = std::min(ahead_ + span / h, 1 + span / h);
}

// One call stands for one whole physics step. Outside a step ahead_ is raised to 1 rather than
// added to, so repeated calls change the speeds again but do not bank extra distance.
void ShipMove::AIMove(eng::Vector3 targetPos) {
  if (!CommandStep(targetPos, eng::Time::fixedDeltaTime)) return;
  if (eng::Time::inFixedTimeStep) {
    Land(1);
  } else {
    ahead_ = std::max(ahead_, 1.0f);
  }
}

// Clears the flags only; speeds and banked movement carry on.
void ShipMove::InitShipstates() {
  isToTunnel = false;
  isInStation = false;
  isLeaveStation = false;
  isWar = false;
}

// The command's x turns, y climbs and z drives forward. Returns false without a body, and the
// callers then bank no movement.
bool ShipMove::CommandStep(const eng::Vector3& c, float span) {
  if (!shipMove__rigidbody.get()) return false;
  shipMove_MovePos = c;
  shipMove_nowRotateSpeed = Speed(shipMove_nowRotateSpeed, c.x, shipMove_rotateAcc, shipMove_rotateDamp,
                                  shipMove_maxRotateSpeed, span);
  shipMove_nowForwardSpeed = Speed(shipMove_nowForwardSpeed, c.z, shipMove_forwoardAcc, shipMove_forwardDamp,
                                   shipMove_maxForwardSpeed, span);
  shipMove_nowUpSpeed = Speed(shipMove_nowUpSpeed, c.y, shipMove_upAcc, shipMove_upDamp, shipMove_maxUpSpeed, span);
  return true;
}

void ShipMove::FixedUpdate() {
  if (ahead_ > 0) Land(std::min(ahead_, 1.0f));
  ahead_ = std::max(ahead_ - 1, 0.0f);
}

// upTo is a point within the current step, not an amount to add. After Land(0.6), Land(1) moves
// the remaining 0.4 and another Land(1) does nothing, so several callers in one step cannot move
// the ship twice.
void ShipMove::Land(float upTo) {
  eng::Rigidbody* body = shipMove__rigidbody.get();
  if (!body) return;
  // The first move of a step starts where the body stands (a move by hand included); later ones
  // in the same step build on the move still pending.
  if (stepFrame_ != eng::Time::frameCount || stepTime_ != eng::Time::fixedTime) {
    // Frame and fixed time together identify the step, since one frame can run several.
    stepFrame_ = eng::Time::frameCount;
    stepTime_ = eng::Time::fixedTime;
    landed_ = 0;
    stepPosition_ = body->position();
    stepRotation_ = body->rotation();
    moveDirection = eng::Vector3::zero();
  }
  const float part = upTo - landed_;
  if (part <= 0) return;
  landed_ = upTo;

  shipMove_nowRotateAngle += shipMove_nowRotateSpeed * part;
  const eng::Quaternion yaw = eng::Quaternion::Euler(0, shipMove_nowRotateAngle, 0);
  // Uses the rotation from before this move's turn, so the ship travels along its old heading and
  // turns afterwards.
  const eng::Vector3 displacement = (stepRotation_ * eng::Vector3::up() * shipMove_nowUpSpeed +
                                     stepRotation_ * eng::Vector3::forward() * shipMove_nowForwardSpeed) *
                                    part;
  // The body only eases toward the wanted yaw: rotateDamp 2 with a 0.02 s step covers 0.04 of the
  // gap. The same damp also slows the turn speed, and at 0 the body would not turn at all. The
  // target has no pitch or roll, so the ship levels out too.
  stepRotation_ =
      eng::Quaternion::Lerp(stepRotation_, yaw, shipMove_rotateDamp * eng::Time::fixedDeltaTime * part);
  stepPosition_ += displacement;
  moveDirection += displacement;
  body->MoveRotation(stepRotation_);
  body->MovePosition(stepPosition_);
}

// Tilts only the avatar, never the body, so banking does not affect the flight path. With an up
// angle of 20 and half the maximum climb speed the target pitch is -10 degrees, approached
// gradually over the frames.
void ShipMove::Update() {
  eng::Transform* model = avatar.get();
  if (!model) return;
  // The maxima are divisors; a ship that cannot climb or turn does not bank.
  const float pitch = shipMove_maxUpSpeed > 0
                          ? -shipMove_avatarUpAngle * shipMove_nowUpSpeed / shipMove_maxUpSpeed : 0.0f;
  const float roll = shipMove_maxRotateSpeed > 0
                         ? -shipMove_avatarRotateAngle * shipMove_nowRotateSpeed / shipMove_maxRotateSpeed : 0.0f;
  model->set_localRotation(eng::Quaternion::Lerp(model->localRotation(), eng::Quaternion::Euler(pitch, 0, roll),
                                                 shipMove_avatarAngleInterpolation * eng::Time::deltaTime));
}
