// The flight model of every ship: a (turn, climb, thrust) command changes the ship's speeds, and
// each physics step hands the rigid body a new rotation and position through the step's move
// operations (no forces). It also banks the visible model and holds the four travel flags through
// which docking, the tunnel jump, leaving a station and battle tell each other what a ship is doing.
//
// The autopilot commands once per physics step, the player's control once per frame, and the
// flagship takes both. Each command changes the speeds for the time it stands for (a step, a
// frame); a step then moves the body by its speeds (per step, no time factor) for the part of the
// step that some command covers. However many commands arrive, a step moves the ship by at most
// its speeds, and a command given every frame moves it as fast at any frame rate. A frame's command
// covers the next frame's steps, since it comes after this frame's.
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
  eng::Vector3 moveDirection;          // displacement handed to the body for the last physics step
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
  void FixedUpdate() override;
  void Update() override;

  // Copies the flight values from the ship's record (once, when the component starts).
  void InitShipMove();
  // A command for the coming frame (the player's control, every frame) or for this physics step
  // (the autopilot; called outside a step it stands for the next one).
  void PlayerMove(eng::Vector3 targetPos);
  void AIMove(eng::Vector3 targetPos);
  // Clears the four travel flags.
  void InitShipstates();
  // The HUD's fast-move controls call these; they have no effect.
  void OpenFastMove() {}
  void CloseFastMove() {}
  void WarpJumpIn() {}

 private:
  // New speeds and command; false when there is no body to move.
  bool CommandStep(const eng::Vector3& c, float span);
  // Moves the body on until `upTo` (0..1) of the current physics step is covered.
  void Land(float upTo);

  float ahead_ = 0;  // physics steps of motion that commands given outside a step still cover
  // The physics step being covered, how much of it is, and the pose the moves so far lead to.
  int stepFrame_ = -1;
  float stepTime_ = -1;
  float landed_ = 0;
  eng::Vector3 stepPosition_;
  eng::Quaternion stepRotation_;
};
