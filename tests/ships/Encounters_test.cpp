// Encounters: a hostile station's distance checks, its raiders and their clean-up (a captured raider
// is the player's and stays), and the boss's fight by distance.
#include "support/ShipFixtures.h"

#include <algorithm>
#include <set>

#include "core/AudioManager.h"
#include "core/NewOrLoad.h"
#include "core/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "interface/ShipPosUI.h"
#include "ships/BossColtr.h"
#include "ships/FireVulcan.h"
#include "ships/StationEnemyBasic.h"

namespace battle_test {
namespace {

// Fights here start and stop by the flagship's distance, so the tests place it, let a check happen
// and read what changed. A station checks on its own timer, which is why its tests hold the
// flagship still for counted seconds; the boss checks when an event is broadcast, so its tests
// need no waiting. Starting a fight puts both sides at war and, for a station, clones raiders into
// a list kept by the ship manager. Ending it takes the fleet out of battle and hides the battle
// panels, and a station also destroys its raiders. The boss tests reuse the whole station set-up
// with the station switched off.
constexpr int kRaiderDesign = 59;
inline const Vector3 kStationAt{4000, 30, 4000};

class EncounterTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // At 1500 the flagship is beyond the station's ranges, so no fight starts until a test moves
    // it.
    flagship = AddFleetShip(kStationAt + Vector3(0, 0, -1500));

    auto data = std::make_unique<GameDateManager>();
    ShipM raider;
    raider.ShipM_ShipID = kRaiderDesign;
    raider.ShipM_name = "劫掠者·蝮蛇";
    raider.ShipM_Type = 180;
    raider.ShipM_MaxHP = 30000;
    raider.ShipM_MaxEnergy = 4000;
    raider.ShipM_shieldMaxNum = 9000;
    // One bay has room for five drones but starts with none and no type; the other has no room. A
    // raider made from this design must have its first bay filled and its second left alone.
    raider.ShipM_fighterIDList = {0, 0};
    raider.ShipM_fighterNumList = {0, 0};
    raider.ShipM_fighterMaxNumList = {5, 0};
    raider.ShipM_Model = RaiderTemplate();
    ShipM other = raider;
    other.ShipM_ShipID = 3;
    other.ShipM_Model = nullptr;
    // The raiders' design stands second, so taking the first entry, or using the number as an
    // index, would give the wrong ship.
    data->shiptDataArray = {other, raider};
    for (int i = 0; i < 6; ++i) {
      CaptainM c;
      c.captainM_Id = 200 + i;
      c.captainM_name = "劫掠者" + std::to_string(i);
      c.captianM_CampId = 4;
      // The station's captain number serves to find the design: 201 names design 59. The raiders'
      // own captains are instead taken from the start of this list, 200 to 204, although most of
      // those name design 3.
      c.captianM_shipId = i == 1 ? kRaiderDesign : 3;  // only captain 201 names the raiders' design
      data->tempCaptainDataArray.push_back(c);
    }
    // The shared instance takes over the data here, before the station is made and before a frame
    // runs.
    GameDateManager::mInstance = std::move(data);

    MakeHud();
    station = MakeStation(201);
  }

  GameObject* RaiderTemplate() {
    GameObject* t = Template("ship (59)");
    t->AddComponent<ShipDateX>();
    t->AddComponent<ShipEquip>();
    t->AddComponent<ShipMove>();
    t->AddComponent<AIShipCtrl>();
    t->AddComponent<ShipFight>();
    return t;
  }

  // The flight HUD far enough to show a banner, and the battle panels an encounter's end hides.
  void MakeHud() {
    prefab->shipPosUiPrefab = eng::Resources::Load("UI/ShipPosUI");
    GameObject* uiOb = GameObject::Create("UIManager");
    Singleton::uIManager = ui = uiOb->AddComponent<UIManager>();
    GameObject* gameOb = GameObject::Create("GameUI");
    gameOb->SetActive(false);  // its own start-up is the interface's business
    ui->gameUI = gameUI = gameOb->AddComponent<GameUI>();
    hud = GameObject::Create("PlayerUI")->AddComponent<PlayerUI>();
    gameUI->playerUI = hud;
    battlePanel = GameObject::Create("FighterCotrlUI")->AddComponent<FighterCotrlUI>();
    gameUI->fighterCotrlUI = battlePanel;
    // Panels start in the state opposite to the one an ended fight must leave: the four battle
    // panels shown, the ordinary one hidden. A clean-up that did nothing would therefore be
    // noticed.
    auto panel = [](const char* name, bool shown) {
      GameObject* g = GameObject::Create(name);
      auto* p = g->AddComponent<eng::AnimatedPanel>();
      p->startShown = shown;
      return p;
    };
    battlePanel->warBtnListInterface = panel("warBtnList", true);
    battlePanel->warShipInfoInterface = panel("warShipInfo", true);
    battlePanel->playerWarfighterUIInterface = panel("playerWarfighter", true);
    battlePanel->playerWarcangkuFitherLUIInterface = panel("playerWarcangku", true);
    hud->playerUIshipandcangkuinterface = panel("shipandcangku", false);
  }

  // A hostile station: its captain object with the station component, the armed body below it.
  StationEnemyBasic* MakeStation(int raiderCaptain, const Vector3& at = kStationAt) {
    CaptainDateX* captain = MakeCaptain("叛军前哨站", allShips);
    captain->captainDateX_CampId = 4;
    captain->transform()->set_position(at);
    TestShip body = ShipBuilder::MakeShip("body", at, eng::LayerMask::NameToLayer("Ship"), nullptr,
                                          captain->gameObject());
    body.go->tag = "BossStation";
    body.data->ShipDateX_name = "叛军前哨站";
    body.data->ShipDateX_Type = 950;
    body.data->ShipDateX_MaxHP = 1e6f;
    // Far below the maximum of a million, so that the refill at the start can be seen.
    body.data->ShipDateX_NowHP = 10;
    body.data->ShipDateX_MaxEnergy = 5e5f;
    Crew(captain, body.data);
    stationGun = AddGun<FireVulcan>(body, {0, 10, 0});
    stationBody = body;
    auto* s = captain->gameObject()->AddComponent<StationEnemyBasic>();
    s->stationEnemyCaptainID = raiderCaptain;
    return s;
  }

  // Places the flagship on the station's -z side and drops its move target, so that it does not
  // set off for an earlier destination.
  void FlagshipAt(float distance) {
    ShipManager::PlaceShip(flagship.go, station->transform()->position() + Vector3(0, 0, -distance));
    flagship.ai->aiMovetarget = nullptr;
  }
  // Keeps the flagship where the test put it: the autopilot would otherwise take it into the fight.
  void Hold(float seconds) {
    const Vector3 at = flagship.go->transform()->position();
    // Adding a half rounds to the nearest frame. Without it a product such as 4.8 × 60 could come
    // out just under 288 and lose a frame, which matters where a test stops shortly before a
    // check.
    for (int i = 0; i < (int)(seconds * 60 + 0.5f); ++i) {
      ShipManager::PlaceShip(flagship.go, at);
      Frames(1);
    }
  }

  // Entries whose ship is gone read as null and are left out, so the size of the result is the
  // number of living raiders. The raw pointers are good only until the next clean-up.
  std::vector<ShipDateX*> Raiders() const {
    std::vector<ShipDateX*> out;
    for (const auto& r : shipManager->Basic_jieluezheShipDateXArray())
      if (r) out.push_back(r.get());
    return out;
  }
  std::vector<GameObject*> RaiderCaptains() const {
    std::vector<GameObject*> out;
    // Raiders' captains are known by how their name begins. One captured by the player keeps both
    // its name and its parent, so it is still counted here; objects already destroyed but not yet
    // removed are not.
    for (eng::Transform* t : allShips->transform()->children())
      if (t->gameObject()->name.rfind("xxxcapter", 0) == 0 && !t->gameObject()->isDestroyed()) out.push_back(t->gameObject());
    return out;
  }
  std::string Banner() const { return hud->shipPosUI ? hud->shipPosUI->shipPosUITxt->text : ""; }

  TestShip flagship, stationBody;
  StationEnemyBasic* station = nullptr;
  FireVulcan* stationGun = nullptr;
  UIManager* ui = nullptr;
  GameUI* gameUI = nullptr;
  PlayerUI* hud = nullptr;
  FighterCotrlUI* battlePanel = nullptr;
};

TEST_F(EncounterTest, AStationSendsFiveRaidersAt690KeepsThemAt950AndClearsThemBeyond1000) {
  FlagshipAt(750);
  // Twelve seconds cover the checks at 2 and 7 s, and neither may start a fight at 750.
  Hold(12);
  EXPECT_FALSE(station->isfightPlayer);
  EXPECT_TRUE(Raiders().empty());
  EXPECT_FLOAT_EQ(stationBody.data->ShipDateX_NowHP, stationBody.data->ShipDateX_MaxHP) << "refilled at the start";

  FlagshipAt(690);
  // Checks come five seconds apart, so a five-second hold takes in one, wherever in the cycle it
  // begins.
  Hold(5);
  ASSERT_TRUE(station->isfightPlayer);
  EXPECT_EQ(Banner(), "进入禁地：叛军前哨站");
  const eng::Color colour = hud->shipPosUI->shipPosUITxt->color;
  // Opacity is replaced by 1 on the banner's side, so a banner caught while fading still compares
  // as red.
  EXPECT_EQ(eng::Color(colour.r, colour.g, colour.b, 1), eng::Color::red());
  EXPECT_EQ(stationGun->fire_Target.get(), flagship.go);
  const std::vector<ShipDateX*> raiders = Raiders();
  ASSERT_EQ(raiders.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    ShipDateX* r = raiders[(size_t)i];
    CaptainDateX* c = r->ShipDateX_captainer.get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject()->name, "xxxcapter" + std::to_string(i));
    EXPECT_EQ(c->transform()->parent(), allShips->transform());
    EXPECT_EQ(c->captainDateX_Id, 200 + i) << "captain i of the raiders' list";
    EXPECT_EQ(c->captainDateX_shipDatx.get(), r);
    EXPECT_EQ(r->ShipDateX_name, "劫掠者·蝮蛇") << "no name parts";
    EXPECT_EQ(r->ShipDateX_fighterNumList, (std::vector<int>{5, 0}));
    // The drone type is drawn anew for a bay with room, so its range is all that can be checked.
    EXPECT_GE(r->ShipDateX_fighterIDList[0], 1);
    EXPECT_LE(r->ShipDateX_fighterIDList[0], 7);
    EXPECT_EQ(r->ShipDateX_fighterIDList[1], 0) << "a bay without capacity is left alone";
    EXPECT_TRUE(r->GetComponent<ShipMove>()->isWar);
    EXPECT_EQ(r->GetComponent<AIShipCtrl>()->aiAtacktarget.get(), flagship.go->transform());
  }
  // Outside a pursuit the fleet takes on the first raider.
  EXPECT_TRUE(flagship.move->isWar);
  EXPECT_EQ(flagship.ai->aiAtacktarget.get(), raiders[0]->transform());

  // Nothing would start at this distance, yet a running fight goes on. The gap between the
  // starting and ending distances keeps a ship near the edge from switching the fight on and off.
  FlagshipAt(950);
  Hold(10);
  EXPECT_TRUE(station->isfightPlayer);
  EXPECT_EQ(Raiders().size(), 5u);
  EXPECT_EQ(RaiderCaptains().size(), 5u);

  FlagshipAt(1010);
  Hold(5);
  EXPECT_FALSE(station->isfightPlayer);
  EXPECT_TRUE(shipManager->Basic_jieluezheShipDateXArray().empty());
  EXPECT_TRUE(station->tcaptainerlist.empty());
  EXPECT_TRUE(RaiderCaptains().empty());
  EXPECT_FALSE(flagship.move->isWar);
  // The station's guns must let go of their target as well, or they would go on aiming at a ship
  // that has left.
  EXPECT_EQ(stationGun->fire_Target.get(), nullptr);
  EXPECT_EQ(battlePanel->warBtnListInterface->state(), eng::PanelState::Hidden);
  EXPECT_EQ(battlePanel->playerWarcangkuFitherLUIInterface->state(), eng::PanelState::Hidden);
  EXPECT_TRUE(hud->playerUIshipandcangkuinterface->isShownOrAppearing());
}

TEST_F(EncounterTest, AfterAKillTheFleetTakesOnTheRaidersLeftAtTheNextCheck) {
  GameObject::Create("GameTypeWarManager")->AddComponent<GameTypeWarManager>();
  FlagshipAt(600);
  Hold(2.1f);
  ASSERT_EQ(Raiders().size(), 5u);
  ASSERT_TRUE(flagship.move->isWar);
  // Raider 0 is the one the fleet was set on, so its death leaves the flagship without an
  // opponent.
  ShipDateX* first = Raiders()[0];
  shipManager->Ship_Die(nullptr, first->gameObject());
  Frames(1);
  ASSERT_FALSE(flagship.move->isWar) << "a kill with no pursuit under way ends the fleet's fight";
  // The station is already in its fight, so this check does not start one; it must still send an
  // idle fleet against the first raider left.
  Hold(5);
  const auto left = Raiders();
  ASSERT_FALSE(left.empty());
  EXPECT_TRUE(flagship.move->isWar);
  EXPECT_EQ(flagship.ai->aiAtacktarget.get(), left[0]->transform());
}

TEST_F(EncounterTest, TheFirstCheckComesTwoSecondsAfterTheStartThenEveryFive) {
  FlagshipAt(500);
  Hold(1.9f);
  EXPECT_FALSE(station->isfightPlayer);
  Hold(0.2f);
  EXPECT_TRUE(station->isfightPlayer);

  FlagshipAt(1500);
  Hold(4.8f);
  EXPECT_TRUE(station->isfightPlayer) << "the next check is 5 s after the first";
  Hold(0.3f);
  EXPECT_FALSE(station->isfightPlayer);
}

TEST_F(EncounterTest, ACapturedRaiderStaysInTheFleetAndSurvivesTheCleanUp) {
  FlagshipAt(600);
  Hold(2.1f);
  ASSERT_EQ(Raiders().size(), 5u);
  ShipDateX* taken = Raiders()[2];
  // Ref notices when its object is destroyed, which a raw pointer cannot do, so the survival
  // checks below can be made without touching freed memory.
  eng::Ref<GameObject> takenShip(taken->gameObject());
  eng::Ref<GameObject> takenCaptain(taken->ShipDateX_captainer->gameObject());
  shipManager->CloneCapAndShip(taken->ShipDateX_captainer);
  // The flagship and the captured raider.
  ASSERT_EQ(player->_PlayerShipList.size(), 2u);

  FlagshipAt(1200);
  Hold(5);
  EXPECT_FALSE(station->isfightPlayer);
  ASSERT_TRUE(takenShip) << "the captured raider's ship was destroyed";
  ASSERT_TRUE(takenCaptain) << "the captured raider's captain was destroyed";
  EXPECT_FALSE(takenShip->isDestroyed());
  EXPECT_FALSE(takenCaptain->isDestroyed());
  EXPECT_EQ(player->_PlayerShipList[1].get(), takenShip.get());
  EXPECT_EQ(RaiderCaptains().size(), 1u) << "only the captured raider's captain is left";
  EXPECT_TRUE(shipManager->Basic_jieluezheShipDateXArray().empty());
  EXPECT_TRUE(station->tcaptainerlist.empty());

  // The next fight brings five new raiders; the captured one is not among them.
  FlagshipAt(600);
  Hold(5);
  ASSERT_TRUE(station->isfightPlayer);
  const auto raiders = Raiders();
  EXPECT_EQ(raiders.size(), 5u);
  EXPECT_TRUE(std::none_of(raiders.begin(), raiders.end(), [&](ShipDateX* r) { return r->gameObject() == takenShip.get(); }));
}

TEST_F(EncounterTest, TwoStationsShareOneRaiderList) {
  // Both stations are made before a frame has run, so their first checks fall together at 2 s.
  // With 1200 between them, a flagship 600 from the first is 600 from the second too, and 5 + 5
  // raiders land in the common list.
  StationEnemyBasic* second = MakeStation(201, kStationAt + Vector3(0, 0, -1200));
  FlagshipAt(600);  // 600 from the first station, 600 from the second: both start together
  Hold(2.1f);
  ASSERT_TRUE(station->isfightPlayer);
  ASSERT_TRUE(second->isfightPlayer);
  EXPECT_EQ(Raiders().size(), 10u) << "one list for every station's raiders";
  EXPECT_EQ(RaiderCaptains().size(), 10u);
}

TEST_F(EncounterTest, AStationWithoutARaiderDesignSendsNoneAndSaysSoOnce) {
  // The number is read when the fight starts, so it can still be changed after the station was
  // made.
  station->stationEnemyCaptainID = 203;  // flies design 3, which has no template
  eng::LogCapture log;
  FlagshipAt(600);
  Hold(2.1f);
  EXPECT_TRUE(station->isfightPlayer);
  EXPECT_TRUE(Raiders().empty());
  // Leaving and returning starts a second fight. The count of one error below shows that the
  // message is given once per station and not once per fight.
  FlagshipAt(1500);
  Hold(5);
  FlagshipAt(600);
  Hold(5);
  EXPECT_TRUE(Raiders().empty());
  EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("叛军前哨站")) << "the line names the station";

  station->stationEnemyCaptainID = 999;  // names no captain at all
  // The content check is called directly, without a fight. Captains run from 200 to 205, so 999
  // finds none, and the message must give the scene, the object's path, the field and its value.
  const auto errors = StationEnemyBasic::CheckContent("Solar01", *station, GameDateManager::Instance());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Solar01: object \"AllShips/叛军前哨站\", component StationEnemyBasic, field "
                          "\"stationEnemyCaptainID\": 999"),
            std::string::npos)
      << errors[0];
}

// ---- the boss ----

class BossTest : public EncounterTest {
 protected:
  void SetUp() override {
    EncounterTest::SetUp();
    // A live station would run its own checks on the same flagship and could change its war state,
    // so it is switched off.
    station->set_enabled(false);
    eng::Audio::Start(true);
    // Volume must be above zero, or the fade could not be measured. The setting is shared between
    // tests, so TearDown puts it back to 0.
    NewOrLoad::musicNum = 0.5f;
    GameObject* made = eng::Resources::Instantiate("managers/AudioManager");
    ASSERT_NE(made, nullptr);
    Singleton::audioManager = audio = made->GetComponent<AudioManager>();

    CaptainDateX* captain = MakeCaptain("boss", allShips);
    captain->captainDateX_CampId = 4;
    boss = ShipBuilder::MakeShip("ship (57)", kBossAt, eng::LayerMask::NameToLayer("Ship"), nullptr,
                                 captain->gameObject());
    boss.go->tag = "Boss";
    boss.data->ShipDateX_name = "南门二前哨母舰";
    boss.data->ShipDateX_Type = 300;
    boss.data->ShipDateX_MaxHP = 4.9e7f;
    boss.data->ShipDateX_NowHP = 100;
    boss.data->ShipDateX_MaxEnergy = 2.4e7f;
    boss.data->ShipDateX_shieldMaxNum = 4.4e7f;
    // Three bays cover the cases: an empty one with room for ten, one without room that holds a
    // single drone of type 4, and one filled to three of five.
    boss.data->ShipDateX_fighterIDList = {0, 4, 2};
    boss.data->ShipDateX_fighterNumList = {0, 1, 3};
    boss.data->ShipDateX_fighterMaxNumList = {10, 0, 5};
    Crew(captain, boss.data);
    bossColtr = boss.go->AddComponent<BossColtr>();
    // These references are set before the first frame, so the boss starts up with its record in
    // place.
    bossColtr->bossShipdate = boss.data;
    bossColtr->boosEquip = boss.equip;
    Frames(1);
  }
  void TearDown() override {
    // The order matters: the shared pointer goes first, then the world with its playing sources,
    // then the loaded clips, and last the audio system they all depend on.
    Singleton::audioManager = nullptr;
    EncounterTest::TearDown();
    eng::Resources::UnloadAll();
    eng::Audio::Shutdown();
    NewOrLoad::musicNum = 0;
  }
  // Moves the flagship and asks for one check at once. No frame runs, so neither ship can drift
  // from the given distance before it is measured.
  void Check(float distance) {
    ShipManager::PlaceShip(flagship.go, kBossAt + Vector3(distance, 0, 0));
    EventCenter::BroadWarcast(OneEventType::Event_Boss_StartFire, std::string("BOss"));
  }
  inline static const Vector3 kBossAt{-6000, 0, 2000};
  TestShip boss;
  BossColtr* bossColtr = nullptr;
  AudioManager* audio = nullptr;
};

TEST_F(BossTest, TheBossStandsTurnedAndListedAlone) {
  // Angles are compared within a small tolerance, since turning a rotation back into degrees
  // seldom gives exact numbers.
  EXPECT_TRUE(eng::Vector3::Distance(boss.go->transform()->eulerAngles(), {270, 0, 0}) < 1e-3f)
      << boss.go->transform()->eulerAngles().x;
  ASSERT_EQ(bossColtr->bosslist.size(), 1u);
  EXPECT_EQ(bossColtr->bosslist[0].get(), boss.data);
}

TEST_F(BossTest, WithinEightHundredTheBossRefillsFillsItsBaysFightsAndPlaysItsMusicOnce) {
  // 801 and 800 pin the edge: a distance of exactly 800 starts the fight.
  Check(801);
  EXPECT_FALSE(bossColtr->isbossFire);
  EXPECT_FALSE(boss.move->isWar);

  Check(800);
  ASSERT_TRUE(bossColtr->isbossFire);
  EXPECT_FLOAT_EQ(boss.data->ShipDateX_NowHP, boss.data->ShipDateX_MaxHP);
  EXPECT_FLOAT_EQ(boss.data->ShipDateX_NowEnergy, boss.data->ShipDateX_MaxEnergy);
  EXPECT_FLOAT_EQ(boss.data->ShipDateX_shieldNowNum, boss.data->ShipDateX_shieldMaxNum);
  // Bays with room are filled to it, 0 to 10 and 3 to 5. The middle bay has no room and keeps its
  // one drone, so it is not cut down to zero.
  EXPECT_EQ(boss.data->ShipDateX_fighterNumList, (std::vector<int>{10, 1, 5}));
  EXPECT_EQ(boss.data->ShipDateX_fighterIDList[1], 4) << "a bay without capacity keeps its type";
  for (int bay : {0, 2}) {
    EXPECT_GE(boss.data->ShipDateX_fighterIDList[(size_t)bay], 1);
    EXPECT_LE(boss.data->ShipDateX_fighterIDList[(size_t)bay], 7);
  }
  EXPECT_TRUE(boss.move->isWar);
  EXPECT_EQ(boss.ai->aiAtacktarget.get(), flagship.go->transform());
  EXPECT_TRUE(flagship.move->isWar);
  EXPECT_EQ(flagship.ai->aiAtacktarget.get(), boss.go->transform());
  ASSERT_NE(audio->musicplay->clip, nullptr);
  EXPECT_EQ(audio->musicplay->clip->name, "Boss-LOOP");
  EXPECT_TRUE(audio->musicplay->isPlaying());
  EXPECT_FALSE(audio->musicplay->loop);

  // A second check within range changes nothing.
  boss.data->ShipDateX_NowHP = 5;
  // Hull points were just lowered to 5; a check that started the fight over would fill them up
  // again.
  Check(300);
  EXPECT_FLOAT_EQ(boss.data->ShipDateX_NowHP, 5);
}

TEST_F(BossTest, BeyondEightHundredTheFleetLeavesBattleTheMusicFadesAndTheBossStaysAtWar) {
  Check(500);
  // The loudness is taken after the fade-in, since a value from the middle of it could still be
  // rising and would make the later comparison meaningless.
  Frames(60);  // the fade-in is over
  ASSERT_TRUE(flagship.move->isWar);
  const float loud = audio->musicplay->volume;
  ASSERT_GT(loud, 0);

  Check(900);
  EXPECT_FALSE(bossColtr->isbossFire);
  EXPECT_FALSE(flagship.move->isWar);
  // Unlike the fleet, the boss keeps its war state, so a new fight must be recognised by
  // isbossFire and not by isWar.
  EXPECT_TRUE(boss.move->isWar) << "the boss stays where it is, at war";
  EXPECT_EQ(battlePanel->warShipInfoInterface->state(), eng::PanelState::Hidden);
  Frames(30);
  EXPECT_LT(audio->musicplay->volume, loud);

  // And back within range: a new fight.
  Check(700);
  EXPECT_TRUE(bossColtr->isbossFire);
  EXPECT_TRUE(flagship.move->isWar);
}

TEST_F(BossTest, ABossWithoutItsRecordIsSkippedWithOneLineAndFailsTheContentCheck) {
  // The complete boss passes first, so the single error found later comes from the record removed
  // on the next line.
  EXPECT_TRUE(BossColtr::CheckContent("Solar01", *bossColtr).empty());
  bossColtr->bossShipdate = nullptr;
  eng::LogCapture log;
  Check(100);
  // The second check must be skipped as the first was, but without another line in the log.
  Check(100);
  EXPECT_FALSE(bossColtr->isbossFire);
  EXPECT_FALSE(flagship.move->isWar);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
  const auto errors = BossColtr::CheckContent("Solar01", *bossColtr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "Solar01: object \"AllShips/boss/ship (57)\", component BossColtr, field \"bossShipdate\": names no ship "
            "record");
}

}  // namespace
}  // namespace battle_test
