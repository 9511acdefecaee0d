// Drives the clock's timed world broadcasts, which nothing in the game's own code calls: price
// changes, the three restocks, the station mission boards, debris wrecks, the proximity checks, the
// boss's fire check and the sun distance. Each game scene carries one (content:
// "schedule/WorldEventSchedule"), with every interval authored there.
//
// Each broadcast runs every `interval` seconds of game time from the moment the schedule starts,
// so a paused game holds them all. An interval of 0 or less leaves that broadcast off. The
// component's own enabled flag switches one schedule off; `allSchedulesOn` switches every
// schedule off at once (tests and scripted runs that want a quiet world).
#pragma once
#include "engine/time/MonoBehaviour.h"

class WorldEventSchedule : public eng::MonoBehaviour {
  ENG_COMPONENT(WorldEventSchedule)
 public:
  static inline bool allSchedulesOn = true;

  // Seconds between broadcasts.
  float priceChangeInterval = 0;      // StationWujiaPriceBroad
  float itemRestockInterval = 0;      // StationAddItemNumBroad
  float weaponRestockInterval = 0;    // StationAddweaponNumBroad
  float fighterRestockInterval = 0;   // StationAddfighterNumBroad
  float missionRefreshInterval = 0;   // StationAddMissionBroad, given this interval as its timer
  float rubishInterval = 0;           // CreateRubishBroad
  float distanceCheckInterval = 0;    // PlayerDistanceBroad
  float bossFireCheckInterval = 0;    // BossStartFireBroad
  float sunDistanceInterval = 0;      // SundistanceBroad

  void Update() override;

 private:
  static constexpr int kBroadcastCount = 9;
  // Seconds since each broadcast last went out; double, so that twenty minutes of frame times add up.
  double elapsed_[kBroadcastCount] = {};
};
