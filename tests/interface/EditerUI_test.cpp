// The developers' panel in the campaign scene: only a game started with --dev keeps it; the sixth
// F10 release grants money and experience and shows it; its buttons cycle the camera over the
// scene's ships, make the flagship's weapons overwhelming and set its top speed every frame.
#include <gtest/gtest.h>

#include "support/GameSceneReset.h"

#include "core/CaptainDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "interface/EditerUI.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipMove.h"
#include "world/CamRig.h"

namespace {

// Loads the campaign with or without developer mode and drives the panel through simulated keys
// and button presses, running whole frames so that the panel's own update reacts.
class DeveloperPanel : public ::testing::Test {
 protected:
  void Load(bool dev) {
    test_scene::ResetForGameScene();
    // Set after the reset and before the scene loads, so the panel finds the permission already
    // decided when it wakes.
    EditerUI::allowed = dev;
    NewOrLoad::newOrloads = 1;
    NewOrLoad::nowSence = "Solar01";
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
    Frame();
    Frame();
  }
  void TearDown() override {
    // The permission is static and would otherwise carry over into later tests.
    EditerUI::allowed = false;
    test_scene::EndGameScene();
  }
  static void Frame() {
    eng::Input::BeginFrame();
    eng::Application::RunFrame(1.0f / 60);
  }
  // Press and release fall in separate frames, because the panel acts on the release; each call
  // therefore runs two frames.
  static void Release(eng::KeyCode key) {
    eng::Input::BeginFrame();
    eng::Input::SimulateKeyDown(key);
    eng::Application::RunFrame(1.0f / 60);
    eng::Input::BeginFrame();
    eng::Input::SimulateKeyUp(key);
    eng::Application::RunFrame(1.0f / 60);
  }
  static EditerUI* Panel() {
    auto* ob = eng::GameObject::Find("EditerUI");
    // A panel marked destroyed counts as absent, even if it can still be found by name.
    return ob && !ob->isDestroyed() ? ob->GetComponent<EditerUI>() : nullptr;
  }
  static CaptainDateX* Player() { return Singleton::playerManager->_PlayerCaptainList.at(0).get(); }
};

TEST_F(DeveloperPanel, APlayersGameHasNoPanelAndF10DoesNothing) {
  Load(false);
  EXPECT_EQ(Panel(), nullptr);
  const float money = Player()->captainDateX_money;
  // Eight releases, more than the six that would open the panel in a developer's game.
  for (int i = 0; i < 8; ++i) Release(eng::KeyCode::F10);
  EXPECT_EQ(Player()->captainDateX_money, money);
}

TEST_F(DeveloperPanel, TheSixthF10ReleaseGrantsAndShowsThePanel) {
  Load(true);
  EditerUI* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->editorOb->activeSelf());
  // A small known sum shows that the first five releases grant nothing and that the sixth sets the
  // money to 1e8 rather than adding to it.
  Player()->captainDateX_money = 10;
  for (int i = 0; i < 5; ++i) Release(eng::KeyCode::F10);
  EXPECT_EQ(Player()->captainDateX_money, 10);
  EXPECT_FALSE(panel->editorOb->activeSelf());
  Release(eng::KeyCode::F10);
  EXPECT_EQ(Player()->captainDateX_money, 1e8f);
  EXPECT_EQ(Player()->captainDateX_Exp, 1e8f);
  EXPECT_TRUE(panel->editorOb->activeSelf());

  Release(eng::KeyCode::F8);
  EXPECT_FALSE(panel->gameuiOb->activeSelf());
  Release(eng::KeyCode::F7);
  EXPECT_TRUE(panel->gameuiOb->activeSelf());
  Release(eng::KeyCode::F9);
  EXPECT_FALSE(panel->editorOb->activeSelf());
}

TEST_F(DeveloperPanel, ButtonsCycleTheViewArmTheFlagshipAndSetItsSpeed) {
  Load(true);
  EditerUI* panel = Panel();
  ASSERT_NE(panel, nullptr);
  panel->editorOb->SetActive(true);  // its buttons work while it is shown
  // A reference to the game's own list, so the ship appended below is one the panel's button
  // cycles through too.
  auto& ships = Singleton::systemManager->_Basic_shipDateXArray;
  ASSERT_FALSE(ships.empty());
  // A second ship to look at: the station's own record.
  for (eng::GameObject* station : eng::GameObject::FindGameObjectsWithTag("Stations"))
    if (auto* body = station->GetComponentInChildren<ShipDateX>(true)) ships.push_back(body);
  ASSERT_GE(ships.size(), 2u);
  CamRig* rig = eng::Camera::main()->GetComponent<CamRig>();
  for (size_t i = 1; i <= ships.size(); ++i) {
    panel->changeShipviewBtn->Press();
    // The view starts at index 0, so the first press goes to 1. With two ships the second press
    // gives 2 % 2 = 0, the first ship again.
    const size_t at = i % ships.size();  // past the last ship: the first again
    EXPECT_EQ(panel->viewIndex, (int)at);
    EXPECT_EQ(rig->camRigTarget.get(), ships[at]->transform());
  }
  // Chooses the flagship as the ship that the weapon button and the speed slider then act on.
  panel->getediotrplayershipda->Press();
  ShipDateX* flagship = Singleton::playerManager->_PlayerShipList.at(0)->GetComponent<ShipDateX>();
  EXPECT_EQ(panel->editorchoseshipdax.get(), flagship);

  panel->addweapondeamgeBtn->Press();
  // Counts the weapons that were checked. Empty mounts and weapons without a turret record are
  // skipped, so without the count the loop could pass having checked nothing.
  int armed = 0;
  for (const auto& w : flagship->GetComponent<ShipEquip>()->ship_weaponList)
    if (w)
      if (auto* record = w->GetComponent<NormalTurretCtrl>()) {
        EXPECT_EQ(record->shipArmo_damge, 999999);
        EXPECT_EQ(record->shield_damge, 999999);
        ++armed;
      }
  EXPECT_GT(armed, 0);

  panel->editorspeed->set_value(7.5f);
  // The slider only holds the value; the ship's top speed is written when a frame runs.
  Frame();
  EXPECT_FLOAT_EQ(flagship->GetComponent<ShipMove>()->shipMove_maxForwardSpeed, 7.5f);
  EXPECT_GE(panel->stationsDrop->options.size(), 1u);
}

}  // namespace
