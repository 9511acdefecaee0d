// The flight model of every ship: one command step turns a (turn, climb, thrust) command into new
// speeds and hands the rigid body a new rotation and position through the physics step's move
// operations (no forces). It also banks the visible model and holds the four travel flags through
// which docking, the tunnel jump, leaving a station and battle tell each other what a ship is doing.
//
// The player's flagship takes a command step every frame, autopilot ships every physics step, and
// both use the fixed step length h; the displacement is the speed itself, with no time factor.
// Surprising: a move handed to the body lands only at the next physics step, so a second command
// step before it (a frame without a physics step) builds on the move still pending, not on where
// the body stands; otherwise the first move would be lost.
#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class ShipDateX;

class ShipMove : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipMove)
 public:
  eng::Ref<eng::Transform> avatar;  // the visible model, banked every frame; may be absent
  float shipMove_maxForwardSpeed = 0;  // scene units per command step, both signs
  float shipMove_forwoardAcc = 0;
  float shipMove_forwardDamp = 0;
  float shipMove_maxUpSpeed = 0;  // scene units per command step, both signs
  float shipMove_upAcc = 0;
  float shipMove_upDamp = 0;
  float shipMove_maxRotateSpeed = 0;  // degrees per command step, both signs
  float shipMove_rotateAcc = 0;
  float shipMove_rotateDamp = 0;  // also how fast the body follows the yaw angle
  float shipMove_avatarUpAngle = 0;         // model pitch in degrees at full climb
  float shipMove_avatarRotateAngle = 0;     // model roll in degrees at full turn
  float shipMove_avatarAngleInterpolation = 0;  // per second
  eng::Vector3 moveDirection;          // displacement of the last command step
  float shipMove_nowForwardSpeed = 0;  // scene units per command step
  float shipMove_nowUpSpeed = 0;       // scene units per command step
  float shipMove_nowRotateSpeed = 0;   // degrees per command step
  float shipMove_nowRotateAngle = 0;   // yaw in degrees, not wrapped
  eng::Vector3 shipMove_MovePos;       // the last command (turn, climb, thrust)
  eng::Ref<eng::Rigidbody> shipMove__rigidbody;
  bool isToTunnel = false;      // in a tunnel jump
  bool isInStation = false;     // docked
  bool isLeaveStation = false;  // turning or jumping out of the station
  bool isWar = false;           // in a fight
  eng::Ref<ShipDateX> shipdatex;
  bool isJoyStickStop = false;  // phones: the on-screen command applies only while set

  void Start() override;
  void Update() override;

  // Copies the flight values from the ship's record (once, when the component starts).
  void InitShipMove();
  // One command step; the player's control calls it every frame, the autopilot every physics step.
  void PlayerMove(eng::Vector3 targetPos);
  void AIMove(eng::Vector3 targetPos);
  // Clears the four travel flags.
  void InitShipstates();
  // The HUD's fast-move controls call these; they have no effect.
  void OpenFastMove() {}
  void CloseFastMove() {}
  void WarpJumpIn() {}

 private:
  void CommandStep(const eng::Vector3& c);

  // The move last handed to the body and the pose it was computed from (see the note on top).
  bool pending_ = false;
  eng::Vector3 fromPosition_, toPosition_;
  eng::Quaternion fromRotation_, toRotation_;
};
