// The pursuit war mode, a component of the war-game scene: when it starts it sends the flagship's
// autopilot toward gametypeEndT and starts the first pursuit countdown (99 s); at the end of every
// fight ("AiDie" or "playerDie" on Event_gameWarType_endWar) it regroups the fleet, takes every
// fleet ship out of battle and restarts the countdown at 7 s; and when the fleet leaves a station
// through the star map it sends every fleet ship out toward the destination.
//
// startOffset is ours, authored in the scene: start-up places the flagship on the last station's
// arrival point, where the arrival check would park the countdown at once; the offset moves it off
// the point when the mode starts, so that the first pursuit does come after the 99 s.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class GameDateManager;
class SolarM;

class GameTypeWarManager : public eng::MonoBehaviour {
  ENG_COMPONENT(GameTypeWarManager)
 public:
  static constexpr float kFirstCountdown = 99;  // seconds
  static constexpr float kNextCountdown = 7;

  eng::Ref<eng::Transform> gametypeEndT;  // where the flagship heads when the scene starts
  eng::Vector3 startOffset;               // scene units the flagship starts off its arrival point

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void GametypeEndwar(const std::any& obs);
  void GameTypeWarLeaveStation(const std::any& obs);

  // What a pursuit needs of the content, one message per fault: every system's attacker designs
  // and boss are designs of the ship table whose templates carry a ShipDateX, and the captain
  // table holds the player's (entry 0) and the pursuit captain (the clock's entry).
  static std::vector<std::string> CheckContent(const std::vector<SolarM>& systems, const GameDateManager& data);
};
