// The campaign scene played headless from a new campaign: the flagship, placed by start-up on the
// first system's arrival point beside the station, docks at the first scan of the orbit; ten
// minutes of play then log no error but start-up's own diagnostic.
#include <gtest/gtest.h>

#include "support/GameSceneReset.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "integration/long_games.h"
#include "interface/GameUI.h"
#include "interface/MuenUI.h"
#include "interface/PlayerUI.h"
#include "interface/ShipPosUI.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "station/StationDateX.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "support/DrawingForTests.h"
#include "world/CamRig.h"
#include "world/SolarManager.h"
#include "world/StationContrl.h"
#include "world/SunVisuals.h"

namespace {

using test_scene::Play;

// Three tests, each starting from its own freshly reset and loaded campaign scene, so nothing one
// of them does reaches the next. Game time moves only when a test calls Play or RunHeadless; in
// between, the objects are read through the singletons and hold still. The docking test samples
// the state on both sides of the first scan, the long run gathers the log, and the halo test moves
// the camera and measures the angles again. Flagship reads the player manager's list, so it is
// usable only once SetUp has loaded the scene.
class Solar01 : public ::testing::Test {
 protected:
  void SetUp() override {
    test_scene::ResetForGameScene();
    // Set between the reset and the load, so the scene starts with the flag already in place. A
    // failed load is fatal here: the test body is skipped, while TearDown still runs.
    NewOrLoad::newOrloads = 1;
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
  }
  void TearDown() override {
    test_scene::EndGameScene();
  }
  // A borrowed pointer to the ship of captain 0. With an empty captain list, at(0) throws instead
  // of reading past the end.
  static ShipDateX* Flagship() {
    return Singleton::playerManager->_PlayerCaptainList.at(0)->captainDateX_shipDatx.get();
  }
};

TEST_F(Solar01, ANewCampaignDocksTheFlagshipAtTheFirstScan) {
  ShipDateX* flagship = Flagship();
  ASSERT_NE(flagship, nullptr);
  EXPECT_EQ(Singleton::solarManager->nowSolar.solarMID, 0);
  auto* move = flagship->GetComponent<ShipMove>();
  // Two samples bracket the scan: still free after 0.9 s, docked after 0.9 + 0.2 = 1.1 s. A scan
  // that came at once, or much later, would fail one of the two.
  Play(0.9f);
  EXPECT_FALSE(move->isInStation);
  Play(0.2f);
  EXPECT_TRUE(move->isInStation);

  auto* station = Singleton::solarManager->solarSatationDateX->GetComponent<StationContrl>();
  ASSERT_NE(station, nullptr);
  // The list holds references, so the raw pointer is wrapped in one to be compared with its
  // entries.
  EXPECT_NE(std::find(station->inStationShips.begin(), station->inStationShips.end(), eng::Ref<ShipDateX>(flagship)),
            station->inStationShips.end());
  EXPECT_FLOAT_EQ(Singleton::timeManager->gameTypeWarTimer, TimeManager::kParked);
  GameUI* ui = Singleton::uIManager->gameUI.get();
  ASSERT_NE(ui, nullptr);
  ShipStationUI* screens = ui->shipStationUI.get();
  // The station screens must point at the very object the solar manager holds, not merely at some
  // station.
  EXPECT_EQ(screens->stationPlayerChoosStationContrl.get(), station);
  EXPECT_NE(screens->stationPlayerChoosStationdatex.get(), nullptr);
  EXPECT_TRUE(screens->stationBannerUI->gameObject()->activeInHierarchy());
  // activeSelf reads the button's own switch, so a hidden parent would not satisfy this; the
  // banner above needs its parents active too.
  EXPECT_FALSE(ui->playerUI->menuBtn->gameObject()->activeSelf());
  EXPECT_NE(ui->muenUI.get(), nullptr);  // the HUD's menu button opens the in-game menu
  ASSERT_NE(ui->playerUI->shipPosUI.get(), nullptr);
  EXPECT_EQ(ui->playerUI->shipPosUI->shipPosUITxt->text, "欢迎来到：联邦中心站");
  AudioManager* audio = Singleton::audioManager.get();
  // Fatal, because the next lines read through both pointers.
  ASSERT_TRUE(audio->musicplay && audio->musicplay->clip);
  EXPECT_EQ(audio->musicplay->clip->name, "空间站_loop");
  EXPECT_TRUE(audio->musicplay->loop);
}

// All ten minutes in the Release pass, the first three under the sanitizers.
TEST_F(Solar01, TenMinutesLogNoErrorButStartUps) {
  // Capture begins after SetUp, so whatever the scene load logged is outside it and the expected
  // error text is empty.
  eng::LogCapture log;
  eng::Application::RunHeadless(long_games::GameTime(600));
  std::string errors;
  for (const auto& line : log.lines())
    if (line.level == eng::LogLevel::Error) errors += line.text + "\n";
  EXPECT_EQ(errors, "") << errors;
  EXPECT_TRUE(Flagship()->GetComponent<ShipMove>()->isInStation);
}

TEST_F(Solar01, EverySunsHaloFacesTheCameraWhereverItGoes) {
  // Lives to the end of the test, so both Play calls below run under it.
  eng::test::ScopedDrawing drawing;
  std::vector<LookAtScript*> boards;
  for (LookAtScript* b : eng::World::FindObjectsOfType<LookAtScript>())
    if (b->gameObject()->activeInHierarchy()) boards.push_back(b);
  // With no boards the loops below would pass without checking anything.
  ASSERT_FALSE(boards.empty()) << "the system's sun has its halo";
  eng::Transform* cam = eng::Camera::main()->transform();
  // The cosine of the angle between the board's forward axis and the direction to the camera: 1 is
  // face on, -1 is turned away. The tolerance of 1e-3 allows about 2.6 degrees.
  auto facing = [&](const LookAtScript* b) {
    const eng::Vector3 to = cam->position() - b->transform()->position();
    return eng::Vector3::Dot(b->transform()->forward(), to.normalized());
  };
  Play(1.0f / 60);
  for (const LookAtScript* b : boards) EXPECT_NEAR(facing(b), 1, 1e-3f) << b->transform()->parent()->name();
  // Out of the rig, which would take it back to the flagship.
  if (auto* rig = cam->GetComponent<CamRig>()) rig->set_enabled(false);
  // Passing true keeps the world position, so the move below starts from where the camera was. It
  // shifts about 4717 units, sideways and down, so a board must tilt as well as turn to follow.
  cam->SetParent(nullptr, true);
  cam->set_position(cam->position() + eng::Vector3(4000, -2500, 0));
  Play(1.0f / 60);
  for (const LookAtScript* b : boards) EXPECT_NEAR(facing(b), 1, 1e-3f) << "after the camera moved";
}

}  // namespace
