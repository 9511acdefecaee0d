// A carrier's hangar: launches its drone fighters into a fight, keeps them on the carrier's target
// and lets go of them when the fight ends. The clock drives it through the event bus: a launch order
// 8.5 s after a pursuit starts (Event_Fighter_StartCreate), a retargeting on every two-second tick
// (Event_Fighter_ChangerAtcShip), the end of every fight (Event_Fighter_mshipDie, on which the drones
// destroy themselves) and a recall (Event_Fighter_Endwar) that nothing sends.
//
// A launch sends every bay's full capacity, one drone every 0.2 s over all bays, from the hangar
// points in turn. The drones get their target and the carrier's combat layer only at the next
// retargeting, so a new drone idles where it was launched for up to one tick.
//
// Surprising: _fighterAmount, the launch gate, only grows with the stock counted at each order; it
// is not lowered by launching. A launch order is ignored while drones are alive, while the carrier
// is hidden, and while a launch is still under way.
#pragma once
#include <any>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class FighterAi;
class GameDateManager;
class ShipDateX;
class ShipEquip;
class ShipFight;

class FighterContrl : public eng::MonoBehaviour {
  ENG_COMPONENT(FighterContrl)
 public:
  static constexpr float kLaunchInterval = 0.2f;  // seconds between two drones

  eng::Ref<ShipDateX> fCShipDateX;
  eng::Ref<ShipEquip> fCShipEquip;
  std::vector<eng::Ref<FighterAi>> _fightersList;  // live drones, in launch order
  int _fighterAmount = 0;
  eng::Vector3 _startPosOffset;  // world position of the next drone
  int _startPosFlag = 0;         // the next hangar point
  int warFighterWeaponType = 0;  // the battle panel's drone weapon order; nothing reads it
  eng::Ref<ShipEquip> smsllsqp;
  eng::Ref<ShipFight> smsllFight;
  eng::Ref<eng::Transform> motherShipfighterAtkTarget;
  eng::Vector3 _posTarget;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ContrlSmallShipStart(const std::any& ob);
  void CountSmallshipNum();
  eng::Routine AddWarFighter();
  void CloneSmallShip(int id);
  void SetFighterStartPos();
  void SetFighterAtcTarget(eng::Transform* atcTagr);
  void ContrlSmallShipChangeAtcTar(const std::any& ob);
  void MotherShipDieContrlSmallShip(const std::any& ob);
  void DestroyAllfigher();
  void ContrlSmallShipEnd(const std::any& ob);

  // Drones still alive.
  int LiveFighters() const;
  // What a launch needs of the content, one message per fault: every design's three bay lists are
  // as long as each other, and every drone id they name has a template in `templates` (entry k - 1
  // for drone id k; 0 names no drone).
  static std::vector<std::string> CheckContent(const GameDateManager& data, const std::vector<const FighterAi*>& templates);
  bool Launching() const { return launching_; }

 private:
  eng::Transform* AttackTarget() const;
  bool launching_ = false;  // AddWarFighter is running
  eng::Coroutine launch_;
  std::set<int> missingLogged_;  // drone ids already reported without a template
};
