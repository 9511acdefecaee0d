// The phone's hold buttons in the campaign scene: the climb buttons' values reach the flagship
// only while held, the camera's touch orbit pauses meanwhile, and the view button holds the rear
// view of the flagship.
#include <gtest/gtest.h>

#include "support/GameSceneReset.h"

#include <vector>

#include "core/EventCenter.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "interface/GameUI.h"
#include "interface/LongPressButtons.h"
#include "interface/PhoneUI.h"
#include "ships/PlayerShipContrl.h"
#include "ships/ShipMove.h"
#include "world/CamRig.h"

namespace {

using test_scene::Play;

// Calls the hold buttons' pointer handlers directly and reads the effect on the flagship's
// controls, its movement and the camera rig. The fixture chooses phone mode and the scene before
// loading, lets start-up run, and then picks up the panel and the first player ship. Its listener
// joins last, so `heard` holds the joystick events sent during the test, in order. The desktop
// test stands outside the fixture and does its own set-up and cleaning.
class PhoneControls : public ::testing::Test {
 protected:
  void SetUp() override {
    test_scene::ResetForGameScene();
    NewOrLoad::phoneOrPc = 1;
    NewOrLoad::newOrloads = 1;
    NewOrLoad::nowSence = "Solar01";
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
    Play(0.2f);
    phone = Singleton::uIManager->gameUI->phoneUI.get();
    ASSERT_NE(phone, nullptr);
    flagship = Singleton::playerManager->_PlayerShipList.at(0).get();
    ASSERT_NE(flagship, nullptr);
    EventCenter::AddListener(OneEventType::Event_UI_Joystickmove,
                             OneCallBack::Bind(this, "joystick", [this](const std::any& a) {
                               heard.push_back(std::any_cast<bool>(a));
                             }));
  }
  void TearDown() override {
    test_scene::EndGameScene();
    // The mode is a static and would carry over into later tests.
    NewOrLoad::phoneOrPc = 0;
  }

  PhoneUI* phone = nullptr;
  eng::GameObject* flagship = nullptr;
  std::vector<bool> heard;
  eng::PointerEventData finger{};
};

TEST_F(PhoneControls, TheClimbButtonsDriveTheFlagshipOnlyWhileHeld) {
  EXPECT_TRUE(phone->gameObject()->activeInHierarchy());
  LongPressUPButton* up = phone->joyUpbtn.get();
  LongPressDownButton* down = phone->joyDownbtn.get();
  ASSERT_TRUE(up && down);
  auto* hands = flagship->GetComponent<PlayerShipContrl>();
  auto* move = flagship->GetComponent<ShipMove>();
  ASSERT_TRUE(hands && move);
  hands->set_enabled(true);  // the flagship's controls, as the player's start-up switches them on

  up->OnPointerDown(finger);
  EXPECT_FLOAT_EQ(up->tup, 0.1f);
  EXPECT_TRUE(up->imagUplongpress->activeSelf());
  EXPECT_FLOAT_EQ(hands->inputZ, 0.1f);
  EXPECT_TRUE(move->isJoyStickStop);
  EXPECT_TRUE(eng::Camera::main()->GetComponent<CamRig>()->isJokstick);

  // The latest press wins and the values do not add up: 0.1 from the first button becomes -0.1,
  // not 0.
  down->OnPointerDown(finger);  // both held: true twice
  EXPECT_FLOAT_EQ(hands->inputZ, -0.1f);
  // Clears the input although the other button is still down; that one keeps its own `tup` until
  // its release below, which sends false a second time.
  down->OnPointerUp(finger);  // releasing either says false
  EXPECT_FLOAT_EQ(down->tup, 0);
  EXPECT_FLOAT_EQ(hands->inputZ, 0);
  EXPECT_FALSE(move->isJoyStickStop);
  EXPECT_FALSE(down->imagDownlongpress->activeSelf());

  up->OnPointerUp(finger);
  EXPECT_FLOAT_EQ(up->tup, 0);
  EXPECT_FALSE(up->imagUplongpress->activeSelf());
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false, false}));
}

TEST_F(PhoneControls, TheViewButtonHoldsTheRearViewOfTheFlagshipInFlight) {
  auto* view = phone->gameObject()->GetComponentInChildren<LongPressViewButton>();
  ASSERT_NE(view, nullptr);
  CamRig* rig = eng::Camera::main()->GetComponent<CamRig>();
  view->OnPointerDown(finger);
  EXPECT_TRUE(rig->isbackView);
  EXPECT_TRUE(view->imagDownlongpress->activeSelf());

  // A jump of 200 followed by a single frame: a camera that eased towards the ship would still be
  // far off, so this shows the rear view is held rigidly.
  eng::Transform* ship = flagship->transform();
  ship->set_position(ship->position() + eng::Vector3(0, 0, 200));
  Play(1.0f / 60);
  // Worked out after the frame, from where the ship is now: 15 back along its own forward, then 2
  // up on the world's axis.
  const eng::Vector3 behind = ship->position() - ship->forward() * 15 + eng::Vector3(0, 2, 0);
  EXPECT_LT((rig->transform()->position() - behind).magnitude(), 0.01f);

  view->OnPointerUp(finger);
  EXPECT_FALSE(rig->isbackView);
  EXPECT_FALSE(view->imagDownlongpress->activeSelf());
  EXPECT_TRUE(heard.empty());  // the view button is no joystick
}

TEST(PhoneControlsOnDesktop, ThePanelStaysHidden) {
  test_scene::ResetForGameScene();
  NewOrLoad::phoneOrPc = 0;
  NewOrLoad::newOrloads = 1;
  NewOrLoad::nowSence = "Solar01";
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
  eng::Application::RunFrame(1.0f / 60);
  EXPECT_FALSE(Singleton::uIManager->gameUI->phoneUI->gameObject()->activeInHierarchy());
  // The world goes first, while the listeners, dates and physics its objects may use are still in
  // place.
  eng::World::Clear();
  EventCenter::ResetForTests();
  GameDateManager::Unload();
  eng::Physics::Uninstall();
  NewOrLoad::newOrloads = 0;
  NewOrLoad::nowSence.clear();
}

}  // namespace
