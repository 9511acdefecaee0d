// The first flight's guided steps in the campaign scene: anything entering a sphere advances them
// (an escort as well as the flagship), the second sphere switches the target on, and leaving early
// ends the steps with no target and no attackers left. A loaded game has no guided steps.
#include <gtest/gtest.h>

#include "support/GameSceneReset.h"

#include <any>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/UIManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "interface/GameUI.h"
#include "interface/JiaochengUI.h"
#include "interface/MouseManager.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "station/arms/EquipmentUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "world/Jiaocheng.h"
#include "world/StationContrl.h"

namespace {

using test_scene::Play;

class Tutorial : public ::testing::Test {
 protected:
  void Load(int newOrLoad) {
    test_scene::ResetForGameScene();
    NewOrLoad::newOrloads = newOrLoad;
    NewOrLoad::nowSence = "Solar01";
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
    Play(0.5f);
    panel = Singleton::uIManager->gameUI->shipStationUI->jiaochengUI.get();
    ASSERT_NE(panel, nullptr);
    EventCenter::AddListener(OneEventType::Event_Player_Fight, OneCallBack::Bind(this, "fight", [this](const std::any& a) {
                               fights.push_back(std::any_cast<eng::Ref<eng::GameObject>>(a));
                             }));
  }
  void TearDown() override {
    test_scene::EndGameScene();
  }
  static eng::GameObject* Step(const std::string& name) {
    return eng::GameObject::Find("Jiaocheng")->transform()->Find(name)->gameObject();
  }
  // An escort-sized body flown into the named sphere.
  void FlyInto(const std::string& sphere) {
    if (!escort) {
      escort = eng::GameObject::Create("escort");
      escort->AddComponent<eng::Rigidbody>()->isKinematic = true;
      escort->AddComponent<eng::SphereCollider>()->radius = 3;
    }
    escort->transform()->set_position(Step(sphere)->transform()->position());
    Play(0.1f);
    escort->transform()->set_position({0, -5000, 0});  // out again
    Play(0.1f);
  }
  // The fleet's departure over: the flagship in open space.
  static void Undock() {
    auto* move = Singleton::playerManager->_PlayerShipList.at(0)->GetComponent<ShipMove>();
    move->isInStation = false;
    move->isLeaveStation = false;
    Play(0.6f);
  }
  static bool Shown(const eng::Ref<eng::AnimatedPanel>& p) { return p && p->isShownOrAppearing(); }

  JiaochengUI* panel = nullptr;
  eng::GameObject* escort = nullptr;
  std::vector<eng::Ref<eng::GameObject>> fights;
};

TEST_F(Tutorial, TheSpheresLeadToTheTarget) {
  Load(1);
  Play(1);  // docked at the station: the panel waits
  EXPECT_FALSE(Shown(panel->jiaochengUIInterface));
  Undock();
  EXPECT_TRUE(Shown(panel->jiaochengUIInterface));
  EXPECT_EQ(panel->jiaochengTalkTxt->text, panel->stringTalk0);
  eng::GameObject* target = Step("target");
  EXPECT_TRUE(Step("Sphere")->activeSelf());
  EXPECT_FALSE(Step("Sphere (1)")->activeSelf());
  EXPECT_FALSE(target->activeSelf());

  FlyInto("Sphere");
  EXPECT_FALSE(Step("Sphere")->activeSelf());
  EXPECT_TRUE(Step("Sphere (1)")->activeSelf());
  EXPECT_EQ(panel->jiaochengTalkTxt->text, panel->stringTalk1);
  EXPECT_FALSE(target->activeSelf());

  FlyInto("Sphere (1)");
  EXPECT_FALSE(Step("Sphere (1)")->activeSelf());
  EXPECT_TRUE(target->activeSelf());
  eng::GameObject* ship = target->GetComponent<CaptainDateX>()->captainDateX_shipDatx->gameObject();
  EXPECT_EQ(Singleton::mouseManager->onclickShipOB.get(), ship);
  EXPECT_EQ(panel->jiaochengTalkTxt->text, panel->stringTalk2);
  ASSERT_EQ(fights.size(), 1u);
  EXPECT_EQ(fights[0].get(), ship);
}

// Docked again during the first flight, the station's screens have the view: the panel goes while
// the fleet is docked and comes back, where it left off, once it is out again.
TEST_F(Tutorial, ThePanelStandsAsideWhileTheFleetIsDocked) {
  Load(1);
  Play(1);
  Undock();
  FlyInto("Sphere");
  ASSERT_TRUE(Shown(panel->jiaochengUIInterface));
  // Back into the orbit: the station's scan docks the flagship and its menu comes up.
  ShipStationUI* screens = Singleton::uIManager->gameUI->shipStationUI.get();
  StationContrl* station = screens->stationPlayerChoosStationContrl.get();
  ASSERT_NE(station, nullptr);
  auto* move = Singleton::playerManager->_PlayerShipList.at(0)->GetComponent<ShipMove>();
  ShipManager::PlaceShip(move->gameObject(), station->transform()->position() + eng::Vector3(0, 0, -120));
  for (int i = 0; i < 40 && !move->isInStation; ++i) Play(0.1f);
  ASSERT_TRUE(move->isInStation);
  screens->stationBannerUI->stationHeadBtnwuzhuang->set_isOn(true);
  Play(1);
  EXPECT_TRUE(screens->equipmentUI->equipPlayerInterface->isShownOrAppearing()) << "the arms centre is open";
  EXPECT_FALSE(Shown(panel->jiaochengUIInterface));
  EXPECT_FALSE(panel->gameObject()->activeInHierarchy()) << "gone from the screen";

  screens->stationBannerUI->OnclickLeaveStation();
  Undock();
  EXPECT_TRUE(Shown(panel->jiaochengUIInterface));
  EXPECT_EQ(panel->jiaochengTalkTxt->text, panel->stringTalk1);
  EXPECT_TRUE(Step("Sphere (1)")->activeSelf());
}

TEST_F(Tutorial, LeavingEarlyLeavesNoTargetAndNoAttackers) {
  Load(1);
  Play(1);
  Undock();
  FlyInto("Sphere");
  eng::GameObject* target = Step("target");
  Singleton::shipManager->attackTOplayerlist.push_back(target->GetComponent<CaptainDateX>()->captainDateX_shipDatx);
  panel->jiaochengNobtn->Press();
  Play(1);
  EXPECT_TRUE(Singleton::shipManager->attackTOplayerlist.empty());
  EXPECT_FALSE(Shown(panel->jiaochengUIInterface));
  EXPECT_EQ(eng::GameObject::Find("Jiaocheng"), nullptr);
  EXPECT_FALSE(Singleton::systemManager->jiaochengOB);
}

TEST_F(Tutorial, ALoadedGameHasNoGuidedSteps) {
  Load(2);
  EXPECT_EQ(eng::GameObject::Find("Jiaocheng"), nullptr);
  EXPECT_FALSE(Shown(panel->jiaochengUIInterface));
}

}  // namespace
