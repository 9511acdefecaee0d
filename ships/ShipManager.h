// Registry manager 8, the battle manager: sets pursuit attackers and the player's fleet on each
// other, takes ships out of battle, handles every ship's death (capture, destruction, salvage,
// experience, explosions), creates the attackers of a pursuit attack and keeps the fleet's five
// formation points. The pursuit war mode itself (first countdown, end of a fight, leaving a
// station) is GameTypeWarManager's.
//
// It owns nothing: the pursuit list and the formation lists hold references, the ships belong to
// the scene. The engagement is re-run on every two-second tick while attackers remain, which is
// the fight's retargeting rule: an attacker that lost its target draws a new fleet ship (and is
// refilled), a fleet ship that lost its target turns to the first remaining attacker.
//
// Choices that keep a fight from sticking or misreporting:
// - an attacker draws its fleet target among the fleet ships still shown; a dead or captured
//   escort (hidden until the fight ends) would hold it idle for the rest of the fight;
// - a salvaged weapon that finds no free slot is reported as lost, not as gained;
// - when laststationID names no arrival point, the fleet goes back to system 0's point (the first
//   point if none is system 0), so a lost flagship is always shown again;
// - an attacker that cannot be made (unknown design, no template) is skipped with one log line,
//   and a pursuit that could make none ends at once ("AiDie"), so the countdown runs again;
// - a pursuit in which no ship of either side can fire any more (energy and missiles are not
//   regained in a fight: a flagship armed only with spent launchers and an attacker that has spent
//   its energy would face each other for good, and the return button is refused in a fight) ends
//   once it has stayed so for kSpentGrace: the attackers withdraw, with a message and no kill. The
//   boss and the hostile stations end their own fights by the same test (FightSpent).
#pragma once
#include <any>
#include <string>
#include <vector>

#include "core/CaptainM.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class CaptainDateX;
class ShipDateX;
class ShipEquip;
class SolarSolt;

class ShipManager : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipManager)
 public:
  static constexpr int kMaxCaptains = 5;  // one per formation point
  static constexpr int kPursuitCamp = 4;
  static constexpr float kEngageDistance = 220;  // stop distance while fighting
  static constexpr float kEngageAngle = 5;
  // Seconds a pursuit stays unable to fire on either side before the attackers withdraw: longer
  // than any shot or missile still on its way lives.
  static constexpr float kSpentGrace = 6;
  static constexpr const char* kWithdrawMessage = "<color=#FFF300>双方均已无力开火，敌舰撤离战场</color>";

  // How long a fight has been found spent: Over(spent) holds once it has been spent for
  // kSpentGrace (and starts the count again), and a fight found able to fire starts it again.
  struct SpentWatch {
    float since = -1;  // game time it was first found spent, or -1
    bool Over(bool spent);
  };

  std::string ShipFight_ShipDie_Effect = "ShipFight_shipDie_effect";
  std::string ShipFight_FighterpDie_Effect = "ShipFight_fighterDie_effect";
  // The AI ships of the current pursuit attack; references only. The clock's tick sends the fight
  // order while any of them is left.
  std::vector<eng::Ref<ShipDateX>> attackTOplayerlist;
  std::vector<eng::Ref<ShipDateX>> _Basic_jieluezheShipDateXArray;  // a hostile station's raiders
  std::vector<eng::Vector3> teamPos = {{0, 0, 0}, {20, -5, 0}, {-20, -5, 0}, {30, 5, 0}, {-30, 5, 0}};
  std::vector<eng::Ref<eng::Transform>> teamShipTargetTranslist;  // the formation points
  // The solar system of the last station the fleet reached; saved with the game.
  int laststationID = 0;
  float timer = 5;

  std::vector<eng::Ref<ShipDateX>>& Basic_jieluezheShipDateXArray() { return _Basic_jieluezheShipDateXArray; }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // ---- engagement ----
  void AIcampAttack(const std::any& s);
  void AIfightPlayerShip(eng::Ref<ShipDateX> shipx, const std::vector<eng::Ref<eng::GameObject>>& teamlist);
  void PlayerFightAiship(const std::vector<eng::Ref<eng::GameObject>>& teamlist);
  void JieuluezhecampAttack(const std::vector<eng::Ref<ShipDateX>>& shiplist);
  void PlayerFightSetUI();
  // The battle screens of a fight against `foes` (PlayerFightSetUI's, for the pursuit's attackers),
  // the first live foe chosen; nothing, and false, without one.
  bool BattleScreens(const std::vector<eng::Ref<ShipDateX>>& foes);
  void InitWarSetShipstate(const std::string& layer, eng::Ref<ShipDateX> shipda, eng::Ref<ShipDateX> atcTarget);
  void AIChangeShipAtcTarget(eng::Ref<ShipDateX> shipda, eng::Ref<ShipDateX> atcTarget);
  void PlayerChangeShipAtcTarget(eng::Ref<ShipDateX> shipda, eng::Ref<ShipDateX> atcTarget);
  // Takes one ship out of battle (the parameter is one ship, whatever its name says).
  void PlayerWarStop(eng::Ref<ShipDateX> shiplist);
  void AllshipStopwar(const std::vector<eng::Ref<ShipDateX>>& shiplist);
  void OnclickbackMotherShip(eng::Ref<ShipDateX>) {}  // the recall order has no effect
  void OnclickchangeMissile(eng::Ref<ShipDateX> shipdt);
  void OnclickchangerebackWeapon(eng::Ref<ShipDateX> shipdt);
  int RomdNum();
  void ShakeScccreenA();

  // ---- death, capture, salvage ----
  // `fireShip` (the shooter, none for the sun) is not used.
  void Ship_Die(eng::Ref<ShipDateX> fireShip, eng::GameObject* dieShipob);
  void KillAiship(eng::Ref<ShipDateX> spdx, eng::Ref<ShipEquip> speq);
  void CloneCapAndShip(eng::Ref<CaptainDateX> cloneob);
  // The salvage routine: goods at 1.5 s, then the scrap at 2.5 s and the recorder at 3.5 s.
  eng::Routine GetDieShipPrize(eng::Ref<ShipDateX> sqdx);
  void GetExp(eng::Ref<ShipDateX> spdx);
  void ShipExplore(eng::GameObject* expOb);
  void ShipExplore(eng::GameObject* expOb, eng::Ref<ShipEquip> seqmet);
  void ClearShipAtcTarget(const std::vector<eng::Ref<eng::GameObject>>& teamlist, eng::Ref<ShipDateX> shipdx);
  void ClearShipAtcTarget(const std::vector<eng::Ref<ShipDateX>>& teamlist, eng::Ref<ShipDateX> shipdx);
  void MatherShipDieSmallShipdie();
  void MotherShipDieContrlSmallShip(eng::Ref<ShipDateX> shidx);
  void SetAiallFighter(eng::Ref<ShipDateX> shipdt);
  void SetAiallFighterDie(eng::Ref<ShipDateX> shipdt);

  // ---- attackers, fleet, formation ----
  // Handler of Event_gameWarType_CreateCaptain; only the captain template is used.
  void CreateAiNewCaptainAndShip(const int& shipnum, const int& shipid, const CaptainM& cptainer,
                                 const eng::Vector3& postrsns);
  int CreateShipTypeID();
  int CreateShipNum();
  // One captain "xxxcapter" and its ship of design index `shipid` at `postrsns`; null (and one log
  // line) when the design cannot be made.
  eng::Ref<ShipDateX> CreateCapAndShip(int shipid, const CaptainM& cptainer, eng::Vector3 postrsns);
  void SetCreateShipState(eng::Ref<ShipDateX> shipdax);
  void SetShipName(eng::Ref<ShipDateX> sqdx);
  bool IsplayerTeamShip(const eng::GameObject* ship) const;
  bool IsPlayerTeamShip(const eng::GameObject* ob) const { return IsplayerTeamShip(ob); }
  void CreateTeamShipFollowOB(eng::Ref<ShipDateX> shpdax);
  void ShipFollowPlayer();
  void SetPlayerTeamPos();
  // Fades the screen, waits 2 s, then SetPlayerTeamPos; the caller starts it on its own component.
  // A fight that reaches the flagship while the return holds the countdown parked (inside the fade,
  // or at the arrival point before the fleet docks) overtakes it: the fleet stays in the fight and
  // the countdown goes back to what it was before the return.
  eng::Routine ShipBackStation();

  // Moves a ship at once. A move its body still had pending (from before it was hidden, say)
  // would otherwise take it back at the next physics step.
  static void PlaceShip(eng::GameObject* ship, const eng::Vector3& at);

  // Whether no ship of `foes` and no shown fleet ship can still fire (ShipFightContrl::CanStillFire);
  // false when no ship of `foes` is left.
  bool FightSpent(const std::vector<eng::Ref<ShipDateX>>& foes) const;

 private:
  // The arrival point of laststationID, else system 0's, else the first; null without points.
  SolarSolt* ReturnPoint() const;
  void RemoveFromPursuit(ShipDateX* ship);
  // Whether the return numbered `serial` (the latest) is overtaken by a fight now; if so the
  // countdown is given back `countdown`, its value before the return.
  bool ReturnOvertaken(int serial, float countdown) const;
  // The return has nothing more to watch: docked, at war, the countdown running again or a newer
  // return ordered.
  bool ReturnSettled(int serial) const;
  // The attackers leave the fight and the scene; the fight ends as one without attackers does.
  void WithdrawAttackers();

  SpentWatch spent_;       // the pursuit's
  int returnSerial_ = 0;   // the returns ordered so far; only the latest watches the fleet
};
