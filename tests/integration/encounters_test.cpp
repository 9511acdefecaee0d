// The campaign's fixed enemies played headless: a hostile station's raiders and a boss fight the
// fleet, and their carriers launch full bays on the clock's launch once the pursuit countdown runs
// out during the fight; the station's own lightning batteries fire at the flagship near it, and a
// flagship lost to the raiders is not taken on again on its way home. The boss fights from its
// post and stays there when its fight ends, takes on another fleet ship when the one it fought is
// lost, and a boss or station fight that neither side can go on with ends. An encounter's fight has
// the battle panel a pursuit's has, and a pursuit under way when an encounter ends goes on.
#include <gtest/gtest.h>

#include "support/CampaignFleet.h"
#include "support/Solar01Docked.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "interface/AllobinfoUI.h"
#include "interface/FighterCotrlUI.h"
#include "interface/MiniCamera.h"
#include "interface/PlayerEnemyshipSlotUI.h"
#include "interface/PlayerUI.h"
#include "interface/PlayerWarHpenergy.h"
#include "interface/PlayershipSlotUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/BossColtr.h"
#include "ships/FighterAi.h"
#include "ships/FighterContrl.h"
#include "ships/FireBase.h"
#include "ships/FireLightningGun.h"
#include "ships/FireMissle.h"
#include "ships/FirePlasmaGun.h"
#include "ships/FireVulcan.h"
#include "ships/GameTypeWarManager.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/StationEnemyBasic.h"
#include "world/SolarManager.h"

namespace {

using test_scene::Play;

class Solar01Encounters : public Solar01Docked {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    flagship->GetComponent<ShipMove>()->isInStation = false;
    flagship->ShipDateX_MaxHP = flagship->ShipDateX_NowHP = 1e12f;  // it must outlive the test's fight
  }
  template <class T>
  static T* Find(const std::string& name) {
    for (eng::GameObject* g : eng::World::objects())
      if (g->name == name && !g->isDestroyed())
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
  }
  // Live drones launched by `carrier`.
  static int DronesOf(const FighterContrl* carrier) {
    int n = 0;
    for (eng::GameObject* g : eng::World::objects())
      if (auto* d = g->GetComponent<FighterAi>(); d && !g->isDestroyed() && d->smshipfighterCtrl.get() == carrier) ++n;
    return n;
  }
  void FlagshipNear(const eng::GameObject* ob, float distance) {
    ShipManager::PlaceShip(flagship->gameObject(), ob->transform()->position() + eng::Vector3(0, 0, -distance));
  }
  // Plays frame by frame until `done` holds, at most `seconds`; whether it held.
  static bool PlayUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += 1.0f / 60) eng::Application::RunFrame(1.0f / 60);
    return done();
  }
  // The ship with nothing left to fire: no energy and no missile.
  static void Spend(ShipDateX* ship) {
    ship->ShipDateX_NowEnergy = 0;
    for (auto* w : ship->GetComponentsInChildren<NormalTurretCtrl>(true)) w->missileNum = 0;
  }
  // The latest shot of any of the ship's weapons, in game time.
  static float LastShot(const ShipDateX* ship) {
    float last = 0;
    for (const FireBase* kind : ship->GetComponentsInChildren<FireBase>(true)) last = std::max(last, LastFireOf(kind));
    return last;
  }
  static float LastFireOf(const FireBase* kind);
  ShipMove* Move() const { return flagship->GetComponent<ShipMove>(); }
  FighterCotrlUI* Panel() const { return game->fighterCotrlUI.get(); }
  static bool Up(const eng::Ref<eng::AnimatedPanel>& p) { return p && p->isShownOrAppearing(); }
  static std::vector<ShipDateX*> LiveShips(const std::vector<eng::Ref<ShipDateX>>& list) {
    std::vector<ShipDateX*> out;
    for (const auto& r : list)
      if (r && !r->gameObject()->isDestroyed()) out.push_back(r.get());
    return out;
  }
  static bool Holds(const std::vector<ShipDateX*>& ships, const ShipDateX* ship) {
    return std::find(ships.begin(), ships.end(), ship) != ships.end();
  }
  // The battle screens of a fight against `foes` with the whole fleet: order buttons up, the HUD's
  // fleet panel down, an own slot and a status widget per fleet ship, an enemy thumbnail per foe
  // shown in its slot, a foe chosen and marked.
  void ExpectBattleScreensFor(const std::vector<ShipDateX*>& foes) {
    FighterCotrlUI* panel = Panel();
    const auto& fleet = Singleton::playerManager->_PlayerShipList;
    EXPECT_TRUE(Up(panel->warBtnListInterface)) << "no order buttons";
    EXPECT_FALSE(Up(hud->playerUIshipandcangkuinterface)) << "the HUD's fleet panel stayed";
    EXPECT_EQ(panel->camreaMinList.size(), fleet.size());
    for (size_t i = 0; i < fleet.size(); ++i) {
      SCOPED_TRACE("fleet ship " + std::to_string(i));
      PlayershipSlotUI* slot = panel->fighterCotrlUIshipSlotList.at(i).get();
      EXPECT_TRUE(slot->gameObject()->activeSelf());
      EXPECT_EQ(slot->shipToggleShipDateX.get(), fleet[i]->GetComponent<ShipDateX>());
      EXPECT_NE(slot->shipToggleSlotDieRawImage->texture, nullptr) << "no live thumbnail";
      PlayerWarHpenergy* widget = panel->shipstateUIlist.at(i).get();
      EXPECT_TRUE(widget->GetComponent<eng::AnimatedPanel>()->isShownOrAppearing()) << "no status widget";
      EXPECT_EQ(widget->playershipdate.get(), fleet[i]->GetComponent<ShipDateX>());
    }
    ASSERT_EQ(panel->camreaenemyMinList.size(), foes.size());
    for (size_t i = 0; i < foes.size(); ++i) {
      SCOPED_TRACE("foe " + std::to_string(i));
      EXPECT_EQ(panel->camreaenemyMinList[i]->miniCameraTarget.get(), foes[i]->transform());
      const PlayerEnemyshipSlotUI* slot = nullptr;
      for (const auto& r : panel->fighterEnemyCotrlUIshipSlotList)
        if (r && r->shipEnemyToggleShipDateX.get() == foes[i]) slot = r.get();
      ASSERT_NE(slot, nullptr) << "no enemy slot";
      EXPECT_NE(slot->shipEnemyToggleSlotDieRawImage->texture, nullptr) << "no live thumbnail";
      const AllobinfoUI* marker = hud->FindMarker(foes[i]->transform());
      ASSERT_NE(marker, nullptr);
      EXPECT_TRUE(marker->gameObject()->activeSelf()) << "its marker is hidden";
    }
    EXPECT_TRUE(Holds(foes, panel->warChooseEnemyShipdate.get())) << "no foe chosen";
    const AllobinfoUI* chosen = hud->FindMarker(panel->warChooseEnemyShipdate->transform());
    EXPECT_TRUE(chosen && chosen->playerAttackimgob) << "the chosen foe's marker has no attack sign";
  }
  // A pursuit begun during a fight, as the clock begins one (the clock itself waits for the flagship
  // to be free); its attackers will not die of the fight. Its live attackers.
  std::vector<ShipDateX*> BeginPursuit() {
    Singleton::timeManager->gameTypeWarTimer = TimeManager::kWarRunning;
    EventCenter::BroadCast<int, int, CaptainM, eng::Vector3>(
        MoreEventType::Event_gameWarType_CreateCaptain, 0, 2,
        GameDateManager::Instance().CaptainDataArray.at(TimeManager::kPursuitCaptain), eng::Vector3());
    EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战"));
    return Pursuers();
  }
  static std::vector<ShipDateX*> Pursuers() {
    std::vector<ShipDateX*> attackers = LiveShips(Singleton::shipManager->attackTOplayerlist);
    for (ShipDateX* a : attackers) a->ShipDateX_MaxHP = a->ShipDateX_NowHP = 1e12f;
    return attackers;
  }
  void ExpectBattleScreensDown() {
    FighterCotrlUI* panel = Panel();
    EXPECT_FALSE(Up(panel->warBtnListInterface)) << "the order buttons stayed";
    EXPECT_FALSE(Up(panel->warShipInfoInterface));
    EXPECT_TRUE(Up(hud->playerUIshipandcangkuinterface)) << "the HUD's fleet panel did not come back";
    EXPECT_TRUE(panel->camreaenemyMinList.empty());
    for (const auto& w : panel->shipstateUIlist)
      EXPECT_FALSE(w->GetComponent<eng::AnimatedPanel>()->isShownOrAppearing()) << "a status widget stayed";
  }
};

float Solar01Encounters::LastFireOf(const FireBase* kind) {
  if (auto* k = dynamic_cast<const FireLightningGun*>(kind)) return k->lastFireTime;
  if (auto* k = dynamic_cast<const FireVulcan*>(kind)) return k->lastFireTime;
  if (auto* k = dynamic_cast<const FirePlasmaGun*>(kind)) return k->lastFireTime;
  if (auto* k = dynamic_cast<const FireMissle*>(kind)) return k->lastFireTime;
  return 0;
}

TEST_F(Solar01Encounters, AHostileStationsRaidersFightTheFleetAndLaunchTheirDrones) {
  auto* station = Find<StationEnemyBasic>("HostileStation (1)");
  ASSERT_NE(station, nullptr);
  FlagshipNear(station->gameObject(), 600);
  Singleton::timeManager->gameTypeWarTimer = 6;  // runs out during the fight
  Play(5);
  ASSERT_TRUE(station->isfightPlayer);
  const auto raiders = Singleton::shipManager->Basic_jieluezheShipDateXArray();
  ASSERT_EQ(raiders.size(), 5u);
  EXPECT_TRUE(flagship->GetComponent<ShipMove>()->isWar) << "the fleet takes the raiders on";
  Play(12);  // the countdown out at 6 s, the launch 8.5 s later, a bay of 5 drones 1 s long
  int drones = 0;
  for (const auto& r : Singleton::shipManager->Basic_jieluezheShipDateXArray())
    if (r) drones += DronesOf(r->GetComponent<FighterContrl>());
  EXPECT_GE(drones, 5) << "the raiders' carriers launched";
  EXPECT_EQ(Singleton::playerManager->gameTypewarNum, 0) << "no pursuit while the fight holds the flagship";
}

TEST_F(Solar01Encounters, AHostileStationsLightningBatteriesHitTheFlagshipHeldNearIt) {
  auto* station = Find<StationEnemyBasic>("HostileStation (1)");
  ASSERT_NE(station, nullptr);
  const ShipEquip* equip = station->stationEnemyshipdx->GetComponent<ShipEquip>();
  std::vector<FireLightningGun*> batteries;
  for (const auto& w : equip->ship_weaponList)
    if (auto* gun = w ? w->GetComponent<FireLightningGun>() : nullptr) batteries.push_back(gun);
  ASSERT_EQ(batteries.size(), 2u);
  Singleton::timeManager->gameTypeWarTimer = 1e6f;  // no drones: the raiders' guns alone are muted below
  const float from = eng::Time::time;
  float hull = flagship->ShipDateX_NowHP, shield = 0;
  bool raidersMuted = false;
  std::vector<float> firstShot(batteries.size(), -1);
  for (int frame = 0; frame < 15 * 60; ++frame) {
    FlagshipNear(station->gameObject(), 400);
    Play(1.0f / 60);
    for (size_t i = 0; i < batteries.size(); ++i)
      if (firstShot[i] < 0 && batteries[i]->lastFireTime > from) firstShot[i] = batteries[i]->lastFireTime - from;
    if (!raidersMuted && station->isfightPlayer) {
      // Whatever hurts the flagship from here on is the station's.
      for (const auto& r : Singleton::shipManager->Basic_jieluezheShipDateXArray())
        if (r)
          for (auto* w : r->GetComponentsInChildren<NormalTurretCtrl>(true)) w->shield_damge = w->shipArmo_damge = 0;
      raidersMuted = true;
      hull = flagship->ShipDateX_NowHP;
      shield = flagship->ShipDateX_shieldNowNum;
    }
  }
  ASSERT_TRUE(raidersMuted) << "the station never took the flagship on";
  for (size_t i = 0; i < batteries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(batteries[i]->fire_Target.get(), flagship->gameObject());
    EXPECT_GE(firstShot[i], 0) << "the battery never fired";
    EXPECT_LE(firstShot[i], 10) << "its first shot, seconds after the flagship came";
  }
  EXPECT_TRUE(flagship->ShipDateX_NowHP < hull || flagship->ShipDateX_shieldNowNum < shield)
      << "the beams never reached the flagship";
}

// The fleet is put back at its station two seconds after the flagship's loss. A station check in
// those two seconds took the wreck, shown again where it died, on again: the fleet came home at war
// with raiders 6000 units away, could not dock, and the pursuit countdown the loss had restarted ran
// out first, so pursuits followed one another at home with nothing bringing the fleet in.
TEST_F(Solar01Encounters, AFlagshipLostToARaiderStationIsNotTakenOnAgainAndDocksAtHome) {
  auto* station = Find<StationEnemyBasic>("HostileStation (1)");
  ASSERT_NE(station, nullptr);
  flagship->ShipDateX_MaxHP = flagship->ShipDateX_NowHP = 72000;
  FlagshipNear(station->gameObject(), 400);
  Play(5);
  ASSERT_TRUE(station->isfightPlayer);
  ASSERT_TRUE(flagship->GetComponent<ShipMove>()->isWar);
  station->timer = 1;  // its next check falls in the two seconds before the fleet is home
  Singleton::shipManager->Ship_Die(nullptr, flagship->gameObject());
  auto* move = flagship->GetComponent<ShipMove>();
  bool atWarAgain = false;
  for (int i = 0; i < 60 * 12 && !move->isInStation; ++i) {
    eng::Application::RunFrame(1.0f / 60);
    atWarAgain |= move->isWar;
  }
  EXPECT_FALSE(atWarAgain) << "the lost flagship was taken on again";
  EXPECT_TRUE(move->isInStation) << "the fleet did not dock at home";
  EXPECT_LT(eng::Vector3::Distance(flagship->transform()->position(),
                                   Singleton::solarManager->solarSatationDateX->transform()->position()),
            300);
}

// A fleet that met a raider station on its way to an arrival point flies on to the point once the
// fight is over; it used to keep the fight's stop distance and stop some 200 units short, where it
// could rest inside the point's reach (no pursuit) and just outside the station's orbit (no docking)
// for good.
TEST_F(Solar01Encounters, AfterARaiderStationsFightTheFlagshipFliesOnToItsArrivalPoint) {
  auto* station = Find<StationEnemyBasic>("HostileStation (1)");
  ASSERT_NE(station, nullptr);
  auto* ai = flagship->GetComponent<AIShipCtrl>();
  auto* move = flagship->GetComponent<ShipMove>();
  eng::Transform* point = Singleton::solarManager->endOblist.at(0)->transform();
  ai->SetMoveTarget(point, 5, 5);  // as the star map leaves it
  FlagshipNear(station->gameObject(), 600);
  Play(5);
  ASSERT_TRUE(station->isfightPlayer);
  ASSERT_TRUE(move->isWar);
  FlagshipNear(station->gameObject(), 1500);
  for (int i = 0; i < 60 * 8 && station->isfightPlayer; ++i) eng::Application::RunFrame(1.0f / 60);
  ASSERT_FALSE(station->isfightPlayer) << "the fight did not end";
  EXPECT_FALSE(move->isWar);
  EXPECT_EQ(ai->aiMovetarget.get(), point);
  EXPECT_EQ(ai->stopDistance, 5) << "the fight's stop distance stayed";
  // On to the point from beyond it (the side away from the station), with no pursuit on the way:
  // it docks on its way in, or comes to the point.
  Singleton::timeManager->gameTypeWarTimer = TimeManager::kParked;
  const eng::Vector3 away =
      (point->position() - Singleton::solarManager->solarSatationDateX->transform()->position()).normalized();
  ShipManager::PlaceShip(flagship->gameObject(), point->position() + away * 600);
  float nearest = 1e9f;
  for (int i = 0; i < 60 * 30 && nearest > 20 && !move->isInStation; ++i) {
    eng::Application::RunFrame(1.0f / 60);
    nearest = std::min(nearest, eng::Vector3::Distance(flagship->transform()->position(), point->position()));
  }
  EXPECT_TRUE(nearest <= 20 || move->isInStation) << "it stopped " << nearest << " short of its arrival point";
}

TEST_F(Solar01Encounters, ABossFightsWithinEightHundredAndLaunchesItsFullBays) {
  auto* boss = Find<BossColtr>("boss");
  ASSERT_NE(boss, nullptr);
  FlagshipNear(boss->gameObject(), 700);
  Singleton::timeManager->gameTypeWarTimer = 3;
  Play(3);
  ASSERT_TRUE(boss->isbossFire);
  EXPECT_TRUE(flagship->GetComponent<ShipMove>()->isWar);
  int capacity = 0;
  for (int c : boss->bossShipdate->ShipDateX_fighterMaxNumList) capacity += c;
  ASSERT_GT(capacity, 0);
  Play(10 + 0.2f * (float)capacity);
  auto* carrier = boss->GetComponent<FighterContrl>();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->_fighterAmount, capacity) << "every bay full when the launch order came";
  EXPECT_GT(DronesOf(carrier), capacity / 2) << "the bays launched (a few drones may have been shot down)";
}

// The boss draws its foe among the fleet ships near it, and lets the fleet go when its fight ends.
// It used to draw among the whole fleet, escorts left at the station while the flagship jumped
// across included, and to keep its foe after the fight: it crossed the system after that ship and
// started its fight again wherever it caught up with the fleet, beside the home station too.
TEST_F(Solar01Encounters, ABossFightsFromItsPostAndStaysThereWhenItsFightEnds) {
  auto* boss = Find<BossColtr>("boss");
  ASSERT_NE(boss, nullptr);
  ShipDateX* record = boss->bossShipdate.get();
  const eng::Vector3 home = flagship->transform()->position();
  for (int i = 0; i < 3; ++i) {  // left at the station
    ShipDateX* escort = test_fleet::AddEscort();
    escort->ShipDateX_MaxHP = escort->ShipDateX_NowHP = 1e9f;
    ShipManager::PlaceShip(escort->gameObject(), home + eng::Vector3(30.0f * (float)i, 0, 0));
  }
  const eng::Vector3 post = boss->transform()->position();
  FlagshipNear(boss->gameObject(), 700);
  ASSERT_TRUE(PlayUntil([&] { return boss->isbossFire; }, 3));
  auto* ai = record->GetComponent<AIShipCtrl>();
  for (float t = 0; t < 20; t += 1.0f / 60) {
    eng::Application::RunFrame(1.0f / 60);
    const eng::Transform* foe = ai->aiAtacktarget.get();
    ASSERT_NE(foe, nullptr);
    ASSERT_LE(eng::Vector3::Distance(foe->position(), boss->transform()->position()), BossColtr::kFightDistance)
        << "the boss took on a ship far from its post";
  }
  EXPECT_LT(eng::Vector3::Distance(boss->transform()->position(), post), 700);

  FlagshipNear(boss->gameObject(), 1500);
  ASSERT_TRUE(PlayUntil([&] { return !boss->isbossFire; }, 3)) << "the fight did not end";
  const eng::Vector3 end = boss->transform()->position();
  Play(30);
  EXPECT_LT(eng::Vector3::Distance(boss->transform()->position(), end), 1) << "the boss left where its fight ended";
  EXPECT_TRUE(record->GetComponent<ShipMove>()->isWar) << "the boss stays at war";
  EXPECT_NE(hud->FindMarker(record->transform()), nullptr) << "the boss keeps its marker";
  EXPECT_FALSE(Move()->isWar);
}

// The boss's foe lost, the boss takes on another. A pursuit attacker does so on the next tick; the
// boss kept firing at the escort it had sunk (hidden for the rest of the fight) while the fleet
// plinked at a shield that regrows faster than it can take it down, for good.
TEST_F(Solar01Encounters, ABossWhoseFoeIsLostTakesOnAnotherFleetShip) {
  auto* boss = Find<BossColtr>("boss");
  ASSERT_NE(boss, nullptr);
  ShipDateX* record = boss->bossShipdate.get();
  Singleton::timeManager->gameTypeWarTimer = 1e6f;  // no drones
  FlagshipNear(boss->gameObject(), 400);
  ShipDateX* escort = test_fleet::AddEscort();
  ShipManager::PlaceShip(escort->gameObject(), boss->transform()->position() + eng::Vector3(0, 0, -300));
  ASSERT_TRUE(PlayUntil([&] { return boss->isbossFire; }, 3));
  // The boss on the escort, as its draw may set it.
  auto* ai = record->GetComponent<AIShipCtrl>();
  ai->aiAtacktarget = nullptr;
  Singleton::shipManager->AIfightPlayerShip(record, {escort->gameObject()});
  ASSERT_EQ(ai->aiAtacktarget.get(), escort->transform());
  Play(1);
  Singleton::shipManager->Ship_Die(nullptr, escort->gameObject());
  ASSERT_FALSE(escort->gameObject()->activeSelf());
  const float lost = eng::Time::time;
  EXPECT_TRUE(PlayUntil([&] { return ai->aiAtacktarget.get() == flagship->transform(); }, 3))
      << "the boss stayed on the lost escort";
  EXPECT_TRUE(PlayUntil([&] { return LastShot(record) > lost + 0.5f; }, 10)) << "the boss never fired again";
  EXPECT_TRUE(Move()->isWar);
}

// A boss fight in which neither side has a shot left ends as a far check ends it: the fleet leaves
// battle and the boss stays at its post, at war. It does not start again on the spot (both sides
// would be refilled), only once the flagship has gone beyond 800 units and come back.
TEST_F(Solar01Encounters, ABossFightNeitherSideCanGoOnWithEnds) {
  auto* boss = Find<BossColtr>("boss");
  ASSERT_NE(boss, nullptr);
  ShipDateX* record = boss->bossShipdate.get();
  KeepMessages();
  Singleton::timeManager->gameTypeWarTimer = 1e6f;  // no drones
  FlagshipNear(boss->gameObject(), 400);
  ASSERT_TRUE(PlayUntil([&] { return boss->isbossFire && Move()->isWar; }, 3));
  Spend(record);
  Spend(flagship);
  EXPECT_TRUE(PlayUntil([&] { return !Move()->isWar; }, 20)) << "the fight went on";
  EXPECT_TRUE(Said("双方均已无力开火"));
  EXPECT_TRUE(boss->isbossFire);
  EXPECT_TRUE(record->GetComponent<ShipMove>()->isWar);
  const eng::Vector3 at = boss->transform()->position();
  Play(10);
  EXPECT_FALSE(Move()->isWar) << "a new fight started on the spot";
  EXPECT_LT(eng::Vector3::Distance(boss->transform()->position(), at), 1);

  FlagshipNear(boss->gameObject(), 1500);
  EXPECT_TRUE(PlayUntil([&] { return !boss->isbossFire; }, 3));
  FlagshipNear(boss->gameObject(), 400);
  EXPECT_TRUE(PlayUntil([&] { return boss->isbossFire && Move()->isWar; }, 3)) << "no fight on the next visit";
  EXPECT_GT(record->ShipDateX_NowEnergy, 0) << "the boss was not refilled";
}

// The same for a hostile station: raiders, batteries and fleet all spent, the raiders withdraw and
// no new ones come before the flagship has gone beyond 1000 units.
TEST_F(Solar01Encounters, ARaiderFightNeitherSideCanGoOnWithEnds) {
  auto* station = Find<StationEnemyBasic>("HostileStation (1)");
  ASSERT_NE(station, nullptr);
  KeepMessages();
  Singleton::timeManager->gameTypeWarTimer = 1e6f;  // no drones
  FlagshipNear(station->gameObject(), 600);
  auto& raiders = Singleton::shipManager->Basic_jieluezheShipDateXArray();
  ASSERT_TRUE(PlayUntil([&] { return station->isfightPlayer && Move()->isWar; }, 5));
  ASSERT_EQ(raiders.size(), 5u);
  for (const auto& r : raiders) Spend(r.get());
  Spend(station->stationEnemyshipdx.get());
  Spend(flagship);
  EXPECT_TRUE(PlayUntil([&] { return raiders.empty() && !Move()->isWar; }, 25)) << "the fight went on";
  EXPECT_TRUE(Said("敌舰撤离"));
  EXPECT_TRUE(station->isfightPlayer);
  Play(10);
  EXPECT_TRUE(raiders.empty()) << "new raiders came on the spot";
  EXPECT_FALSE(Move()->isWar);

  FlagshipNear(station->gameObject(), 1500);
  EXPECT_TRUE(PlayUntil([&] { return !station->isfightPlayer; }, 6));
  FlagshipNear(station->gameObject(), 600);
  EXPECT_TRUE(PlayUntil([&] { return raiders.size() == 5u; }, 6)) << "no raiders on the next visit";
}

// The battle panel comes up for an encounter's fight as for a pursuit's: it used to be set up only
// for a pursuit's attackers, so at a hostile station or a boss the player had no order buttons, no
// ship panel and no thumbnails. A kill outside a pursuit takes the fleet out of battle; the raiders
// left are taken on again at the next check, their screens with them.
TEST_F(Solar01Encounters, EncounterBattlePanelComesUpAtAHostileStationAndABossAndGoesWhenTheirFightEnds) {
  Singleton::timeManager->gameTypeWarTimer = 1e6f;  // no pursuit
  ShipDateX* escort = test_fleet::AddEscort();
  escort->ShipDateX_MaxHP = escort->ShipDateX_NowHP = 1e12f;
  auto* station = Find<StationEnemyBasic>("HostileStation (1)");
  ASSERT_NE(station, nullptr);
  FlagshipNear(station->gameObject(), 600);
  ShipManager::PlaceShip(escort->gameObject(), flagship->transform()->position() + eng::Vector3(30, 0, 0));
  ASSERT_TRUE(PlayUntil([&] { return station->isfightPlayer && Move()->isWar; }, 6));
  Play(0.5f);
  const auto& raiders = Singleton::shipManager->Basic_jieluezheShipDateXArray();
  ASSERT_EQ(LiveShips(raiders).size(), 5u);
  {
    SCOPED_TRACE("the raiders");
    ExpectBattleScreensFor(LiveShips(raiders));
  }

  ShipDateX* lost = raiders.front().get();
  Singleton::shipManager->Ship_Die(nullptr, lost->gameObject());
  ASSERT_FALSE(Move()->isWar) << "a kill outside a pursuit ends the fleet's fight";
  Singleton::timeManager->gameTypeWarTimer = 1e6f;  // the fight's end restarted the countdown
  ASSERT_TRUE(PlayUntil([&] { return Move()->isWar; }, 6)) << "the raiders left were not taken on again";
  Play(0.5f);
  {
    SCOPED_TRACE("the raiders left");
    std::vector<ShipDateX*> left = LiveShips(raiders);
    std::erase(left, lost);
    ExpectBattleScreensFor(left);
  }

  FlagshipNear(station->gameObject(), 1500);
  ASSERT_TRUE(PlayUntil([&] { return !station->isfightPlayer; }, 6));
  Play(0.5f);
  {
    SCOPED_TRACE("after the station's fight");
    ExpectBattleScreensDown();
  }

  auto* boss = Find<BossColtr>("boss");
  ASSERT_NE(boss, nullptr);
  FlagshipNear(boss->gameObject(), 400);
  ShipManager::PlaceShip(escort->gameObject(), flagship->transform()->position() + eng::Vector3(30, 0, 0));
  ASSERT_TRUE(PlayUntil([&] { return boss->isbossFire && Move()->isWar; }, 3));
  Play(0.5f);
  {
    SCOPED_TRACE("the boss");
    ExpectBattleScreensFor({boss->bossShipdate.get()});
  }
  FlagshipNear(boss->gameObject(), 1500);
  ASSERT_TRUE(PlayUntil([&] { return !boss->isbossFire; }, 3));
  Play(0.5f);
  {
    SCOPED_TRACE("after the boss's fight");
    ExpectBattleScreensDown();
  }
}

// An encounter's end takes the whole fleet out of battle and empties the pursuit list. With a
// pursuit under way that left its attackers in the scene at war, firing at a fleet that no longer
// answered them, off the list: no tick retargeted them, the pursuit never ended and its countdown
// held until the fleet next left a station. Whichever came first, the pursuit goes on when the
// encounter ends and ends as a pursuit ends.
TEST_F(Solar01Encounters, APursuitUnderWayWhenAnEncounterEndsGoesOnAndEndsAsAPursuitEnds) {
  struct Case {
    const char* name;
    bool boss;
    bool pursuitFirst;
  };
  const Case cases[] = {{"pursuit, then a hostile station", false, true},
                        {"a hostile station, then a pursuit", false, false},
                        {"pursuit, then a boss", true, true},
                        {"a boss, then a pursuit", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != cases) {  // a fresh scene for each case
      TearDown();
      ASSERT_NO_FATAL_FAILURE(SetUp());
    }
    auto* boss = Find<BossColtr>("boss");
    auto* station = Find<StationEnemyBasic>("HostileStation (1)");
    ASSERT_TRUE(boss && station);
    eng::GameObject* site = c.boss ? boss->gameObject() : station->gameObject();
    const float enter = c.boss ? 400 : 600;
    auto fighting = [&] { return c.boss ? boss->isbossFire : station->isfightPlayer; };
    ShipManager* ships = Singleton::shipManager.get();
    TimeManager* clock = Singleton::timeManager.get();
    clock->gameTypeWarTimer = 1e6f;

    auto pursue = [&] {
      if (c.pursuitFirst)
        clock->gameTypeWarTimer = 0.1f;  // the clock starts it, the flagship being free
      else
        BeginPursuit();
      ASSERT_TRUE(PlayUntil([&] { return !LiveShips(ships->attackTOplayerlist).empty() && Move()->isWar; }, 2));
      Pursuers();
    };
    auto encounter = [&] {
      FlagshipNear(site, enter);
      ASSERT_TRUE(PlayUntil(fighting, 6)) << "the encounter did not start";
    };
    if (c.pursuitFirst) {
      FlagshipNear(site, 1500);
      ASSERT_NO_FATAL_FAILURE(pursue());
      ASSERT_NO_FATAL_FAILURE(encounter());
    } else {
      ASSERT_NO_FATAL_FAILURE(encounter());
      ASSERT_TRUE(PlayUntil([&] { return Move()->isWar; }, 3));
      ASSERT_NO_FATAL_FAILURE(pursue());
    }
    const std::vector<ShipDateX*> attackers = LiveShips(ships->attackTOplayerlist);
    Play(2.5f);  // a tick of the fight with both
    FlagshipNear(site, 1500);
    ASSERT_TRUE(PlayUntil([&] { return !fighting(); }, 6)) << "the encounter did not end";
    Play(0.5f);

    EXPECT_EQ(LiveShips(ships->attackTOplayerlist), attackers) << "the pursuit's attackers left its list";
    EXPECT_TRUE(Move()->isWar) << "the fleet left the pursuit's fight";
    auto* ai = flagship->GetComponent<AIShipCtrl>();
    EXPECT_TRUE(std::any_of(attackers.begin(), attackers.end(), [&](ShipDateX* a) {
      return ai->aiAtacktarget.get() == a->transform();
    })) << "the flagship fights something else than the pursuit";
    {
      SCOPED_TRACE("the pursuit's screens");
      ExpectBattleScreensFor(
          std::vector<ShipDateX*>(attackers.begin(), attackers.begin() + std::min<size_t>(attackers.size(), 6)));
    }

    for (ShipDateX* a : attackers) ships->Ship_Die(nullptr, a->gameObject());
    EXPECT_TRUE(ships->attackTOplayerlist.empty());
    EXPECT_FALSE(Move()->isWar);
    EXPECT_FLOAT_EQ(clock->gameTypeWarTimer, GameTypeWarManager::kNextCountdown) << "the pursuit did not end";
  }
}

// The other way round: a pursuit that ends while an encounter goes on takes the fleet out of battle,
// and the encounter's next check sets it on the encounter's ships again, with their battle panel.
// The boss's checks only turned the boss, so the fleet sat out the rest of the boss's fight.
TEST_F(Solar01Encounters, AnEncounterUnderWayWhenAPursuitEndsIsTakenOnAgainWithItsBattlePanel) {
  for (const bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "a boss" : "a hostile station");
    if (boss) {
      TearDown();
      ASSERT_NO_FATAL_FAILURE(SetUp());
    }
    auto* bossColtr = Find<BossColtr>("boss");
    auto* station = Find<StationEnemyBasic>("HostileStation (1)");
    ASSERT_TRUE(bossColtr && station);
    Singleton::timeManager->gameTypeWarTimer = 1e6f;
    FlagshipNear(boss ? bossColtr->gameObject() : station->gameObject(), boss ? 400 : 600);
    ASSERT_TRUE(PlayUntil([&] { return (boss ? bossColtr->isbossFire : station->isfightPlayer) && Move()->isWar; }, 6));
    const std::vector<ShipDateX*> attackers = BeginPursuit();
    ASSERT_FALSE(attackers.empty());
    Play(2.5f);
    for (ShipDateX* a : attackers) Singleton::shipManager->Ship_Die(nullptr, a->gameObject());
    ASSERT_FALSE(Move()->isWar) << "the pursuit's end takes the fleet out of battle";
    Singleton::timeManager->gameTypeWarTimer = 1e6f;  // no new pursuit meanwhile

    EXPECT_TRUE(PlayUntil([&] { return Move()->isWar; }, 6)) << "the fleet sat the encounter out";
    Play(0.5f);
    ExpectBattleScreensFor(boss ? std::vector<ShipDateX*>{bossColtr->bossShipdate.get()}
                                : LiveShips(Singleton::shipManager->Basic_jieluezheShipDateXArray()));
  }
}

// The boss's checks come every two seconds: one in the two seconds before a lost flagship is put
// back at its station would set the wreck, shown again where it died, at war, and the fleet would
// come home at war with the boss and could not dock.
TEST_F(Solar01Encounters, AFlagshipLostToTheBossIsNotTakenOnAgainAndDocksAtHome) {
  auto* boss = Find<BossColtr>("boss");
  ASSERT_NE(boss, nullptr);
  flagship->ShipDateX_MaxHP = flagship->ShipDateX_NowHP = 72000;
  FlagshipNear(boss->gameObject(), 400);
  ASSERT_TRUE(PlayUntil([&] { return boss->isbossFire && Move()->isWar; }, 3));
  Singleton::shipManager->Ship_Die(nullptr, flagship->gameObject());
  bool atWarAgain = false;
  for (int i = 0; i < 60 * 12 && !Move()->isInStation; ++i) {
    eng::Application::RunFrame(1.0f / 60);
    atWarAgain |= Move()->isWar;
  }
  EXPECT_FALSE(atWarAgain) << "the lost flagship was taken on again";
  EXPECT_TRUE(Move()->isInStation) << "the fleet did not dock at home";
}

}  // namespace
