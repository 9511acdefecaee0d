/*
 * Runs the life of a mission from board to payment. Update counts down the campaign wait and
 * checks whether an accepted transport has arrived. Both Over methods end in Pay, which tests the
 * target, pays, and takes the mission off the player and its board. RefeshMission goes the other
 * way: it clears the board and the accepted mission, then has StationMission make new ones.
 */
#include "station/MissionManager.h"

#include <algorithm>
#include <cstdio>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/MissionDateX.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "interface/GameUI.h"
#include "ships/WarInfoFeed.h"
#include "station/StationMission.h"

ENG_REGISTER(MissionManager, eng::MonoBehaviour) {
  t.field("AllMissionList", &MissionManager::AllMissionList)
      .field("haidaoShipList", &MissionManager::haidaoShipList)
      .field("chongfanNanMenindex", &MissionManager::chongfanNanMenindex)
      .field("chongfanNanMenCampID", &MissionManager::chongfanNanMenCampID)
      .field("chongfanNanMenDayTimer", &MissionManager::chongfanNanMenDayTimer);
}

namespace {

// Clearing the reference after the destroy lets a later call find nothing to do.
void DestroyGuideLine() {
  PreFabManeger* prefab = Singleton::preFabManeger.get();
  if (!prefab || !prefab->bezierLine) return;
  eng::Destroy(prefab->bezierLine.get());
  prefab->bezierLine = nullptr;
}

}  // namespace

void MissionManager::Update() {
  // Stops at 0 instead of going negative. It stands before the early returns so the wait runs down
  // even when the player has no mission.
  chongfanNanMenDayTimer = std::max(0.0f, chongfanNanMenDayTimer - eng::Time::deltaTime);
  // A transport is delivered when the flagship comes near its target.
  PlayerManager* pm = Singleton::playerManager.get();
  MissionDateX* mission = pm ? pm->playerGetMission.get() : nullptr;
  // Other mission types are not paid by distance.
  if (!mission || mission->missionType != "运输") return;
  eng::GameObject* target = mission->missionTargetOb.get();
  eng::GameObject* flagship = PlayerManager::Flagship();
  if (!target || !flagship) return;
  // The limit is inclusive: at exactly 150 units it delivers. A target without a ShipDateX gives
  // null, which Pay refuses.
  if ((target->transform()->position() - flagship->transform()->position()).magnitude() <= kTransportArrival)
    OverMission(target->GetComponent<ShipDateX>());
}

void MissionManager::RefeshMission(eng::Ref<CaptainDateX> camptan, int missionNum, float timer) {
  CaptainDateX* station = camptan.get();
  StationMission* board = station ? station->GetComponent<StationMission>() : nullptr;
  if (board) {
    // The mission objects go first, since the list is what leads to them; entries already gone are
    // skipped.
    for (const auto& mission : board->StationMissiondatList)
      if (MissionDateX* m = mission.get()) eng::Destroy(m->gameObject());
    board->StationMissiondatList.clear();
  }
  if (PlayerManager* pm = Singleton::playerManager.get()) pm->playerGetMission = nullptr;
  InitCreateMission(camptan, missionNum, timer);
  // Sent last, so that listeners find the new board in place.
  EventCenter::BroadWarcast(OneEventType::Event_UI_addMission, timer);
}

// The count and the timer are not used: MakeMissions alone decides what the board gets.
void MissionManager::InitCreateMission(eng::Ref<CaptainDateX> camptan, int, float) {
  CaptainDateX* station = camptan.get();
  if (StationMission* board = station ? station->GetComponent<StationMission>() : nullptr) board->MakeMissions();
}

eng::Ref<ShipDateX> MissionManager::SetyunshuMission(eng::Ref<CaptainDateX> camptan,
                                                     const std::vector<eng::Ref<ShipDateX>>& shiplist) {
  CaptainDateX* captain = camptan.get();
  ShipDateX* own = captain ? captain->captainDateX_shipDatx.get() : nullptr;
  std::vector<eng::Ref<ShipDateX>> others;
  for (const auto& ship : shiplist)
    if (ship && ship.get() != own) others.push_back(ship);
  // With no ship but the captain's own there is no target; without this return the line below
  // would index an empty list.
  if (others.empty()) return {};
  return others[eng::Random::Range(0, (int)others.size())];
}

bool MissionManager::Pay(ShipDateX* target, const char* what) {
  PlayerManager* pm = Singleton::playerManager.get();
  MissionDateX* mission = pm ? pm->playerGetMission.get() : nullptr;
  // Calls for a ship that is not the accepted target end here with no effect, so callers need not
  // check first. Past this line `pm` is known to be set, as the mission came from it.
  if (!mission || !target || mission->missionTargetOb.get() != target->gameObject()) return false;
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  EventCenter::BroadCast<std::shared_ptr<eng::Sprite>, std::string, eng::Color>(
      MoreEventType::Event_UI_PlayerWarTips, game ? game->gameUIinfoMisDoneResheshJinguImg : nullptr,
      "完成赏金任务得到汇款", eng::Color::green());
  // Copied now because the mission object is destroyed before the message is built.
  const float prize = mission->misssionPrizeMoney;
  if (CaptainDateX* player = PlayerManager::PlayerCaptain()) player->captainDateX_money += prize;
  // Cleared so that Update, with the flagship still in range, does not find the same transport
  // next frame.
  pm->playerGetMission = nullptr;
  // Done missions leave their board, so none is paid twice.
  eng::Transform* holder = mission->transform()->parent();
  // The board is looked up on the mission's parent; a mission without a parent, or whose parent
  // has no board, is simply paid and destroyed.
  if (StationMission* board = holder ? holder->GetComponent<StationMission>() : nullptr)
    std::erase_if(board->StationMissiondatList, [&](const eng::Ref<MissionDateX>& m) { return m.get() == mission; });
  eng::Destroy(mission->gameObject());
  char amount[32];
  // Only the text is rounded: a prize of 499.6 shows as 500, but the player was credited 499.6.
  std::snprintf(amount, sizeof amount, "%.0f", prize);
  WarInfoFeed::FloatingMessage(std::string(what) + "，获得报酬 <color=#29FF00>" + amount + "</color>");
  return true;
}

// The line goes only after a payment, so a call for some other ship leaves the player's guide in
// place.
void MissionManager::OverMission(eng::Ref<ShipDateX> targetOb) {
  if (Pay(targetOb.get(), "运输任务完成")) DestroyGuideLine();
}

// Same target test and payment as a transport, but the guide line is left alone.
void MissionManager::OverShangjinMission(eng::Ref<ShipDateX> targetOb) { Pay(targetOb.get(), "赏金任务完成"); }
