// The mission service: empties and re-makes a station's board, pays the accepted mission when its
// target dies (a bounty) or is reached (a transport), and keeps the return campaign's counters.
//
// A refresh makes the board again from the missions the station was authored with, leaving out
// any whose target is gone, so the scheduled refreshes never leave the boards empty for good.
#pragma once
#include <vector>

#include "engine/time/MonoBehaviour.h"

class CaptainDateX;
class MissionDateX;
class ShipDateX;

class MissionManager : public eng::MonoBehaviour {
  ENG_COMPONENT(MissionManager)
 public:
  static constexpr float kTransportArrival = 150;  // units from a transport's target that deliver it
  static constexpr float kCampaignWait = 300;      // game seconds between return campaigns

  std::vector<eng::Ref<MissionDateX>> AllMissionList;  // unused
  std::vector<eng::Ref<CaptainDateX>> haidaoShipList;  // unused
  int chongfanNanMenindex = 1;                         // the number of the next return campaign
  int chongfanNanMenCampID = 0;                        // the camp that launched the last one
  float chongfanNanMenDayTimer = kCampaignWait;        // game seconds before a campaign may start

  void Update() override;

  // Empties the board of the station whose record is `camptan` and makes it again; cancels the
  // player's mission and tells the office (Event_UI_addMission with `timer`).
  void RefeshMission(eng::Ref<CaptainDateX> camptan, int missionNum, float timer);
  // Makes the station's board from its authored missions.
  void InitCreateMission(eng::Ref<CaptainDateX> camptan, int missionNum, float timer);
  // A transport target: one of `shiplist` at random, other than the captain's own ship.
  eng::Ref<ShipDateX> SetyunshuMission(eng::Ref<CaptainDateX> camptan, const std::vector<eng::Ref<ShipDateX>>& shiplist);
  // Pay the accepted mission when `targetOb` is its target; the first also removes the guide line.
  void OverMission(eng::Ref<ShipDateX> targetOb);
  void OverShangjinMission(eng::Ref<ShipDateX> targetOb);

 private:
  bool Pay(ShipDateX* target, const char* what);
};
