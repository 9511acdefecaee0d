// The autopilot on every ship, the flagship included: each frame it turns a target object into a
// flight command, and each physics step it hands that command to ShipMove. It steers toward the
// attack target while that one lives, otherwise toward the move target, otherwise it idles; a
// destroyed target counts as unset, so a ship whose foe has died resumes its course the next frame.
//
// The command is blunt on purpose: full turn while the heading error is above stopAngle, and a climb
// and thrust mix that puts a level target at full thrust and full climb, so ships weave in height
// as they close; a target below, however steep, gives descent and forward thrust. Two exceptions
// keep a ship from being stuck: a target abeam inside its turning circle takes the thrust off until
// the turn brings it ahead, and near its foe (inside the stop distance) a ship sinks to the foe's
// height and, while none of its weapons can bear, climbs to it or backs off until one can (a weapon
// with nothing left to fire does not count); one whose line of fire another ship blocks closes in
// past it.
// It also runs the leave-station manoeuvre (a timed turn, a run 350 units ahead, then the flight
// to the destination under autopilot).
#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"
#include "ships/ShipLinks.h"

class FireBase;
class NormalTurretCtrl;
class ShipEquip;
class ShipMove;

class AIShipCtrl : public eng::MonoBehaviour {
  ENG_COMPONENT(AIShipCtrl)
 public:
  eng::Ref<eng::Transform> aiMovetarget;   // where to go
  eng::Ref<eng::Transform> aiAtacktarget;  // whom to fight; steered toward first
  float stopDistance = 10;  // scene units
  float stopAngle = 5;      // degrees
  eng::Vector3 movement;    // this frame's command (turn, climb, thrust)
  eng::Ref<ShipMove> shipMove;
  float targetDistance = 0;
  float angle = 0;  // degrees between the ship's forward and the level direction to the target
  eng::Vector3 targetPlanePos;
  float targetPlaneDistance = 0;
  float targetHightDistance = 0;
  bool targetIsRight = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void MoveToNorTarget(eng::Ref<eng::Transform> targetM);
  void SetMoveTarget(eng::Ref<eng::Transform> tar, float stopdistance, float stopangle);
  void SetMoveDisct(float stopdistance, float stopangle);
  // Turns toward `movetarges` over k1 seconds, runs 350 units ahead over k2 seconds, then flies to
  // it under autopilot with the travel flags cleared.
  void PlayerLeaveStation(eng::Ref<eng::Transform> movetarges, float k1, float k2);

 private:
  // Blocked: a weapon could bear but something else stands in its line of fire (a ship of its own
  // side, at rest between it and the foe).
  enum class Bearing { Bears, Blocked, None, Unarmed };
  // Height from a foe within which a ship at rest near it stays where it is.
  static constexpr float kFoeHeightBand = 2;
  // MoveToNorTarget's work on a live goal; `foe` when the goal is the live attack target.
  void Steer(const eng::Transform& goal, bool foe);
  bool InsideTurn(float p) const;
  void NearFoe(const eng::Transform& foe, float h);
  // Whether a mounted, awake weapon with a shot left can bear on `foe` with its line of fire clear;
  // `range` is the longest reach among them; unarmed when none has a shot.
  Bearing Bears(const eng::Transform& foe, float& range) const;
  float ToFoeHeight(float h) const;
  void LeaveRun(eng::Ref<eng::Transform> movetarges, float k2);
  void LeaveArrive(eng::Ref<eng::Transform> movetarges, eng::Ref<eng::GameObject> marker);
  void UnderCaptain();
  void SyncHeading();

  // What Bears looks up every frame of a rest beside a foe (the ship's equipment, each weapon's
  // record and kind), kept while a look-up would find the same. Nothing has died while it is kept,
  // so the weapons' own addresses stay good.
  struct Weapon {
    const eng::GameObject* object;
    const NormalTurretCtrl* turret;
    const FireBase* kind;
  };
  struct Held {
    ship_links::LookedUp when;
    eng::Ref<ShipEquip> equip;
    std::vector<Weapon> weapons;
  };
  const Held& Hold() const;
  const Weapon& PartsOf(const eng::GameObject& weapon) const;
  mutable Held held_;
};
