// The star map in the campaign scene, docked at the first station: one build per opening, a proxy
// per sun placed at 1/10000 scale off the camera, the system panel's texts, the one selection ring,
// the go button's two refusals and the departure, the new-game tip, the camera handed back, a
// battle closing the map and a pointer press reaching a proxy through its collider.
#include <gtest/gtest.h>

#include "support/GameSceneReset.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/physics/PointerPick.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "interface/TipsTxt.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "world/CamRig.h"
#include "world/MapUI.h"
#include "world/Min3DmapOb.h"
#include "world/MiniMap.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// Each test runs in a freshly loaded scene with the fleet docked. The raw pointers are borrowed
// from scene objects, so none may be used once TearDown has ended the scene.
class StarMap : public ::testing::Test {
 protected:
  // Both NewOrLoad flags are set before the load, so the scene's start-up code already sees them.
  // A fatal assertion in here skips the test body, but TearDown still runs.
  void SetUp() override {
    test_scene::ResetForGameScene();
    NewOrLoad::newOrloads = 1;
    NewOrLoad::newgame = 0;
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
    Play(1.2f);  // docked
    hud = Singleton::uIManager->gameUI->playerUI.get();
    map = hud->minimap.get();
    rig = eng::Camera::main()->GetComponent<CamRig>();
    captain = Singleton::playerManager->_PlayerCaptainList.at(0).get();
    flagship = captain->captainDateX_shipDatx.get();
    ASSERT_TRUE(hud && map && rig && captain && flagship && hud->mapUI);
    // The listener captures this fixture, so it must be removed before the fixture is destroyed.
    // The message kind is dropped: Said counts texts of every kind.
    feed = WarInfoFeed::Add([this](WarInfoFeed::Kind, const std::string& text) { messages.push_back(text); });
  }
  void TearDown() override {
    // The listener goes first, so nothing said while the scene is ending reaches this fixture.
    WarInfoFeed::Remove(feed);
    test_scene::EndGameScene();
  }
  static void Play(float seconds) {
    // The half rounds to the nearest frame, so 1.2 s is 72 frames and 0.05 s is 3. Even a zero
    // duration runs one frame.
    const int frames = std::max(1, (int)(seconds * 60 + 0.5f));
    for (int i = 0; i < frames; ++i) eng::Application::RunFrame(1.0f / 60);
  }
  // The list is empty while the map is closed, and its pointers die with the map, so ask again
  // after each reopening.
  std::vector<Min3DmapOb*> Proxies() const {
    return map->min3dmpaF ? map->min3dmpaF->GetComponentsInChildren<Min3DmapOb>() : std::vector<Min3DmapOb*>{};
  }
  // The match is on the system's solarMID, not on list position. The result is null when no proxy
  // matches, which includes a closed map.
  Min3DmapOb* ProxyOf(int system) const {
    for (Min3DmapOb* p : Proxies())
      if (p->map3Dsolarsolt && p->map3Dsolarsolt->solarHell.solarMID == system) return p;
    return nullptr;
  }
  // This one goes by position in solarMList. The tests pass the same number here and to ProxyOf,
  // so they rely on position and solarMID agreeing.
  SolarSolt* System(int i) const { return Singleton::solarManager->solarMList.at((size_t)i).get(); }
  MapUI* Panel() const { return hud->mapUI.get(); }
  // The whole string has to match, colour tags included. Returning a count lets a test prove that
  // a message was said exactly once.
  int Said(const std::string& text) const { return (int)std::count(messages.begin(), messages.end(), text); }

  PlayerUI* hud = nullptr;
  MiniMap* map = nullptr;
  CamRig* rig = nullptr;
  CaptainDateX* captain = nullptr;
  ShipDateX* flagship = nullptr;
  int feed = 0;
  std::vector<std::string> messages;
};

TEST_F(StarMap, OpeningBuildsOneMapWithAProxyPerSunAroundTheAnchor) {
  const Vector3 camera = eng::Camera::main()->transform()->position();
  // The anchor has to be worked out before the map opens, because opening gives the camera a new
  // target and moves it.
  const Vector3 anchor = camera + Vector3(20000, 200, 20000);
  map->CreateMin3dMap();
  GameObject* root = map->min3dmpaF.get();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "min3dmpaF");
  map->CreateMin3dMap();
  EXPECT_EQ(map->min3dmpaF.get(), root) << "opening twice builds once";
  // Three independent counts have to agree: the tagged objects in the scene, the proxies and the
  // manager's list. A missing or doubled proxy breaks one of the equalities.
  EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("sun").size(), Proxies().size());
  EXPECT_EQ(Proxies().size(), Singleton::solarManager->solarOblist.size());
  EXPECT_EQ(rig->camRigTarget.get(), root->transform());
  EXPECT_FLOAT_EQ(rig->carmeraDistance, 4.5f);

  Play(0.1f);  // the camera has turned to the map; the proxies keep their places
  // At coordinates near 20000 neighbouring floats lie about 0.002 apart, so a much tighter
  // tolerance than 0.01 would fail on rounding alone.
  EXPECT_LT(Vector3::Distance(root->transform()->position(), anchor), 1e-2f);
  for (Min3DmapOb* p : Proxies()) {
    SCOPED_TRACE(p->gameObject()->name);
    // A sun at (50000, 0, 0) gets its proxy at the anchor plus (5, -0.05, 0): the position is
    // scaled first, then lowered by a fixed 0.05.
    const Vector3 want = p->mini3DmapTransform->position() / 10000 + anchor - Vector3(0, 0.05f, 0);
    EXPECT_LT(Vector3::Distance(p->transform()->position(), want), 1e-2f);
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, 0.15f);
    ASSERT_TRUE(p->map3Dsolarsolt);
  }
  bool plane = false, ring = false;
  for (eng::Transform* child : root->transform()->children()) {
    // rfind from position 0 is a prefix test, so a suffix added to the name of an instantiated
    // object does not matter.
    if (child->gameObject()->name.rfind("min3dMapPlane", 0) == 0) {
      plane = true;
      EXPECT_LT(Vector3::Distance(child->localPosition(), {0, -0.3f, 0}), 1e-4f);
    }
    if (child->gameObject()->name.rfind("minmap3dRing", 0) == 0) {
      ring = true;
      // The fleet ring uses the same 1/10000 scale as the proxies but without their 0.05 drop.
      const Vector3 want = flagship->transform()->position() / 10000 + anchor;
      EXPECT_LT(Vector3::Distance(child->position(), want), 1e-2f);
    }
  }
  EXPECT_TRUE(plane) << "no map plane";
  EXPECT_TRUE(ring) << "no fleet ring";
}

TEST_F(StarMap, PressingASunFillsThePanelAndMovesTheOneSelectionRing) {
  // This is a reference into the live system, so the values set here are the ones the panel reads
  // when the proxy is pressed.
  SolarM& s = System(1)->solarHell;
  s.solarInerLv = 3;
  s.solarEnemyNum = 5;
  s.solarHpLv = 1.5f;
  s.solarShieldLv = 2;
  map->CreateMin3dMap();
  Min3DmapOb* one = ProxyOf(1);
  ASSERT_NE(one, nullptr);
  // The handler is called directly, leaving out the camera and the colliders. The last test covers
  // that route.
  one->OnMouseDown();
  MapUI* panel = Panel();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(hud->mapUIns.get(), panel);
  EXPECT_EQ(panel->transform()->parent(), map->transform());
  EXPECT_EQ(panel->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(panel->moveSolarTransf.get(), s.endPosOb->transform());
  EXPECT_EQ(panel->solarNameTxt->text, s.solarCNname);
  EXPECT_EQ(panel->solarShipLvTxt->text, "准入等级 实习*中尉");
  EXPECT_EQ(panel->solarShipNumTxt->text, "敌舰规模  5 艘");
  // 1.5 keeps its decimal, while the shield level 2 below must print without one.
  EXPECT_EQ(panel->solarShipHPLvTxt->text, "敌舰强度  1.5");
  EXPECT_EQ(panel->solarShipShieldLvxt->text, "敌舰防护  2");
  EXPECT_EQ(rig->camRigTarget.get(), one->transform());
  GameObject* ring = map->minmap3dRing.get();
  ASSERT_NE(ring, nullptr);
  // The ring hangs under the map's root, so it goes when the map is closed.
  EXPECT_EQ(ring->transform()->parent(), map->min3dmpaF->transform());
  EXPECT_LT(Vector3::Distance(ring->transform()->position(), one->transform()->position()), 1e-3f);
  const eng::Color tint = ring->GetComponent<eng::Renderer>()->material()->GetColor("_TintColor");
  EXPECT_EQ(tint, eng::Color(1, 0.922f, 0.016f, 1));

  Min3DmapOb* two = ProxyOf(2);
  two->OnMouseDown();
  // Comparing with the first pointer catches a second ring being made while the old one stays
  // behind.
  EXPECT_EQ(map->minmap3dRing.get(), ring) << "the same ring moves";
  EXPECT_LT(Vector3::Distance(ring->transform()->position(), two->transform()->position()), 1e-3f);
  EXPECT_EQ(panel->solarNameTxt->text, System(2)->solarHell.solarCNname);
  EXPECT_EQ(Panel(), panel);
}

TEST_F(StarMap, ClosingHidesThePanelHandsTheCameraBackAndReopeningShowsItAgain) {
  // The camera's settings are saved before opening, which changes the distance to 4.5. Read later,
  // they would only compare the map's values with themselves.
  const Vector3 offset = rig->offset;
  const float pitch = rig->y, distance = rig->carmeraDistance;
  map->CreateMin3dMap();
  Play(0.05f);
  ProxyOf(3)->OnMouseDown();
  map->CloseMin3dMap();
  map->CloseMin3dMap();  // closed already: harmless
  // The camera is checked after three more frames, so a rig still drawn towards the map would show
  // up.
  Play(0.05f);
  EXPECT_FALSE(map->min3dmpaF);
  EXPECT_FALSE(map->minmap3dRing);
  // The panel is only hidden, not destroyed, which is why it can still be reached here and shown
  // again below.
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  EXPECT_EQ(rig->camRigTarget.get(), flagship->transform());
  EXPECT_EQ(rig->offset, offset);
  EXPECT_FLOAT_EQ(rig->y, pitch);
  EXPECT_FLOAT_EQ(rig->carmeraDistance, distance);

  map->CreateMin3dMap();
  EXPECT_FALSE(map->minmap3dRing) << "the selection ring comes with the first press";
  ProxyOf(4)->OnMouseDown();
  EXPECT_TRUE(Panel()->gameObject()->activeSelf());
  EXPECT_EQ(Panel()->solarNameTxt->text, System(4)->solarHell.solarCNname);
}

// SetUp left newgame at 0, the value for which the tip appears.
TEST_F(StarMap, TheFirstSunCarriesTheNewGameTipWhileTheMapIsOpen) {
  map->CreateMin3dMap();
  GameObject* tip = Singleton::preFabManeger->newgameTips.get();
  ASSERT_NE(tip, nullptr);
  auto* label = tip->GetComponent<TipsTxt>();
  EXPECT_EQ(label->tiptext->text, "实习-少尉\n练手星系");
  EXPECT_EQ(label->targetUIobtran->gameObject()->name, "Sun (1)");
  map->CloseMin3dMap();
  Play(0.05f);
  EXPECT_FALSE(Singleton::preFabManeger->newgameTips);

  // The flag is looked at on each opening: changing it between two openings is enough to suppress
  // the tip.
  NewOrLoad::newgame = 1;  // a loaded game has no tip
  map->CreateMin3dMap();
  EXPECT_FALSE(Singleton::preFabManeger->newgameTips);
}

TEST_F(StarMap, TheGoButtonRefusesALowRankAndTheCurrentTargetAndOtherwiseSendsTheFleet) {
  // The entry rank is 3, so the captain's level 2 is refused below and level 3 is let in.
  System(1)->solarHell.solarInerLv = 3;
  ShipStationUI* screens = Singleton::uIManager->gameUI->shipStationUI.get();
  screens->stationBannerUI->OpenSolarMap();  // the station menu's leave button
  ASSERT_TRUE(map->min3dmpaF);
  ProxyOf(1)->OnMouseDown();
  Play(0.05f);  // the panel has started: its button is bound
  captain->captainDateX_shipLevel = 2;
  Panel()->gotoSolarBtn->Press();
  EXPECT_EQ(Said("<color=#FF0000>军衔等级不够无法进入</color>"), 1);
  EXPECT_TRUE(flagship->GetComponent<ShipMove>()->isInStation) << "refused: the fleet stays";
  EXPECT_TRUE(Panel()->gameObject()->activeSelf());

  captain->captainDateX_shipLevel = 3;  // equal to the entry rank: allowed
  Panel()->gotoSolarBtn->Press();
  // The new destination and the two travel flags are checked with no frame in between, so they
  // have to be set by the press itself.
  EXPECT_EQ(Singleton::solarManager->nowSolar.solarMID, 1);
  auto* move = flagship->GetComponent<ShipMove>();
  EXPECT_FALSE(move->isInStation);
  EXPECT_TRUE(move->isLeaveStation);
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  EXPECT_FALSE(map->min3dmpaF) << "leaving closes the map";
  EXPECT_FALSE(screens->stationBannerUI->bannerInterface->isShownOrAppearing());
  Play(1.2f);
  EXPECT_EQ(screens->stationBannerUI->stationbannerHeadTxt->text, "自动驾驶系统启动，舰长祝您好运");

  Play(9);  // turned, run out and set on the autopilot to system 1's arrival point
  EXPECT_EQ(flagship->GetComponent<AIShipCtrl>()->aiMovetarget.get(), System(1)->transform());
  // The map can be opened again in flight. System 1 is still the current target, so this press
  // meets the second refusal although the rank is sufficient.
  map->CreateMin3dMap();
  ProxyOf(1)->OnMouseDown();
  Play(0.05f);
  Panel()->gotoSolarBtn->Press();
  EXPECT_EQ(Said("<color=#FF0000>已经前往该星系了</color>"), 1);
}

TEST_F(StarMap, TheStartOfABattleClosesTheMapAndLeavesTheCameraAloneWhenItIsClosed) {
  GameObject* elsewhere = GameObject::Create("elsewhere");
  rig->camRigTarget = elsewhere->transform();
  // The map has never been opened in this test, so closing it must not hand the camera to the
  // flagship as a real close does.
  map->CloseMin3dMap();
  EXPECT_EQ(rig->camRigTarget.get(), elsewhere->transform()) << "a closed map keeps its hands off the camera";
  map->CreateMin3dMap();
  GameObject* attacker = GameObject::Create("attacker");
  // A bare ship component is enough to make the attacker list non-empty. PlayerFightSetUI is then
  // called by hand instead of waiting for a fight.
  Singleton::shipManager->attackTOplayerlist.push_back(attacker->AddComponent<ShipDateX>());
  Singleton::shipManager->PlayerFightSetUI();
  EXPECT_FALSE(map->min3dmpaF);
  Singleton::shipManager->attackTOplayerlist.clear();
}

TEST_F(StarMap, APointerPressThroughTheCameraReachesTheProxyUnderIt) {
  map->CreateMin3dMap();
  Play(0.1f);  // the camera orbits the map and the colliders are in the world
  Min3DmapOb* target = nullptr;
  eng::Camera* camera = eng::Camera::main();
  for (Min3DmapOb* p : Proxies()) {
    const Vector3 screen = camera->WorldToScreenPoint(p->transform()->position());
    // A positive z means the proxy is in front of the camera. Points behind it also get screen
    // coordinates, so x and y alone would not do. The last match is kept.
    if (screen.z > 0 && screen.x > 0 && screen.y > 0) target = p;
  }
  ASSERT_NE(target, nullptr) << "no sun in view";
  // Projecting the centre to the screen and back gives a ray through the middle of the proxy's
  // collider.
  const eng::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(target->transform()->position()));
  eng::PointerPick::Press(ray.origin, ray.direction);
  EXPECT_TRUE(Panel()->gameObject()->activeSelf());
  // An open panel only proves that some proxy was hit. This check would fail if a nearer one had
  // caught the ray.
  EXPECT_EQ(Panel()->moveSolarTransf.get(), target->map3Dsolarsolt->transform());
}

}  // namespace
