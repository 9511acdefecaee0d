/*
 * Counts down two timers in each physics step and turns them into events sent through EventCenter.
 * FixedUpdate first handles the pursuit countdown, which can start an attack or book a drone
 * launch, and then the shorter tick, whose broadcasts leave Tick in a fixed order. The other
 * broadcast methods do no timing of their own: they send one event when called, some followed by
 * an on-screen tip through WarTip. Managers are reached through Singleton, and a missing captain
 * or interface makes a step do less instead of failing.
 */
#include "core/TimeManager.h"

#include <algorithm>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"

ENG_REGISTER(TimeManager, eng::MonoBehaviour) {
  t.field("timeYear", &TimeManager::timeYear)
      .field("timemoth", &TimeManager::timemoth)
      .field("timeday", &TimeManager::timeday)
      .field("timer", &TimeManager::timer)
      .field("playerMusicTimer", &TimeManager::playerMusicTimer)
      .field("gameTypeWarTimer", &TimeManager::gameTypeWarTimer);
  t.method("ShipInerSolarBroad", &TimeManager::ShipInerSolarBroad)
      .method("WarFightBroad", &TimeManager::WarFightBroad)
      .method("PlayerLvUpBroad", &TimeManager::PlayerLvUpBroad)
      .method("FihgerCreateBroad", &TimeManager::FihgerCreateBroad)
      .method("AIshipMoveBroad", &TimeManager::AIshipMoveBroad)
      .method("SetShipleaveStationBroad", &TimeManager::SetShipleaveStationBroad)
      .method("BossStartFireBroad", &TimeManager::BossStartFireBroad)
      .method("AIshipsmallwarBroad", &TimeManager::AIshipsmallwarBroad)
      .method("StationWujiaPriceBroad", &TimeManager::StationWujiaPriceBroad)
      .method("StationAddItemNumBroad", &TimeManager::StationAddItemNumBroad)
      .method("StationAddweaponNumBroad", &TimeManager::StationAddweaponNumBroad)
      .method("StationAddfighterNumBroad", &TimeManager::StationAddfighterNumBroad)
      .method("StationAddMissionBroad", &TimeManager::StationAddMissionBroad)
      .method("PlayerTeamFollowBroad", &TimeManager::PlayerTeamFollowBroad)
      .method("SundistanceBroad", &TimeManager::SundistanceBroad)
      .method("CreateRubishBroad", &TimeManager::CreateRubishBroad)
      .method("PlayerDistanceBroad", &TimeManager::PlayerDistanceBroad);
}

namespace {

// Float steps of 0.02 s do not add up exactly; without this slack a tick could land a step late.
constexpr float kTickSlack = 1e-4f;

// Takes the first entry of the captain list as the player's own. The result is null without a
// player manager, with an empty list or when that entry refers to nothing, so callers test it
// before use.
CaptainDateX* PlayerCaptain() {
  PlayerManager* player = Singleton::playerManager.get();
  if (player == nullptr || player->_PlayerCaptainList.empty()) return nullptr;
  return player->_PlayerCaptainList.front().get();
}

}  // namespace

void TimeManager::FixedUpdate() {
  const float step = eng::Time::deltaTime;
  gameTypeWarTimer -= step;
  if (gameTypeWarTimer > 0) {
    // Time left on the countdown means a new wait lies ahead, and that wait may book its own
    // launch. The attack is tried before the flag is looked at: when it starts it books a launch
    // itself, and the rest of the condition is skipped.
    encounterLaunchBooked_ = false;
  } else if (!GameTypeInvadeAiCampTattckBroad() && !encounterLaunchBooked_ && FlagshipAtWar()) {
    // An encounter holds the flagship at war: its carriers launch once for the wait.
    encounterLaunchBooked_ = true;
    Invoke("FihgerCreateBroad", kDroneLaunchDelay);
  }

  const PlayerManager* player = Singleton::playerManager.get();
  // With gameSpeed 1 and steps of 0.02 s the first tick takes 50 steps and later ones 100; with
  // gameSpeed 2 it is 25 and 50. The pursuit countdown above takes the plain step, so gameSpeed
  // does not bring an attack nearer.
  timer -= step * (player ? player->gameSpeed : 1.0f);
  if (timer > kTickSlack) return;
  Tick();
}

void TimeManager::Tick() {
  ShipInerSolarBroad();
  WarFightBroad();
  // The timer is set, not added to, so overshoot is dropped: from -0.01 it becomes 2, not 1.99.
  // However large gameSpeed is, one step sends at most one tick.
  timer = kTickInterval;
  PlayerLvUpBroad();
  EventCenter::BroadWarcast(OneEventType::Event_Fighter_ChangerAtcShip, std::string());
}

// Every reason to refuse is checked before the attack count, the countdown or a ship is touched,
// since FixedUpdate calls again on the next step after a false.
bool TimeManager::GameTypeInvadeAiCampTattckBroad() {
  CaptainDateX* captain = PlayerCaptain();
  ShipDateX* flagship = captain ? captain->captainDateX_shipDatx.get() : nullptr;
  if (flagship == nullptr || FlagshipBusy(*flagship)) return false;

  const std::vector<CaptainM>& captains = GameDateManager::Instance().CaptainDataArray;
  // Index 10 needs at least 11 entries. The error is logged once per component, because the failed
  // attempt repeats at every step while the flagship is free.
  if (captains.size() <= kPursuitCaptain) {
    if (!templateReported_) {
      eng::Log::Error(eng::Format("TimeManager: the design data has no pursuit captain (CaptainDataArray[%d]); "
                                  "no pursuit attack starts",
                                  kPursuitCaptain));
    }
    templateReported_ = true;
    return false;
  }

  // Needs no null test: PlayerCaptain returned a captain, which it can do only when the player
  // manager exists.
  PlayerManager& player = *Singleton::playerManager;
  ++player.gameTypewarNum;
  // Parked and the launch booked before anything is sent: a listener that fails must not make the
  // next step start the same attack again.
  gameTypeWarTimer = kWarRunning;
  Invoke("FihgerCreateBroad", kDroneLaunchDelay);

  EventCenter::BroadCast<int, int, CaptainM, eng::Vector3>(MoreEventType::Event_gameWarType_CreateCaptain,
                                                            captain->captainDateX_shipLevel, 2,
                                                            captains[kPursuitCaptain], eng::Vector3());
  EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, "进入副本 ai宣战");
  WarTip(TipIcon::Airuqin, "第 " + std::to_string(player.gameTypewarNum) + " 次追击", eng::Color::yellow());

  // Each attack starts with the fleet restored: a ship at 40 of 100 HP goes back to 100, energy
  // and shield likewise, and its isShipdie flag is cleared. Empty references and objects without a
  // ShipDateX are skipped.
  for (const eng::Ref<eng::GameObject>& ship : player._PlayerShipList) {
    ShipDateX* record = ship ? ship->GetComponent<ShipDateX>() : nullptr;
    if (record == nullptr) continue;
    record->ShipDateX_NowHP = record->ShipDateX_MaxHP;
    record->ShipDateX_NowEnergy = record->ShipDateX_MaxEnergy;
    record->ShipDateX_shieldNowNum = record->ShipDateX_shieldMaxNum;
    record->isShipdie = false;
  }
  ShowFleetStates();
  return true;
}

void TimeManager::ShipInerSolarBroad() {
  PlayerManager* player = Singleton::playerManager.get();
  if (player == nullptr || player->_PlayerCaptainList.empty()) return;
  EventCenter::BroadWarcast(OneEventType::Event_ship_SolarIner, player->_PlayerCaptainList.front());
}

void TimeManager::WarFightBroad() {
  ShipManager* ships = Singleton::shipManager.get();
  if (ships == nullptr) return;
  const auto& attackers = ships->attackTOplayerlist;
  // Entries whose reference is empty do not count: a list of two such entries sends nothing, while
  // one live entry is enough for a single broadcast, however many attackers there are.
  if (std::any_of(attackers.begin(), attackers.end(), [](const eng::Ref<ShipDateX>& ship) { return bool(ship); })) EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, "进入副本 ai宣战");
}

void TimeManager::PlayerLvUpBroad() { EventCenter::BroadWarcast(OneEventType::Event_palyerLV_up, "玩家晋级等级"); }

void TimeManager::FihgerCreateBroad() {
  EventCenter::BroadWarcast(OneEventType::Event_Fighter_StartCreate, std::string());
}

void TimeManager::AIshipMoveBroad() { EventCenter::BroadWarcast(OneEventType::Event_ShipAI_Move, kText); }

void TimeManager::SetShipleaveStationBroad() {
  EventCenter::BroadWarcast(OneEventType::Event_ShipAI_leaveStates, kText);
}

void TimeManager::BossStartFireBroad() { EventCenter::BroadWarcast(OneEventType::Event_Boss_StartFire, "BOss"); }

void TimeManager::AIshipsmallwarBroad() { EventCenter::BroadWarcast(OneEventType::Event_ShipAI_smallFight, kText); }

void TimeManager::StationWujiaPriceBroad() {
  EventCenter::BroadWarcast(OneEventType::Event_Station_wujiaPrice, kText);
  WarTip(TipIcon::ItemReshesh, "各空间站物价\n已变动", eng::Color::green());
}

void TimeManager::StationAddItemNumBroad() {
  EventCenter::BroadWarcast(OneEventType::Event_Station_itemAddNum, kText);
}

void TimeManager::StationAddweaponNumBroad() {
  EventCenter::BroadWarcast(OneEventType::Event_Station_weaponAddNum, kText);
  WarTip(TipIcon::WeaponReshesh, "各空间站备用武器,无人机\n已补给", eng::Color::green());
}

// Shows no tip of its own; the text shown with the weapon restock already mentions drones.
void TimeManager::StationAddfighterNumBroad() {
  EventCenter::BroadWarcast(OneEventType::Event_Station_fighterAddNum, kText);
}

void TimeManager::StationAddMissionBroad(float missionTimer) {
  EventCenter::BroadWarcast(OneEventType::Event_Station_addMission, missionTimer);
  WarTip(TipIcon::MisReshesh, "任务更新，\n您的未完成任务取消", eng::Color::green());
}

void TimeManager::PlayerTeamFollowBroad() {
  EventCenter::BroadWarcast(OneEventType::Event_Ship_playerTeamfollow, kText);
}

void TimeManager::SundistanceBroad() { EventCenter::BroadWarcast(OneEventType::Event_Planet_sunDistance, kText); }

void TimeManager::CreateRubishBroad() { EventCenter::BroadWarcast(OneEventType::Event_Rubish_create, kText); }

void TimeManager::PlayerDistanceBroad() { EventCenter::BroadWarcast(OneEventType::Event_Player_distance, kText); }

// Narrower than FlagshipBusy: a docked or leaving flagship also delays the attack, but only war
// makes FixedUpdate book a launch. A missing captain, ship or ShipMove counts as not at war.
bool TimeManager::FlagshipAtWar() {
  CaptainDateX* captain = PlayerCaptain();
  ShipDateX* flagship = captain ? captain->captainDateX_shipDatx.get() : nullptr;
  const ShipMove* move = flagship ? flagship->GetComponent<ShipMove>() : nullptr;
  return move && move->isWar;
}

bool TimeManager::FlagshipBusy(const ShipDateX& flagship) {
  const ShipMove* move = flagship.GetComponent<ShipMove>();
  return move != nullptr && (move->isWar || move->isInStation || move->isLeaveStation);
}

// Without the in-game interface (a test scene) a tip goes out without an icon.
std::shared_ptr<eng::Sprite> TimeManager::Icon(TipIcon icon) {
  UIManager* ui = Singleton::uIManager.get();
  const GameUI* game = ui ? ui->gameUI.get() : nullptr;
  if (!game) return nullptr;
  switch (icon) {
    case TipIcon::Airuqin: return game->gameUIinfoAiruqinImg;
    case TipIcon::ItemReshesh: return game->gameUIinfoItemResheshVImgA;
    case TipIcon::WeaponReshesh: return game->gameUIinfoWeaponResheshLVImgB;
    case TipIcon::MisReshesh: return game->gameUIinfoMisResheshImg;
  }
  return nullptr;
}

void TimeManager::WarTip(TipIcon icon, const std::string& text, const eng::Color& color) {
  // The types are written out to match WarTipsCallBack. A null icon is sent on like any other, so
  // listeners have to expect one.
  EventCenter::BroadCast<std::shared_ptr<eng::Sprite>, std::string, eng::Color>(MoreEventType::Event_UI_PlayerWarTips,
                                                                                 Icon(icon), text, color);
}

void TimeManager::ShowFleetStates() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  // The chain gives null as soon as the interface manager, the interface root or the panel is
  // missing, and the refresh is then skipped.
  if (FighterCotrlUI* panel = game ? game->fighterCotrlUI.get() : nullptr) panel->SetShipstatesUI();
}
