#include "ships/ShipMove.h"

#include <cmath>

#include "core/ShipDateX.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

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

// One speed: accelerate under a command, damp toward rest without one, then clamp.
float Speed(float v, float command, float acc, float damp, float max, float h) {
  v = NonZero(command) ? eng::Mathf::Lerp(v, v + acc * command, h) : eng::Mathf::Lerp(v, 0, damp * h);
  return eng::Mathf::Clamp(v, -max, max);
}

}  // namespace

void ShipMove::Start() {
  shipdatex = GetComponent<ShipDateX>();
  shipMove__rigidbody = GetComponent<eng::Rigidbody>();
  shipMove_nowRotateAngle = transform()->rotation().eulerAngles().y;
  InitShipMove();
}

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

void ShipMove::PlayerMove(eng::Vector3 targetPos) { CommandStep(targetPos); }

void ShipMove::AIMove(eng::Vector3 targetPos) { CommandStep(targetPos); }

void ShipMove::InitShipstates() {
  isToTunnel = false;
  isInStation = false;
  isLeaveStation = false;
  isWar = false;
}

void ShipMove::CommandStep(const eng::Vector3& c) {
  eng::Rigidbody* body = shipMove__rigidbody.get();
  if (!body) return;
  const float h = eng::Time::fixedDeltaTime;
  shipMove_MovePos = c;

  // Where the body will be once the step has run: a pending move if the body still stands where
  // that move started from, else the body itself (the move landed, or something else moved it).
  const eng::Vector3 position = body->position();
  const eng::Quaternion rotation = body->rotation();
  const bool stillPending = pending_ && position == fromPosition_ && rotation == fromRotation_;
  const eng::Vector3 basePosition = stillPending ? toPosition_ : position;
  const eng::Quaternion baseRotation = stillPending ? toRotation_ : rotation;

  shipMove_nowRotateSpeed = Speed(shipMove_nowRotateSpeed, c.x, shipMove_rotateAcc, shipMove_rotateDamp,
                                  shipMove_maxRotateSpeed, h);
  shipMove_nowRotateAngle += shipMove_nowRotateSpeed;
  const eng::Quaternion yaw = eng::Quaternion::Euler(0, shipMove_nowRotateAngle, 0);
  const eng::Quaternion newRotation = eng::Quaternion::Lerp(baseRotation, yaw, shipMove_rotateDamp * h);

  shipMove_nowForwardSpeed = Speed(shipMove_nowForwardSpeed, c.z, shipMove_forwoardAcc, shipMove_forwardDamp,
                                   shipMove_maxForwardSpeed, h);
  shipMove_nowUpSpeed = Speed(shipMove_nowUpSpeed, c.y, shipMove_upAcc, shipMove_upDamp, shipMove_maxUpSpeed, h);
  moveDirection = baseRotation * eng::Vector3::up() * shipMove_nowUpSpeed +
                  baseRotation * eng::Vector3::forward() * shipMove_nowForwardSpeed;
  const eng::Vector3 newPosition = basePosition + moveDirection;

  body->MoveRotation(newRotation);
  body->MovePosition(newPosition);
  pending_ = true;
  fromPosition_ = position;
  fromRotation_ = rotation;
  toPosition_ = newPosition;
  toRotation_ = newRotation;
}

void ShipMove::Update() {
  eng::Transform* model = avatar.get();
  if (!model) return;
  // The maxima are divisors; a ship that cannot climb or turn does not bank.
  const float pitch = shipMove_maxUpSpeed > 0
                          ? -shipMove_avatarUpAngle * shipMove_nowUpSpeed / shipMove_maxUpSpeed : 0.0f;
  const float roll = shipMove_maxRotateSpeed > 0
                         ? -shipMove_avatarRotateAngle * shipMove_nowRotateSpeed / shipMove_maxRotateSpeed : 0.0f;
  model->localRotation = eng::Quaternion::Lerp(model->localRotation, eng::Quaternion::Euler(pitch, 0, roll),
                                               shipMove_avatarAngleInterpolation * eng::Time::deltaTime);
}
