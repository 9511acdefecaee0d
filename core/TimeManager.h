// The game clock (registry manager 7). Every physics step it runs down the pursuit countdown
// `gameTypeWarTimer`, which starts a pursuit attack on the fleet when it reaches zero, and a
// two-second tick scaled by PlayerManager.gameSpeed (the first after 1 s) that sends the arrival
// check, the fight order while attackers remain, the promotion check and the drones' retargeting.
// It also offers one broadcast per timed world event (prices, restocks, missions, debris,
// proximity, boss fire, sun distance); nothing in the game's own code calls those, the scene's
// WorldEventSchedule does. It holds the in-game date, which nothing advances.
//
// While the countdown is out and the flagship is at war, docked or leaving, the attack is tried
// again every step and starts at the first step the flagship is free. Each attack that starts
// schedules exactly one drone launch, 8.5 s later; so does a wait that an encounter fight holds
// (the flagship at war), once, from the first step the countdown is out.
//
// Payloads: text events carry std::string; Event_ship_SolarIner carries the player's captain as
// eng::Ref<CaptainDateX>; Event_Station_addMission a float. The typed events go out as
// CreateCaptainCallBack and WarTipsCallBack below.
#pragma once
#include <memory>
#include <string>

#include "core/CaptainM.h"
#include "core/EventCallBack.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/time/MonoBehaviour.h"

class ShipDateX;

// Event_gameWarType_CreateCaptain: (player's rank, 2, the attackers' captain template, zero).
using CreateCaptainCallBack = EventCallBack<int, int, CaptainM, eng::Vector3>;
// Event_UI_PlayerWarTips: (icon, text, text colour).
using WarTipsCallBack = EventCallBack<std::shared_ptr<eng::Sprite>, std::string, eng::Color>;

class TimeManager : public eng::MonoBehaviour {
  ENG_COMPONENT(TimeManager)
 public:
  static constexpr float kTickInterval = 2;         // seconds of scaled time between ticks
  static constexpr float kDroneLaunchDelay = 8.5f;  // seconds from an attack to the drone launch
  static constexpr float kWarRunning = 999999;      // the countdown while a pursuit runs
  static constexpr float kParked = 9999999;         // the countdown near an arrival point or docked
  static constexpr int kPursuitCaptain = 10;        // entry of GameDateManager.CaptainDataArray
  static inline const std::string kText = "AI是否进入传送离开";  // the payload nobody reads

  int timeYear = 2620;
  int timemoth = 1;
  int timeday = 1;
  float timer = 1;             // seconds to the next tick
  float playerMusicTimer = 0;
  // Parked until the pursuit war mode sets it, so a scene without that mode is never attacked.
  float gameTypeWarTimer = kParked;

  void FixedUpdate() override;

  // The pursuit attack; true when it started (false while the flagship is busy or missing).
  bool GameTypeInvadeAiCampTattckBroad();
  void ShipInerSolarBroad();
  void WarFightBroad();
  void PlayerLvUpBroad();
  void FihgerCreateBroad();
  void AIshipMoveBroad();
  void SetShipleaveStationBroad();
  void BossStartFireBroad();
  void AIshipsmallwarBroad();
  void StationWujiaPriceBroad();
  void StationAddItemNumBroad();
  void StationAddweaponNumBroad();
  void StationAddfighterNumBroad();
  void StationAddMissionBroad(float timer);
  void PlayerTeamFollowBroad();
  void SundistanceBroad();
  void CreateRubishBroad();
  void PlayerDistanceBroad();

 private:
  // At war, docked or leaving a station, by the flagship's ShipMove; a ship without one is free.
  static bool FlagshipBusy(const ShipDateX& flagship);
  static bool FlagshipAtWar();
  enum class TipIcon { Airuqin, ItemReshesh, WeaponReshesh, MisReshesh };
  static std::shared_ptr<eng::Sprite> Icon(TipIcon icon);
  static void WarTip(TipIcon icon, const std::string& text, const eng::Color& color);
  static void ShowFleetStates();
  void Tick();

  bool templateReported_ = false;
  bool encounterLaunchBooked_ = false;  // this wait's drone launch is booked
};
