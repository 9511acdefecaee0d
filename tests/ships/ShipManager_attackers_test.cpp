// The attackers of a pursuit (how many, which designs, where, how scaled, how named), the fleet's
// formation and the pursuit war mode's first countdown and regrouping.
#include "support/ShipFixtures.h"
#include "engine/log/Log.h"

namespace battle_test {
namespace {

// Checks how ShipManager builds the attackers of a pursuit and how it keeps the fleet in
// formation. AttackersTest swaps in a small design table, sets up the system, and broadcasts the
// creation event; the results are then read from attackTOplayerlist. Where the outcome hangs on
// the boss draw, the random state is seeded just before the broadcast, since a draw in between
// would shift it. FormationTest lines up four ships, hangs the formation points on the first, and
// lets GameTypeWarManager start, end and move the fleet.
class AttackersTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    flagship = AddFleetShip();
    // A design table of its own: design 0 an ordinary attacker, 1 the system's boss, 2 a design
    // whose template is missing.
    auto data = std::make_unique<GameDateManager>();
    for (int id = 0; id < 3; ++id) {
      ShipM m;
      m.ShipM_ShipID = id;
      m.ShipM_name = id == 1 ? "叛军先锋舰" : "叛军侦察艇";
      m.ShipM_Type = id == 1 ? 190 : 100;
      m.ShipM_MaxHP = 31000;
      m.ShipM_MaxEnergy = 2000;
      m.ShipM_shieldMaxNum = 15000;
      // Design 2 stays in the table without a model, so it can be looked up but not built, which
      // is a different failure from an id that is not in the table.
      if (id < 2) m.ShipM_Model = ShipTemplate("ship (" + std::to_string(id) + ")");
      data->shiptDataArray.push_back(m);
    }
    // The table is handed over once it is filled; after the move data is empty, and mInstance owns
    // the designs.
    GameDateManager::mInstance = std::move(data);
    pursuitCaptain.captainM_Id = 10;
    pursuitCaptain.captianM_CampId = 4;
    pursuitCaptain.captainM_name = "AI追猎者";
  }
  GameObject* ShipTemplate(const std::string& name) {
    GameObject* t = Template(name);
    t->AddComponent<ShipDateX>();
    t->AddComponent<ShipEquip>();
    t->AddComponent<ShipMove>();
    t->AddComponent<AIShipCtrl>();
    t->AddComponent<ShipFight>();
    return t;
  }
  void Pursuit() {
    // The attackers are made through the event, not by a direct call, so the subscription is
    // tested too. The listeners have run by the time the broadcast returns, which is why the tests
    // can read the list without a frame in between.
    EventCenter::BroadCast<int, int, CaptainM, Vector3>(MoreEventType::Event_gameWarType_CreateCaptain, 0, 2,
                                                         pursuitCaptain, Vector3());
  }
  int BossMessages() const { return CountNews(WarInfoFeed::Kind::Message, "遭遇敌方旗舰"); }
  TestShip flagship;
  CaptainM pursuitCaptain;
};

TEST_F(AttackersTest, NoEnemyCountStillMakesOneAttacker) {
  arrival->solarHell.solarEnemyNum = 0;
  solar->nowSolar = arrival->solarHell;
  // A draw below 3 is the boss branch, so a seed whose draw is 3 or more gives an ordinary group.
  eng::Random::InitState(SeedWhere(100, [](int r) { return r >= 3; }));
  Pursuit();
  ASSERT_EQ(shipManager->attackTOplayerlist.size(), 1u);
  ShipDateX* a = shipManager->attackTOplayerlist[0].get();
  CaptainDateX* c = a->ShipDateX_captainer.get();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject()->name, "xxxcapter");
  // The captain hangs under allShips and the ship under its captain, so the two form one branch of
  // the scene.
  EXPECT_EQ(c->transform()->parent(), allShips->transform());
  EXPECT_EQ(a->transform()->parent(), c->transform());
  EXPECT_EQ(c->captainDateX_CampId, 4);
  EXPECT_LE(c->captainDateX_shipId, 1);  // the one ship's design is drawn anew: now and then the boss
  EXPECT_EQ(c->captainDateX_shipDatx.get(), a);
  EXPECT_EQ(a->gameObject()->layer, eng::LayerMask::NameToLayer("Ship"));
}

TEST_F(AttackersTest, AttackersStandInTheirBandsOffTheFlagship) {
  arrival->solarHell.solarEnemyNum = 40;
  solar->nowSolar = arrival->solarHell;
  // The flagship is moved off the origin to show that x and z are measured from it. Its height of
  // 50 plays no part, as the attackers' heights are checked between -10 and 9 as they stand.
  flagship.go->transform()->set_position({300, 50, -700});
  eng::Random::InitState(SeedWhere(100, [](int r) { return r >= 3; }));  // a group, not the boss alone
  Pursuit();
  ASSERT_EQ(shipManager->attackTOplayerlist.size(), 40u);
  // Both offsets are positive and fall in one of two bands with a gap between them. With the
  // flagship at x 300, an attacker's x lies in 471 to 490 or in 510 to 529.
  auto inBand = [](float d) { return (d >= 171 && d <= 190) || (d >= 210 && d <= 229); };
  for (const auto& r : shipManager->attackTOplayerlist) {
    const Vector3 p = r->transform()->position();
    EXPECT_TRUE(inBand(p.x - 300)) << p.x;
    EXPECT_TRUE(inBand(p.z + 700)) << p.z;
    EXPECT_GE(p.y, -10);
    EXPECT_LE(p.y, 9);
    // Heights are whole numbers, so a fractional value would mean the draw was no longer made on
    // integers.
    EXPECT_EQ(p.y, std::floor(p.y));
  }
}

TEST_F(AttackersTest, ScalingWithTheSystemAndThePursuitCount) {
  struct Case {
    int pursuit;
    float energy;
  };
  arrival->solarHell.solarHpLv = 1.5f;
  arrival->solarHell.solarShieldLv = 2;
  solar->nowSolar = arrival->solarHell;
  // The energies are 0.8 and 1.5 times the design's 2000, so energy follows the pursuit count.
  // Hull and shield follow the system's factors alone and are the same in both rows: 31000 * 1.5 =
  // 46500 and 15000 * 2 = 30000.
  for (const Case& c : {Case{3, 1600}, Case{10, 3000}}) {
    player->gameTypewarNum = c.pursuit;
    eng::Ref<ShipDateX> a = shipManager->CreateCapAndShip(0, pursuitCaptain, {});
    ASSERT_TRUE(a);
    shipManager->SetCreateShipState(a);
    EXPECT_FLOAT_EQ(a->ShipDateX_MaxEnergy, c.energy);
    EXPECT_FLOAT_EQ(a->ShipDateX_NowEnergy, c.energy);
    EXPECT_FLOAT_EQ(a->ShipDateX_MaxHP, 46500);
    EXPECT_FLOAT_EQ(a->ShipDateX_NowHP, 46500);
    EXPECT_FLOAT_EQ(a->ShipDateX_shieldMaxNum, 30000);
    EXPECT_FLOAT_EQ(a->ShipDateX_shieldNowNum, 30000);
  }
}

TEST_F(AttackersTest, ABossDrawMakesOneShipAndOneMessage) {
  arrival->solarHell.solarEnemyNum = 5;
  solar->nowSolar = arrival->solarHell;
  // A draw below 3 puts the boss in place of the whole group, so the enemy count of 5 is not used.
  eng::Random::InitState(SeedWhere(100, [](int r) { return r < 3; }));
  Pursuit();
  ASSERT_EQ(shipManager->attackTOplayerlist.size(), 1u);
  EXPECT_EQ(shipManager->attackTOplayerlist[0]->ShipDateX_captainer->captainDateX_shipId, 1);
  EXPECT_EQ(BossMessages(), 1);
}

TEST_F(AttackersTest, NamesAreTheDesignsWithTwoRandomParts) {
  eng::Ref<ShipDateX> a = shipManager->CreateCapAndShip(0, pursuitCaptain, {});
  ASSERT_TRUE(a);
  const std::string& name = a->ShipDateX_name;
  // Searching backwards from position 0 can only match at the start, so this asks whether the name
  // begins with the design's name.
  ASSERT_EQ(name.rfind("叛军侦察艇", 0), 0u);
  const std::string rest = name.substr(std::string("叛军侦察艇").size());
  bool found = false;
  // The two parts are drawn without a fixed seed, so each pairing of the lists is tried against
  // the rest of the name.
  for (const auto& x : strings->shipnameA)
    for (const auto& y : strings->shipnameB) found = found || rest == x + y;
  EXPECT_TRUE(found) << rest;
}

TEST_F(AttackersTest, AttackersThatCannotBeMadeAreSkippedWithOneLineEach) {
  // Design 0 can be built, 2 has no template, and 77 and -1 are not in the table, so one run meets
  // both kinds of failure.
  arrival->solarHell.shipIdlist = {0, 2, 77, -1};
  arrival->solarHell.solarEnemyNum = 12;
  solar->nowSolar = arrival->solarHell;
  eng::Random::InitState(SeedWhere(100, [](int r) { return r >= 3; }));
  eng::LogCapture log;
  Pursuit();
  const size_t made = shipManager->attackTOplayerlist.size();
  EXPECT_GT(made, 0u);
  EXPECT_LT(made, 12u);
  // Each of the 12 attempts gives either a ship or one error line: 5 ships made would mean 7
  // errors.
  EXPECT_EQ((size_t)log.count(eng::LogLevel::Error), 12 - made);
  for (const auto& r : shipManager->attackTOplayerlist) EXPECT_LE(r->ShipDateX_captainer->captainDateX_shipId, 1);
}

TEST_F(AttackersTest, APursuitWithoutAttackersEndsAtOnce) {
  GameObject::Create("War")->AddComponent<GameTypeWarManager>();
  Frames(1);
  arrival->solarHell.shipIdlist = {77};
  // Neither the ordinary id nor the boss id is in the table, so no ship can be made whichever way
  // the boss draw falls, and no seed is needed.
  arrival->solarHell.solarBossId = 78;
  solar->nowSolar = arrival->solarHell;
  clock->gameTypeWarTimer = TimeManager::kWarRunning;  // as the clock parks it for the fight
  Pursuit();
  EXPECT_TRUE(shipManager->attackTOplayerlist.empty());
  EXPECT_EQ(endWar, (std::vector<std::string>{"AiDie", "mshipDie"}));
  EXPECT_FLOAT_EQ(clock->gameTypeWarTimer, 7);
}

// ---- formation and the war mode ----

class FormationTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    for (int i = 0; i < 4; ++i) fleet.push_back(AddFleetShip(kFleetAt + Vector3(50.0f * i, 0, 0)));
    shipManager->CreateTeamShipFollowOB(fleet[0].data);
  }
  std::vector<TestShip> fleet;
};

TEST_F(FormationTest, FivePointsOnTheFlagshipAndOneEscortEach) {
  ASSERT_EQ(shipManager->teamShipTargetTranslist.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    eng::Transform* p = shipManager->teamShipTargetTranslist[i].get();
    EXPECT_EQ(p->parent(), fleet[0].go->transform());
    EXPECT_EQ(p->localPosition(), shipManager->teamPos[i]);
  }
  EXPECT_FALSE(fleet[0].ai->aiMovetarget);
  // Point 0 belongs to the flagship, which follows nothing. Ships 1 to 3 take the points of their
  // own index, and point 4 has no escort here.
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(fleet[i].ai->aiMovetarget, shipManager->teamShipTargetTranslist[i]);
  // Naming another flagship must take the old points away as well as make new ones, or the first
  // ship would keep five stray children.
  shipManager->CreateTeamShipFollowOB(fleet[1].data);
  Frames(1);
  EXPECT_EQ(fleet[0].go->transform()->childCount(), 0);
  EXPECT_EQ(fleet[1].go->transform()->childCount(), 5);
}

TEST_F(FormationTest, AWonFightSendsEachEscortToItsPoint) {
  GameTypeWarManager* war = GameObject::Create("War")->AddComponent<GameTypeWarManager>();
  Frames(1);
  // The tolerance covers the frame that has already run off the countdown.
  EXPECT_NEAR(clock->gameTypeWarTimer, GameTypeWarManager::kFirstCountdown, 0.05f);
  for (TestShip& f : fleet) {
    f.move->isWar = true;
    f.ai->aiMovetarget = nullptr;
    // Any transform will do as a target here; the end of the fight has to clear it.
    f.ai->aiAtacktarget = allShips->transform();
  }
  fleet[2].go->SetActive(false);  // died in the fight
  war->GametypeEndwar(std::string("AiDie"));
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(fleet[i].ai->aiMovetarget.get(), shipManager->teamShipTargetTranslist[i].get());
    EXPECT_EQ(fleet[i].ai->aiMovetarget->position(), fleet[0].go->transform()->position() + shipManager->teamPos[i]);
    EXPECT_FLOAT_EQ(fleet[i].ai->stopDistance, 20);
    EXPECT_FLOAT_EQ(fleet[i].ai->stopAngle, 5);
  }
  for (const TestShip& f : fleet) {
    EXPECT_TRUE(f.go->activeSelf());
    EXPECT_FALSE(f.move->isWar);
    EXPECT_FALSE(f.ai->aiAtacktarget);
  }
  // The flagship stops at 5 where its escorts stop at 20.
  EXPECT_FLOAT_EQ(fleet[0].ai->stopDistance, 5);
  EXPECT_FLOAT_EQ(clock->gameTypeWarTimer, 7);
}

TEST_F(FormationTest, TheWarModeStartsTheFlagshipOffItsPoint) {
  GameObject* patrol = GameObject::Create("patrol");
  auto* war = GameObject::Create("War")->AddComponent<GameTypeWarManager>();
  // The end point and the offset are set before the first frame, because the war mode reads them
  // when it starts.
  war->gametypeEndT = patrol->transform();
  war->startOffset = {0, 0, -900};
  const Vector3 before = fleet[0].go->transform()->position();
  Frames(1);
  EXPECT_EQ(fleet[0].ai->aiMovetarget.get(), patrol->transform());
  EXPECT_EQ(fleet[0].go->transform()->position(), before + Vector3(0, 0, -900));
}

TEST_F(FormationTest, LeavingAStationGivesEveryShipItsOwnTimes) {
  auto* war = GameObject::Create("War")->AddComponent<GameTypeWarManager>();
  GameObject* destination = GameObject::Create("destination");
  destination->transform()->set_position({0, 0, 5000});
  for (TestShip& f : fleet) f.move->isInStation = true;
  war->GameTypeWarLeaveStation(eng::Ref<eng::Transform>(destination->transform()));
  // The station flags change within the call itself, before a frame has run; the leaving flag
  // falls later, when the ship's run is over.
  for (const TestShip& f : fleet) {
    EXPECT_FALSE(f.move->isInStation);
    EXPECT_TRUE(f.move->isLeaveStation);
  }
  Frames(500);  // the longest turn and run, 2.1 s + 6.1 s, and not yet the pursuit the run restarts
  for (const TestShip& f : fleet) EXPECT_FALSE(f.move->isLeaveStation);
  // The flagship flies on to the destination, the escorts take their formation points again.
  EXPECT_EQ(fleet[0].ai->aiMovetarget.get(), destination->transform());
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(fleet[i].ai->aiMovetarget, shipManager->teamShipTargetTranslist[i]);
}

}  // namespace
}  // namespace battle_test
