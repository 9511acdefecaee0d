// The object markers in the campaign scene: the list built once from the scene's captains and
// stations, following a ship through the main camera (behind it, off the screen's edge), the bars,
// the battle display the battle set-up asks for, one hostile marker per new attacker and its removal
// when the ship dies, the cursor over a marker, and clicks: attack orders at war, the focus-fire
// order and the hail in peace with its refusal and its buttons.
#include <gtest/gtest.h>

#include "support/CampaignFleet.h"
#include "support/ContentVariant.h"
#include "support/DrawingForTests.h"
#include "support/GameSceneReset.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Cursor.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AnimatedPanel.h"
#include "interface/AllobinfoUI.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/MouseManager.h"
#include "interface/PlayerUI.h"
#include "interface/ShipContactUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/FireBase.h"
#include "ships/ShipEquip.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "world/CamRig.h"
#include "world/SolarManager.h"

namespace {

using test_scene::Play;

using test_fleet::AddAttacker;
using test_fleet::AddEscort;

using eng::GameObject;
using eng::Vector3;

// Runs the markers in the real campaign scene. SetUp loads it and picks up the HUD, fighter panel,
// ship manager and flagship through the singletons; tests then add ships, start a fight or click,
// step time with Play and inspect the HUD's marker list. The raw pointers belong to the loaded
// world, so they must be fetched again after a World::Clear.
class Markers : public ::testing::Test {
 protected:
  // Being a member, it takes effect before SetUp loads the scene and lasts until the fixture
  // itself is destroyed, after TearDown.
  eng::test::ScopedDrawing drawing;  // markers work only where they can be seen
  // State is reset before the load because the scene's objects read it as they start. The final
  // ASSERTs stop a test early if the scene lacks a part that the helpers dereference.
  void SetUp() override {
    test_scene::ResetForGameScene();
    eng::Cursor::Reset();
    NewOrLoad::newOrloads = 1;
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
    Play(0.1f);  // short of the first docking scan: the flagship is free to fight
    screens = Singleton::uIManager->gameUI.get();
    hud = screens->playerUI.get();
    panel = screens->fighterCotrlUI.get();
    ships = Singleton::shipManager.get();
    player = Singleton::playerManager.get();
    ASSERT_TRUE(hud && panel && ships && player);
    flagship = player->_PlayerCaptainList.at(0)->captainDateX_shipDatx.get();
    ASSERT_TRUE(flagship);
    design = Singleton::solarManager->nowSolar.shipIdlist.at(0);
    // The listener captures this fixture, so TearDown has to clear the feed before the fixture
    // goes away. Of the kinds reported, just plain messages are kept.
    WarInfoFeed::Add([this](WarInfoFeed::Kind k, const std::string& t) {
      if (k == WarInfoFeed::Kind::Message) floats.push_back(t);
    });
  }
  // The world goes first, so that its objects are destroyed before the tweens, events, game data
  // and physics they may use are reset.
  void TearDown() override {
    eng::World::Clear();
    eng::Tweens::Clear();
    EventCenter::ResetForTests();
    WarInfoFeed::Clear();
    GameDateManager::Unload();
    eng::Physics::Uninstall();
    eng::Cursor::Reset();
    NewOrLoad::newOrloads = 0;
  }

  // A captain and ship of `camp` outside any fight, with no marker yet.
  ShipDateX* AddStranger(int camp, int type = 100) {
    GameObject* c = GameObject::Create("stranger");
    auto* captain = c->AddComponent<CaptainDateX>();
    // Any value but 0 will do, since 0 marks the player's captain. Strangers share this id, so it
    // cannot be used to tell them apart.
    captain->captainDateX_Id = 77;
    captain->captainDateX_CampId = camp;
    GameObject* s = GameObject::Create("stranger ship");
    // The ship hangs under its captain, so destroying the captain's object takes the ship with it;
    // the tests on vanishing ships rely on that.
    s->transform()->SetParent(c->transform(), false);
    s->transform()->set_position(flagship->transform()->position() + Vector3(0, 0, 300));
    s->AddComponent<ShipMove>();
    auto* ship = s->AddComponent<ShipDateX>();
    ship->ShipDateX_Type = type;
    // Captain and ship must point at each other; both links are set by hand, because nothing here
    // registers them with a manager.
    ship->ShipDateX_captainer = captain;
    captain->captainDateX_shipDatx = ship;
    return ship;
  }
  // War starts through the event and not by setting flags on the ships. Tests that need the battle
  // display call PlayerFightSetUI afterwards.
  static void Fight() {
    EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战"));
  }

  // Looks the marker up by the ship's transform and gives null if there is none. The ship itself
  // must not be null.
  AllobinfoUI* MarkerOf(const ShipDateX* s) const { return hud->FindMarker(s->transform()); }
  static bool Active(const AllobinfoUI* m) { return m && m->gameObject()->activeSelf(); }
  // Red, green and blue may differ by rounding, but alpha must match exactly.
  static bool SameColour(const eng::Color& a, const eng::Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f && a.a == b.a;
  }
  static eng::Color Colour(const AllobinfoUI* m) { return m->buttonImag->color; }
  // Live attack signs in the scene.
  static int AttackSigns() {
    int n = 0;
    for (GameObject* g : eng::World::objects())
      if (!g->isDestroyed() && g->name.find("playerAttackImg") != std::string::npos) ++n;
    return n;
  }
  // Tells which marker carries the sign; null means there is no live sign.
  static eng::Transform* SignParent(const PlayerUI* hud) {
    GameObject* sign = hud->playerAttackImg.get();
    return sign && !sign->isDestroyed() ? sign->transform()->parent() : nullptr;
  }
  // The target of the flagship's mounted weapons.
  GameObject* FlagshipWeaponTarget() const {
    for (const auto& w : flagship->GetComponent<ShipEquip>()->ship_weaponList)
      if (auto* fire = w ? w->GetComponent<FireBase>() : nullptr) return fire->fire_Target.get();
    return nullptr;
  }
  // The counts keep running, so tests take one before an action and compare the difference.
  int UiCues() const { return Singleton::audioManager->AudioUISourceplay->oneShotCount(); }
  int VoiceCues() const { return Singleton::audioManager->AudioNorSourceplay->oneShotCount(); }
  eng::AnimatedPanel* HailPanel() const { return screens->shipContactUI->GetComponent<eng::AnimatedPanel>(); }
  // Reads the button's own active flag, so the answer does not depend on whether the panel around
  // it is visible.
  static bool Shown(const eng::Ref<eng::Button>& b) { return b && b->gameObject()->activeSelf(); }

  GameUI* screens = nullptr;
  PlayerUI* hud = nullptr;
  FighterCotrlUI* panel = nullptr;
  ShipManager* ships = nullptr;
  PlayerManager* player = nullptr;
  ShipDateX* flagship = nullptr;
  int design = 0;
  std::vector<std::string> floats;
};

// ---- the list ----

TEST_F(Markers, TheToggleBuildsOneMarkerPerCaptainButThePlayerOneSpaceMarkerAndOnePerStationOnce) {
  SystemManager* sys = Singleton::systemManager.get();
  ShipDateX* a = AddStranger(2);
  ShipDateX* b = AddStranger(3);
  // AddStranger leaves the captains out of the system's list, so they are added here to be picked
  // up by the build.
  sys->_Basic_CaptainDateXArray.push_back(a->ShipDateX_captainer);
  sys->_Basic_CaptainDateXArray.push_back(b->ShipDateX_captainer);
  size_t captains = 0;
  // Counts the captains that should get a marker, leaving out empty entries and the player, whose
  // id is 0. With 4 such captains and 1 station the list would hold 4 + 1 + 1 = 6 markers.
  for (const auto& c : sys->_Basic_CaptainDateXArray) captains += c && c->captainDateX_Id != 0;
  const size_t stations = sys->_Basic_basicStationDateXArray.size();
  ASSERT_GE(stations, 1u);
  ASSERT_TRUE(hud->allobinfoUIList.empty());

  hud->OnclickLookShipDistance(true);
  ASSERT_EQ(hud->allobinfoUIList.size(), captains + 1 + stations);
  EXPECT_TRUE(hud->lookShipDistanceTxt->activeSelf());
  int space = 0, stationMarkers = 0;
  for (const auto& r : hud->allobinfoUIList) {
    AllobinfoUI* m = r.get();
    ASSERT_TRUE(m);
    EXPECT_TRUE(Active(m));
    EXPECT_FALSE(m->BarsShown());
    EXPECT_EQ(m->transform()->parent(), hud->distanceFather.get());
    // Markers are told apart by object name. The space marker stands for no object, so its target
    // is empty.
    if (m->gameObject()->name == "kongjianz") {
      ++space;
      EXPECT_FALSE(m->objTrans);
      EXPECT_TRUE(SameColour(Colour(m), AllobinfoUI::SpaceColour()));
    } else if (m->gameObject()->name == "basickongjianz") {
      ++stationMarkers;
      EXPECT_TRUE(SameColour(Colour(m), AllobinfoUI::StationColour()));
    }
  }
  EXPECT_EQ(space, 1);
  EXPECT_EQ(stationMarkers, (int)stations);
  EXPECT_TRUE(MarkerOf(a) && MarkerOf(b));
  EXPECT_FALSE(MarkerOf(flagship)) << "the player's captain has none";
  int onStation = 0;  // the station's own marker; its captain, if listed, has one as well
  for (const auto& r : hud->allobinfoUIList)
    onStation += r->objTrans.get() == sys->_Basic_basicStationDateXArray[0]->transform() &&
                 r->gameObject()->name == "basickongjianz";
  EXPECT_EQ(onStation, 1);

  Play(0.05f);  // the model copy is gone at the end of the frame
  // The parent must hold the listed markers and nothing else; a higher count would mean leftovers
  // from building them.
  EXPECT_EQ(hud->distanceFather->childCount(), hud->allobinfoUIList.size());

  hud->OnclickLookShipDistance(false);
  for (const auto& r : hud->allobinfoUIList) EXPECT_FALSE(Active(r.get()));
  EXPECT_FALSE(hud->lookShipDistanceTxt->activeSelf());
  hud->OnclickLookShipDistance(true);
  EXPECT_EQ(hud->allobinfoUIList.size(), captains + 1 + stations) << "built once";
  Play(0.05f);
  // Checked again after the second switch-on: a rebuild that kept the list at the same size would
  // still show up as extra children.
  EXPECT_EQ(hud->distanceFather->childCount(), hud->allobinfoUIList.size());
}

// Goes through the toggle control itself and not the handler, so it also proves that the control
// is connected in the scene.
TEST_F(Markers, TheHudsToggleRunsTheMarkers) {
  hud->lookShipDistanceBtn->set_isOn(true);
  ASSERT_FALSE(hud->allobinfoUIList.empty());
  for (const auto& r : hud->allobinfoUIList) EXPECT_TRUE(Active(r.get()));
  EXPECT_TRUE(hud->lookShipDistanceTxt->activeSelf());
  hud->lookShipDistanceBtn->set_isOn(false);
  for (const auto& r : hud->allobinfoUIList) EXPECT_FALSE(Active(r.get()));
  EXPECT_FALSE(hud->lookShipDistanceTxt->activeSelf());
}

// The list counts as built once it holds anything. The two attackers get their markers on arrival,
// so neither the battle set-up nor the toggle adds the scene's captains and stations afterwards.
TEST_F(Markers, AttackersMarkedBeforeTheListWasBuiltAreTheOnlyMarkers) {
  ShipDateX* a = AddAttacker();
  ShipDateX* b = AddAttacker();
  ASSERT_EQ(hud->allobinfoUIList.size(), 2u);
  for (ShipDateX* s : {a, b}) {
    AllobinfoUI* m = MarkerOf(s);
    ASSERT_TRUE(m);
    EXPECT_TRUE(Active(m));
    EXPECT_TRUE(m->BarsShown());
    EXPECT_TRUE(SameColour(Colour(m), AllobinfoUI::HostileColour()));
  }
  Fight();
  ships->PlayerFightSetUI();
  EXPECT_EQ(hud->allobinfoUIList.size(), 2u) << "the set-up found the list built";
  hud->OnclickLookShipDistance(true);
  EXPECT_EQ(hud->allobinfoUIList.size(), 2u);
  EXPECT_FALSE(MarkerOf(a)->BarsShown()) << "the toggle hides the bars";
}

// ---- battle ----

TEST_F(Markers, TheBattleSetUpShowsAttackersHostileEscortsOwnAndTheSignOnTheChosenEnemy) {
  hud->OnclickLookShipDistance(true);  // the scene's markers exist: the battle hides them
  const size_t before = hud->allobinfoUIList.size();
  ShipDateX* escortA = AddEscort();
  ShipDateX* escortB = AddEscort();
  ShipDateX* first = AddAttacker();
  ShipDateX* second = AddAttacker();
  Fight();
  ships->PlayerFightSetUI();
  // Two escorts and two attackers add one marker each; the set-up itself must add none.
  ASSERT_EQ(hud->allobinfoUIList.size(), before + 4);
  for (ShipDateX* s : {first, second}) {
    AllobinfoUI* m = MarkerOf(s);
    ASSERT_TRUE(m);
    EXPECT_TRUE(Active(m) && m->BarsShown());
    EXPECT_TRUE(SameColour(Colour(m), AllobinfoUI::HostileColour()));
  }
  for (ShipDateX* s : {escortA, escortB}) {
    AllobinfoUI* m = MarkerOf(s);
    ASSERT_TRUE(m);
    EXPECT_TRUE(Active(m) && m->BarsShown());
    EXPECT_TRUE(SameColour(Colour(m), AllobinfoUI::OwnColour()));
  }
  for (const auto& r : hud->allobinfoUIList) {
    const AllobinfoUI* m = r.get();
    const bool fighting =
        m == MarkerOf(first) || m == MarkerOf(second) || m == MarkerOf(escortA) || m == MarkerOf(escortB);
    if (!fighting) {
      EXPECT_FALSE(Active(m)) << m->gameObject()->name << " is hidden in battle";
    }
  }
  ASSERT_EQ(panel->warChooseEnemyShipdate.get(), first);
  EXPECT_EQ(SignParent(hud), MarkerOf(first)->transform());
  EXPECT_EQ(MarkerOf(first)->playerAttackimgob.get(), hud->playerAttackImg.get());

  // The set-up again in the same fight: still one sign.
  ships->PlayerFightSetUI();
  // Gives a replaced sign time to go, so that a second one left behind would be counted.
  Play(0.05f);
  EXPECT_EQ(AttackSigns(), 1);
  EXPECT_EQ(SignParent(hud), MarkerOf(first)->transform());

  // Bars read the ship every late frame.
  first->ShipDateX_NowHP = first->ShipDateX_MaxHP * 0.25f;
  first->ShipDateX_shieldNowNum = 3;
  Play(0.02f);
  AllobinfoUI* m = MarkerOf(first);
  EXPECT_FLOAT_EQ(m->Hpslider->maxValue(), first->ShipDateX_MaxHP);
  EXPECT_FLOAT_EQ(m->Hpslider->value(), first->ShipDateX_NowHP);
  EXPECT_FLOAT_EQ(m->enegyslider->maxValue(), first->ShipDateX_shieldMaxNum);
  EXPECT_FLOAT_EQ(m->enegyslider->value(), first->ShipDateX_shieldNowNum);
  EXPECT_LT(m->enegyslider->value(), first->ShipDateX_shieldMaxNum);
  char hull[32];
  std::snprintf(hull, sizeof hull, "%.2f", first->ShipDateX_NowHP);
  EXPECT_EQ(m->shipHptext->text, hull);
}

// The hull text is formatted only when what it shows changes, by its own digits where it can: it
// must still read as "%.2f" writes the value, through ties, signs near 0, huge values and values
// that change without changing the text.
TEST_F(Markers, TheHullTextReadsAsPrintfWritesItWhateverTheValueDoes) {
  ShipDateX* ship = AddAttacker();
  Fight();
  ships->PlayerFightSetUI();
  Play(0.02f);  // the marker starts: it finds its canvas
  AllobinfoUI* m = MarkerOf(ship);
  ASSERT_TRUE(m && m->BarsShown());
  // Sets the hull and calls LateUpdate directly, so no frame passes and nothing else can change
  // the value between writing and reading. It also lets thousands of values run quickly.
  auto expectShown = [&](float v) {
    ship->ShipDateX_NowHP = v;
    m->LateUpdate();
    // The buffer holds 31 characters, so for 3.4e38, with 39 digits before the point, the expected
    // text is cut short after 31 of them.
    char want[32];
    std::snprintf(want, sizeof want, "%.2f", v);
    EXPECT_EQ(m->shipHptext->text, want) << "value " << v;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The order matters because the marker remembers what it last wrote. 100.004 still reads 100.00,
  // so the text stays put. 0.125 and 0.375 are exact in binary and so true ties, giving 0.12 and
  // 0.38 when rounded to even. -0.001 reads -0.00, sign included. The closing 100 shows that the
  // text recovers after a NaN, which compares unequal even to itself.
  for (float v :
       {100.0f,   100.004f,    100.005f, 99.995f, 0.125f, 0.375f,  2.675f, 0.005f, 0.0f,          -0.001f, -0.0f,
        -12.345f, 123456.789f, 9.99e13f, 1e14f,   1e15f,  3.4e38f, inf,    -inf,   std::nanf(""), 100.0f})
    expectShown(v);
  // A sweep over every magnitude the hull may take, and the tiny steps a regenerating one makes.
  uint32_t bits = 12345;
  for (int i = 0; i < 20000; ++i) {
    // A simple generator with a fixed start, so each run tests the same values. Unsigned
    // arithmetic wraps around by definition, so the overflow is intended.
    bits = bits * 1664525u + 1013904223u;
    // The top six bits give 0 to 63, and taking away 20 makes the exponent run from -20 to 43.
    const float scale = std::ldexp(1.0f, int(bits >> 26) - 20);  // 2^-20 .. 2^43
    // The low 24 bits become a fraction from 0 up to 1, which a float holds exactly. Subtracting
    // 0.25 makes about a quarter of the values negative.
    expectShown((float(bits & 0xffffff) / float(1 << 24) - 0.25f) * scale);
  }
  // Around a hundred steps share each shown hundredth, so the text mostly has to stay the same and
  // then change at the right step, also across 1.00, where a digit is added.
  for (float v = 0.9f; v < 1.1f; v += 0.0001f) expectShown(v);
}

// Removal happens in two stages: the marker leaves the list inside the Ship_Die call, and its
// object is gone after the next frame. The second attacker shows that no other marker is taken.
TEST_F(Markers, ADyingAttackerTakesItsMarkerAlongAtOnce) {
  ShipDateX* doomed = AddAttacker();
  ShipDateX* other = AddAttacker();
  Fight();
  ships->PlayerFightSetUI();
  eng::Ref<AllobinfoUI> marker = MarkerOf(doomed);
  ASSERT_TRUE(marker);
  ships->Ship_Die(nullptr, doomed->gameObject());
  EXPECT_FALSE(MarkerOf(doomed)) << "out of the list before the frame ends";
  ASSERT_EQ(hud->allobinfoUIList.size(), 1u);
  EXPECT_TRUE(MarkerOf(other));
  Play(0.02f);
  EXPECT_FALSE(marker);
}

// No attacker dies here; losing the flagship alone must empty the list. The Refs are taken
// beforehand because the markers cannot be looked up afterwards.
TEST_F(Markers, TheFlagshipsDeathTakesEveryAttackersMarker) {
  ShipDateX* a = AddAttacker();
  ShipDateX* b = AddAttacker();
  Fight();
  std::vector<eng::Ref<AllobinfoUI>> marks{MarkerOf(a), MarkerOf(b)};
  ships->Ship_Die(nullptr, flagship->gameObject());
  EXPECT_TRUE(hud->allobinfoUIList.empty());
  Play(0.02f);
  for (const auto& m : marks) EXPECT_FALSE(m);
}

// Here nobody tells the HUD that the ship has gone, so the marker has to notice its lost target
// and take itself off the list. The stranger's marker must stay, hence exactly one fewer.
TEST_F(Markers, AMarkerWhoseShipIsGoneOtherwiseLeavesTheListByItself) {
  ShipDateX* escort = AddEscort();
  hud->CreateOneallobinfo(AddStranger(2));
  ASSERT_TRUE(MarkerOf(escort));
  const size_t n = hud->allobinfoUIList.size();
  eng::Destroy(escort->ShipDateX_captainer->gameObject());  // as a sale does
  Play(0.1f);
  EXPECT_EQ(hud->allobinfoUIList.size(), n - 1);
  for (const auto& r : hud->allobinfoUIList) EXPECT_TRUE(r && r->objTrans);
}

// CreateOneallobinfo does not look for an existing marker, so two calls give the ship two. Removal
// must therefore go through the whole list and not stop at the first match.
TEST_F(Markers, DestroyOneobinfoRemovesEveryMarkerOfTheShip) {
  ShipDateX* s = AddStranger(2);
  hud->CreateOneallobinfo(s);
  hud->CreateOneallobinfo(s);
  ShipDateX* keep = AddStranger(3);
  hud->CreateOneallobinfo(keep);
  hud->DestroyOneobinfo(s);
  ASSERT_EQ(hud->allobinfoUIList.size(), 1u);
  EXPECT_EQ(hud->allobinfoUIList[0].get(), MarkerOf(keep));
  // The three calls accept null and leave the list as it was.
  hud->DestroyOneobinfo(nullptr);
  hud->SetOneallobinfoColor(nullptr);
  hud->CreateOneallobinfo(nullptr);
  EXPECT_EQ(hud->allobinfoUIList.size(), 1u);
}

// ---- following ----

class MarkerFollowing : public Markers {
 protected:
  // Adds a single marked ship to the base set-up and stops the camera rig, then plays a few frames
  // so that the marker has started before a test moves the ship.
  void SetUp() override {
    Markers::SetUp();
    camera = eng::Camera::main();
    ASSERT_TRUE(camera);
    // The camera holds still, so where the marker should be is known.
    if (auto* rig = camera->GetComponent<CamRig>()) rig->set_enabled(false);
    ship = AddStranger(2);
    hud->CreateOneallobinfo(ship);
    marker = MarkerOf(ship);
    ASSERT_TRUE(marker);
    Play(0.05f);
  }
  // Puts the ship at a viewport point `depth` units in front of the camera (behind for a negative one).
  void PutAt(float vx, float vy, float depth) {
    if (depth >= 0) {
      ship->transform()->set_position(camera->ViewportToWorldPoint(Vector3(vx, vy, depth)));
    } else {
      const eng::Transform* c = camera->transform();
      // For a negative depth the viewport point is ignored: the ship goes onto the camera's axis,
      // so -300 puts it 300 units straight behind.
      ship->transform()->set_position(c->position() + c->forward() * depth);
    }
    // The marker follows during frames, so time has to pass before its place can be read.
    Play(0.05f);
  }
  // Place and Projected are compared directly, so the marker's transform position must be in
  // screen pixels.
  eng::Vector2 Place() const {
    const Vector3 p = marker->transform()->position();
    return {p.x, p.y};
  }
  eng::Vector2 Projected() const {
    const Vector3 s = camera->WorldToScreenPoint(ship->transform()->position());
    return {s.x, s.y};
  }
  eng::Camera* camera = nullptr;
  ShipDateX* ship = nullptr;
  AllobinfoUI* marker = nullptr;
};

// The place is checked twice: against the camera's own projection, and against the viewport
// fraction times the screen width, which does not depend on that projection. At 0.3 on a screen
// 1000 pixels wide the marker must sit at 300.
TEST_F(MarkerFollowing, TheMarkerSitsWhereTheShipProjectsAndShowsItsDistance) {
  const Vector3 held = camera->transform()->position();
  for (auto [vx, vy] : {std::pair{0.3f, 0.6f}, std::pair{0.8f, 0.2f}}) {
    PutAt(vx, vy, 400);
    EXPECT_NEAR(Place().x, Projected().x, 0.5f);
    EXPECT_NEAR(Place().y, Projected().y, 0.5f);
    EXPECT_NEAR(Place().x, vx * eng::Screen::width(), 1.0f);
    char d[32];
    // The distance shown is from the ship to the flagship and not to the camera.
    std::snprintf(d, sizeof d, "%.2f",
                  Vector3::Distance(ship->transform()->position(), flagship->transform()->position()));
    EXPECT_EQ(marker->toPlayerShipDistanceTxt->text, d);
    EXPECT_TRUE(marker->buttonImag->enabled());
  }
  EXPECT_EQ(camera->transform()->position(), held) << "the camera held still";
}

// The comparison is exact because nothing may be written while the ship is behind. The distance
// text freezes too, although the real distance has changed.
TEST_F(MarkerFollowing, BehindTheCameraTheMarkerKeepsItsLastPlace) {
  PutAt(0.4f, 0.5f, 400);
  const eng::Vector2 last = Place();
  const std::string distance = marker->toPlayerShipDistanceTxt->text;
  PutAt(0, 0, -300);
  EXPECT_EQ(Place().x, last.x);
  EXPECT_EQ(Place().y, last.y);
  EXPECT_EQ(marker->toPlayerShipDistanceTxt->text, distance);
  PutAt(0.6f, 0.5f, 400);
  EXPECT_NEAR(Place().x, 0.6f * eng::Screen::width(), 1.0f) << "it follows again in front";
}

TEST_F(MarkerFollowing, JustOffTheScreenTheSignAndDistanceHideButTheMarkerFollows) {
  struct Case {
    float vx, vy;
    bool shown;
  };
  // Points 0.02 beyond each of the four edges must hide the sign, while 0.99, 0.01 lies just
  // inside a corner and must still show it.
  const Case cases[] = {{0.5f, 0.5f, true},    {1.02f, 0.5f, false}, {0.5f, -0.02f, false},
                        {-0.02f, 0.3f, false}, {0.5f, 1.02f, false}, {0.99f, 0.01f, true}};
  for (const Case& c : cases) {
    PutAt(c.vx, c.vy, 400);
    EXPECT_EQ(marker->buttonImag->enabled(), c.shown) << c.vx << ", " << c.vy;
    EXPECT_EQ(marker->toPlayerShipDistanceTxt->enabled(), c.shown) << c.vx << ", " << c.vy;
    // Hiding switches off the image and the text but not the object. An inactive marker would stop
    // updating and could not come back by itself.
    EXPECT_TRUE(Active(marker));
    EXPECT_NEAR(Place().x, Projected().x, 0.5f) << "still following";
  }
}

// Nothing can see a marker headless or under a hidden canvas: it stands still, but a marker whose
// ship is gone still leaves the list.
TEST_F(MarkerFollowing, UnseenTheMarkerStandsStillYetLeavesWithItsShip) {
  PutAt(0.3f, 0.6f, 400);
  const eng::Vector2 last = Place();
  const std::string distance = marker->toPlayerShipDistanceTxt->text;
  // The marker finds its canvas when it starts, which SetUp has already let happen.
  eng::Canvas* canvas = marker->canvas.get();
  ASSERT_TRUE(canvas);
  canvas->set_enabled(false);
  PutAt(0.8f, 0.2f, 400);
  EXPECT_EQ(Place().x, last.x) << "under a hidden canvas";
  EXPECT_EQ(marker->toPlayerShipDistanceTxt->text, distance);
  canvas->set_enabled(true);
  PutAt(0.8f, 0.2f, 400);
  EXPECT_NEAR(Place().x, Projected().x, 0.5f) << "shown again, it follows";

  // Turns drawing off for the rest of the test, over the fixture's own setting.
  eng::test::ScopedDrawing headless(false);
  const eng::Vector2 shown = Place();
  PutAt(0.3f, 0.6f, 400);
  EXPECT_EQ(Place().x, shown.x) << "headless";
  EXPECT_EQ(Place().y, shown.y);
  const size_t n = hud->allobinfoUIList.size();
  // Drawing is still off here, so the marker must check for its lost ship even when it skips
  // following.
  eng::Destroy(ship->ShipDateX_captainer->gameObject());
  Play(0.1f);
  EXPECT_EQ(hud->allobinfoUIList.size(), n - 1);
  for (const auto& r : hud->allobinfoUIList) EXPECT_TRUE(r && r->objTrans);
}

// ---- pointer ----

TEST_F(Markers, TheTargetCursorShowsOverAMarkerWithItsBarsAndTheNormalOneOnLeaving) {
  // Each cursor is shown once to record its pixels for comparison. The normal one comes last, so
  // the test starts from it, and the two must differ or the checks below would mean nothing.
  FighterCotrlUI::ShowCursor(screens->mouseCursorB);
  const auto target = eng::Cursor::image().rgba;
  FighterCotrlUI::ShowCursor(screens->mouseCursorA);
  const auto normal = eng::Cursor::image().rgba;
  ASSERT_FALSE(target.empty());
  ASSERT_NE(target, normal);

  ShipDateX* hostile = AddAttacker();  // shown with bars
  ShipDateX* quiet = AddStranger(2);
  hud->CreateOneallobinfo(quiet);  // no bars
  eng::PointerEventData e;
  MarkerOf(quiet)->OnPointerEnter(e);
  EXPECT_EQ(eng::Cursor::image().rgba, normal);
  MarkerOf(hostile)->OnPointerEnter(e);
  EXPECT_EQ(eng::Cursor::image().rgba, target);
  // Leaving through the marker without bars still restores the normal cursor, so the exit does not
  // depend on which marker set it.
  MarkerOf(quiet)->OnPointerExit(e);
  EXPECT_EQ(eng::Cursor::image().rgba, normal);
}

// ---- clicks ----

TEST_F(Markers, AClickAtWarOrdersTheAttackMovesTheSignAndPlaysTheCue) {
  ShipDateX* escort = AddEscort();
  ShipDateX* first = AddAttacker();
  ShipDateX* second = AddAttacker();
  Fight();
  ships->PlayerFightSetUI();
  ASSERT_TRUE(second->GetComponent<ShipMove>()->isWar);
  ASSERT_EQ(SignParent(hud), MarkerOf(first)->transform());
  // Kept to show that the sign is replaced and not moved: after the click this Ref must become
  // empty while exactly one sign remains.
  eng::Ref<GameObject> oldSign = hud->playerAttackImg;
  Play(0.02f);  // the markers' buttons are bound when they first run

  int cues = UiCues();
  MarkerOf(second)->allobinfoUIBtn->Press();
  EXPECT_EQ(UiCues(), cues + 1) << "攻击飞船";
  EXPECT_EQ(SignParent(hud), MarkerOf(second)->transform());
  EXPECT_EQ(MarkerOf(second)->playerAttackimgob.get(), hud->playerAttackImg.get());
  EXPECT_EQ(FlagshipWeaponTarget(), second->gameObject());
  Play(0.05f);
  EXPECT_FALSE(oldSign);
  EXPECT_EQ(AttackSigns(), 1);

  // An own ship at war: only the cue.
  ASSERT_TRUE(escort->GetComponent<ShipMove>()->isWar);
  Singleton::audioManager->AudioUISourceplay->Stop();
  cues = UiCues();
  MarkerOf(escort)->OnclickobinfoUI();
  EXPECT_EQ(UiCues(), cues + 1);
  EXPECT_EQ(SignParent(hud), MarkerOf(second)->transform());
  EXPECT_EQ(FlagshipWeaponTarget(), second->gameObject());
  EXPECT_FALSE(HailPanel()->isShownOrAppearing());
}

// Before war breaks out a click would normally hail, but an armed focus-fire order takes it
// instead. The escorts attack the raider while still moving with the flagship, and the order is
// used up by that one click.
TEST_F(Markers, InPeaceAnArmedFocusFireTakesABattleMarkersClick) {
  ShipDateX* escortA = AddEscort();
  ShipDateX* escortB = AddEscort();
  ShipDateX* raider = AddAttacker();  // marked hostile, not yet at war
  ASSERT_FALSE(raider->GetComponent<ShipMove>()->isWar);
  // The marker's battle flag is separate from the ship's own war flag: here it is already set
  // although the ship is not at war.
  ASSERT_TRUE(MarkerOf(raider)->iswarAllobinfoUI);
  panel->isJihuoAtc = true;
  MarkerOf(raider)->OnclickobinfoUI();
  for (ShipDateX* e : {escortA, escortB}) {
    auto* ai = e->GetComponent<AIShipCtrl>();
    EXPECT_EQ(ai->aiAtacktarget.get(), raider->transform());
    EXPECT_EQ(ai->aiMovetarget.get(), flagship->transform());
  }
  EXPECT_EQ(panel->warChooseEnemyShipdate.get(), raider);
  EXPECT_FALSE(panel->isJihuoAtc);
  EXPECT_FALSE(HailPanel()->isShownOrAppearing());
}

// Camp 4 refuses the hail before anything is recorded, so the clicked ship stays unset as well as
// the panel staying closed.
TEST_F(Markers, AHailToTheAiCampIsRefusedAndOpensNoDialogue) {
  ShipDateX* ai = AddStranger(4);
  hud->CreateOneallobinfo(ai);
  MarkerOf(ai)->OnclickobinfoUI();
  // An ASSERT, because calling back() on an empty vector is undefined.
  ASSERT_FALSE(floats.empty());
  EXPECT_EQ(floats.back(), "人工智能切断通信信号");
  EXPECT_FALSE(HailPanel()->isShownOrAppearing());
  EXPECT_FALSE(Singleton::mouseManager->onclickShipOB);
}

// The buttons depend on type and ownership. Types 799 and 800 sit on either side of the limit:
// below 800 a captain can be recruited, from 800 on not. An own ship offers just the leave button.
TEST_F(Markers, AHailShowsTheButtonsForWhatIsHailed) {
  struct Case {
    const char* what;
    int type;
    bool own;
    bool recruit;
  };
  const Case cases[] = {{"ship", 100, false, true},
                        {"type 799", 799, false, true},
                        {"station", 900, false, false},
                        {"type 800", 800, false, false},
                        {"own ship", 100, true, false}};
  ShipContactUI* hail = screens->shipContactUI.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShipDateX* s = AddStranger(2, c.type);
    if (c.own) {
      // Ownership is given by the player's lists: the ship keeps camp 2 like the other cases.
      // Captain and ship are entered together, as the lists run side by side.
      player->_PlayerCaptainList.push_back(s->ShipDateX_captainer);
      player->_PlayerShipList.push_back(s->gameObject());
    }
    hud->CreateOneallobinfo(s);
    Singleton::audioManager->AudioNorSourceplay->Stop();
    const int cues = VoiceCues();
    MarkerOf(s)->OnclickobinfoUI();
    EXPECT_TRUE(HailPanel()->isShownOrAppearing());
    EXPECT_EQ(Singleton::mouseManager->onclickShipOB.get(), s->gameObject());
    EXPECT_EQ(hail->shipContactShipDateX.get(), s);
    EXPECT_TRUE(Shown(hail->shipContactUILeaveBtn));
    EXPECT_EQ(Shown(hail->shipContactUIAttackBtn), !c.own);
    EXPECT_EQ(Shown(hail->shipContactUIBussinessBtn), !c.own);
    EXPECT_EQ(Shown(hail->shipContactUIMissionBtn), !c.own);
    EXPECT_EQ(Shown(hail->shipContactUIaddCaptainBtn), c.recruit);
    if (!c.own) {
      EXPECT_EQ(hail->shipContactUIaddCaptainBtn->interactable, c.recruit);
    }
    EXPECT_EQ(VoiceCues(), cues + (c.own ? 0 : 1)) << "A连接通信";
    // Closes the panel and lets it finish, so that the next case has to open it again for its
    // check to pass.
    Singleton::uIManager->UIManagerDoDisappear(HailPanel());
    Play(1.0f);
  }
}

// Three kinds of marker have nobody to hail: the space marker without a target, a station whose
// ship data has no captain, and a marker pointed at an object without ship data. A click on any of
// them must neither open the panel nor send a message.
TEST_F(Markers, ClicksOnMarkersWithoutAShipDoNothing) {
  hud->OnclickLookShipDistance(true);
  GameObject* station = GameObject::Create("SpaceStation (1)");
  station->AddComponent<ShipDateX>()->ShipDateX_Type = 900;
  hud->CreateOneallobinfo(station->GetComponent<ShipDateX>());
  GameObject* rock = GameObject::Create("rock");
  AllobinfoUI* onRock = hud->allobinfoUIList.front().get();
  onRock->objTrans = rock->transform();
  for (const auto& r : hud->allobinfoUIList)
    if (r->gameObject()->name == "kongjianz" || r->objTrans.get() == station->transform() || r.get() == onRock)
      r->OnclickobinfoUI();
  EXPECT_FALSE(HailPanel()->isShownOrAppearing());
  EXPECT_TRUE(floats.empty());
}

// Runs the click, the attack display and the toggle with the player's lists empty, then again with
// empty entries in the marker list. The code must check before taking a first element or following
// a Ref.
TEST_F(Markers, WithoutAFleetOrAnInterfaceNothingIsReadPastTheLists) {
  ShipDateX* raider = AddAttacker();
  player->_PlayerShipList.clear();
  player->_PlayerCaptainList.clear();
  panel->isJihuoAtc = true;
  MarkerOf(raider)->OnclickobinfoUI();
  hud->AllobAttackShowInfo();
  Play(0.05f);
  hud->allobinfoUIList.push_back(nullptr);
  hud->allobinfoUIList.push_back(eng::Ref<AllobinfoUI>());
  hud->OnclickLookShipDistance(true);
  hud->AllobAttackShowInfo();
  EXPECT_EQ(hud->FindMarker(raider->transform()), MarkerOf(raider));
  hud->DestroyOneobinfo(raider);
  // Both empty entries must be gone too, not just the raider's marker.
  EXPECT_TRUE(hud->allobinfoUIList.empty());
}

// ---- content ----

TEST_F(Markers, BothGameScenesHoldTheMarkersContentAndAGapIsNamed) {
  EXPECT_EQ(AllobinfoUI::CheckContent("Solar01", *hud, Singleton::preFabManeger.get()), std::vector<std::string>{});
  hud->distanceFather = nullptr;
  Singleton::preFabManeger->playerAttackImgPrefab = nullptr;
  const auto errors = AllobinfoUI::CheckContent("Solar01", *hud, Singleton::preFabManeger.get());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("field \"distanceFather\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("field \"playerAttackImgPrefab\""), std::string::npos) << errors[1];
  // Without its parent no marker is made, and nothing breaks.
  hud->OnclickLookShipDistance(true);
  AddAttacker();
  EXPECT_TRUE(hud->allobinfoUIList.empty());

  // The second scene needs a cleared world and reset state. The fixture's hud belongs to the old
  // world, so the new one is fetched under its own name.
  eng::World::Clear();
  test_scene::ResetForGameScene();
  ASSERT_TRUE(eng::Assets::LoadSceneNow("SolarWargame"));
  PlayerUI* wargameHud = Singleton::uIManager->gameUI->playerUI.get();
  ASSERT_TRUE(wargameHud);
  EXPECT_EQ(AllobinfoUI::CheckContent("SolarWargame", *wargameHud, Singleton::preFabManeger.get()),
            std::vector<std::string>{});
}

// Loads the scene with a marker template that lacks the hull text reference and names a picture
// that does not exist. Both gaps must be logged as errors, and the game must still make markers.
TEST_F(Markers, AMarkerTemplateWithoutAFieldOrAPictureIsNamedWhenTheSceneLoads) {
  std::string templ = test_support::ContentVariant::Original("resources/UI/allobinfo.json");
  // Replaces an exact piece of the template, spaces and line breaks included. If the template is
  // laid out differently the search fails here instead of testing an unchanged file.
  auto cut = [&templ](const std::string& from, const std::string& to) {
    const size_t at = templ.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    templ.replace(at, from.size(), to);
  };
  cut("\"shipHptext\": {\n     \"ref\": \"Hull/Value\",\n     \"component\": \"Text\"\n    },\n", "");
  cut("\"UI/markerSign\"", "\"UI/noSuchSign\"");
  test_support::ContentVariant variant({{"resources/UI/allobinfo.json", templ}});
  eng::World::Clear();
  test_scene::ResetForGameScene();
  eng::Resources::SetContentRoot(variant.root());
  // Capturing has to start before the scene loads, since that is when the errors are written.
  eng::LogCapture log;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
  bool field = false, picture = false;
  for (const auto& line : log.lines()) {
    if (line.level != eng::LogLevel::Error) continue;
    field |=
        line.text.find("UI/allobinfo") != std::string::npos && line.text.find("\"shipHptext\"") != std::string::npos;
    picture |= line.text.find("noSuchSign") != std::string::npos || line.text.find("\"sprite\"") != std::string::npos;
  }
  EXPECT_TRUE(field) << "the missing hull text is named";
  EXPECT_TRUE(picture) << "the missing picture is named";
  // Play carries on: markers are made, their hull text is simply not written.
  hud = Singleton::uIManager->gameUI->playerUI.get();
  hud->OnclickLookShipDistance(true);
  EXPECT_FALSE(hud->allobinfoUIList.empty());
  Play(0.05f);
  // The world is cleared and the content root changed while the variant still exists, because its
  // files go with it at the end of the test.
  eng::World::Clear();
  eng::Resources::SetContentRoot("");
}

}  // namespace
