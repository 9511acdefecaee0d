/*
 * Checks that the player's fleet stays consistent when the flagship changes, a ship is sold or a
 * distance is measured. The first fixture builds three captain-and-ship pairs and enters them in
 * two parallel lists on the manager, where index 0 is the flagship. Tests call the manager and
 * then compare those lists, the links between captain and ship, and the parenting. The second
 * fixture adds the static Singleton registry on top of that fleet, so that the effects on the
 * formation, the scene's ship list and the camera can be observed as well.
 */
#include "core/PlayerManager.h"

#include <gtest/gtest.h>

#include "core/CaptainDateX.h"
#include "core/MissionDateX.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "ships/ShipManager.h"
#include "support/EngineFixture.h"
#include "world/CamRig.h"
#include "world/CameraCotrl.h"

using eng::Vector3;

// A fleet of three captain objects, each with its ship as a child, as start-up builds it:
// captain 0 is the player (id 0) on the flagship, which carries the audio listener.
class PlayerManagerTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player = eng::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* captainObject = eng::GameObject::Create("canptan" + std::to_string(i));
      captainObject->transform()->set_position(Vector3(100.0f * i, 0, 0));
      auto* captain = captainObject->AddComponent<CaptainDateX>();
      // The ids come out as 0, 11 and 12, so only the first captain carries the player's id.
      captain->captainDateX_Id = i == 0 ? 0 : 10 + i;
      eng::GameObject* shipObject = eng::GameObject::Create("ship" + std::to_string(i));
      shipObject->transform()->SetParent(captainObject->transform(), false);
      // Every ship gets its own offset from its captain: ship 2 sits at local (0, 5, 20) under a
      // captain at x = 200. Because the offsets differ, a swap that kept local instead of world
      // positions would move the ships and be noticed.
      shipObject->transform()->set_localPosition(Vector3(0, 5, 10.0f * i));
      auto* ship = shipObject->AddComponent<ShipDateX>();
      // The two links are independent fields, so both directions are set by hand; ExpectOwns later
      // checks each of them.
      ship->ShipDateX_captainer = captain;
      captain->captainDateX_shipDatx = ship;
      captains.push_back(captain);
      ships.push_back(ship);
      // Both lists are filled in the same step, so the ship at index i belongs to the captain at
      // index i. The tests expect this pairing to hold after swaps and sales too.
      player->_PlayerShipList.push_back(shipObject);
      player->_PlayerCaptainList.push_back(captain);
    }
    ships[0]->gameObject()->AddComponent<eng::AudioListener>();
  }

  // Unwraps the handles into plain pointers, so that the whole fleet order can be compared with a
  // literal vector in one expectation.
  std::vector<eng::GameObject*> ShipObjects() const {
    std::vector<eng::GameObject*> out;
    for (auto& s : player->_PlayerShipList) out.push_back(s.get());
    return out;
  }
  std::vector<CaptainDateX*> Captains() const {
    std::vector<CaptainDateX*> out;
    for (auto& c : player->_PlayerCaptainList) out.push_back(c.get());
    return out;
  }
  // A ship without a listener counts as not listening, just like one whose listener is disabled.
  // The tests therefore hold whether a flagship change moves the component or switches it off.
  static bool ListensOn(ShipDateX* ship) {
    auto* listener = ship->GetComponent<eng::AudioListener>();
    return listener && listener->enabled();
  }
  // The ship belongs to the captain by both links and sits under the captain's object.
  static void ExpectOwns(CaptainDateX* captain, ShipDateX* ship) {
    EXPECT_EQ(ship->ShipDateX_captainer.get(), captain) << ship->name();
    EXPECT_EQ(captain->captainDateX_shipDatx.get(), ship) << captain->name();
    EXPECT_EQ(ship->transform()->parent(), captain->transform()) << ship->name();
  }

  PlayerManager* player = nullptr;
  // These two vectors keep the set-up order for the whole test while the manager's own lists
  // change, so ships[0] is still the first flagship after a swap.
  std::vector<CaptainDateX*> captains;
  std::vector<ShipDateX*> ships;
};

// Reads a newly added component instead of the fixture's, whose fleet lists SetUp has already
// filled.
TEST_F(PlayerManagerTest, StartValues) {
  PlayerManager* fresh = eng::GameObject::Create("fresh")->AddComponent<PlayerManager>();
  ASSERT_EQ(fresh->_playerShipLvExpList.size(), (size_t)PlayerManager::kRankCount);
  EXPECT_EQ(fresh->_playerShipLvExpList[0], 0);
  EXPECT_EQ(fresh->_playerShipLvExpList[1], 500);
  EXPECT_EQ(fresh->_playerShipLvExpList[24], 167000);
  EXPECT_EQ(fresh->_playerShipLvExpList[32], 5210000);
  EXPECT_EQ(fresh->_playerShipLvExpList[33], 999999999);
  EXPECT_EQ(fresh->_playerFuben, std::vector<int>(12, 0));
  EXPECT_EQ(fresh->gameSpeed, 1.0f);
  EXPECT_EQ(fresh->planetRotspeed, 1.0f);
  EXPECT_EQ(fresh->gameTypewarNum, 0);
  EXPECT_EQ(fresh->playerGetMission, nullptr);
}

TEST_F(PlayerManagerTest, ChangingTheFlagshipSwapsShipsAndCaptainsButNotTheCaptainOrder) {
  // World positions are recorded before the change, because both ships get a new parent and their
  // local positions alone would not show whether they moved.
  Vector3 where0 = ships[0]->transform()->position();
  Vector3 where2 = ships[2]->transform()->position();

  player->ChanegeMainShip(ships[2], 2);
  Frames(1);

  // The ships at 0 and 2 trade places while the captain list stays as it was. Index 0 still pairs
  // with the player, who now owns ship 2, and captain 2 takes over ship 0.
  EXPECT_EQ(ShipObjects(), (std::vector<eng::GameObject*>{ships[2]->gameObject(), ships[1]->gameObject(),
                                                          ships[0]->gameObject()}));
  EXPECT_EQ(Captains(), captains);
  ExpectOwns(captains[0], ships[2]);
  ExpectOwns(captains[1], ships[1]);
  ExpectOwns(captains[2], ships[0]);
  // The ships stay where they were in the world.
  EXPECT_EQ(ships[0]->transform()->position(), where0);
  EXPECT_EQ(ships[2]->transform()->position(), where2);
  EXPECT_TRUE(ListensOn(ships[2]));
  EXPECT_FALSE(ListensOn(ships[0]));
}

TEST_F(PlayerManagerTest, ChangingBackRestoresTheFleet) {
  player->ChanegeMainShip(ships[1], 1);
  // After the first change the ship order is 1, 0, 2, so the former flagship is now found at index
  // 1, and that is the index to pass.
  player->ChanegeMainShip(ships[0], 1);
  Frames(1);
  EXPECT_EQ(ShipObjects(), (std::vector<eng::GameObject*>{ships[0]->gameObject(), ships[1]->gameObject(),
                                                          ships[2]->gameObject()}));
  for (int i = 0; i < 3; ++i) ExpectOwns(captains[i], ships[i]);
  EXPECT_TRUE(ListensOn(ships[0]));
  EXPECT_FALSE(ListensOn(ships[1]));
}

TEST_F(PlayerManagerTest, ChangingToAShipThatIsNotAtTheIndexChangesNothing) {
  eng::LogCapture log;
  // Ship 2 sits at index 2. Indices 0 and 1 hold other ships, 3 is one past the end and -1 is
  // negative; each call must log one error and leave the fleet alone.
  for (int index : {0, 1, 3, -1}) player->ChanegeMainShip(ships[2], index);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 4);
  EXPECT_EQ(ShipObjects(), (std::vector<eng::GameObject*>{ships[0]->gameObject(), ships[1]->gameObject(),
                                                          ships[2]->gameObject()}));
  for (int i = 0; i < 3; ++i) ExpectOwns(captains[i], ships[i]);
}

TEST_F(PlayerManagerTest, SellingTheFormerFlagshipRemovesThatShipAndItsNewCaptainOnly) {
  player->ChanegeMainShip(ships[2], 2);
  eng::Ref<ShipDateX> formerFlagship = ships[0];
  // The swap gave ship 0 to captain 2, so that captain has to go with the sale, not the player who
  // owned the ship at first. Handles are used because they compare equal to null once their object
  // is gone, which a plain pointer cannot show.
  eng::Ref<CaptainDateX> itsCaptain = captains[2];

  player->DestoryShip(formerFlagship);
  Frames(1);

  EXPECT_EQ(formerFlagship, nullptr);
  EXPECT_EQ(itsCaptain, nullptr);
  EXPECT_EQ(ShipObjects(), (std::vector<eng::GameObject*>{ships[2]->gameObject(), ships[1]->gameObject()}));
  EXPECT_EQ(Captains(), (std::vector<CaptainDateX*>{captains[0], captains[1]}));
  // The player, the new flagship and the other escort are untouched.
  ExpectOwns(captains[0], ships[2]);
  ExpectOwns(captains[1], ships[1]);
}

TEST_F(PlayerManagerTest, SellingAnEscortRemovesItAndItsCaptain) {
  eng::Ref<ShipDateX> sold = ships[1];
  eng::Ref<CaptainDateX> itsCaptain = captains[1];
  player->DestoryShip(sold);
  Frames(1);
  EXPECT_EQ(sold, nullptr);
  EXPECT_EQ(itsCaptain, nullptr);
  // Captain 2 moves up from index 2 to 1 when the entry before it is removed, and must still own
  // ship 2 afterwards.
  EXPECT_EQ(Captains(), (std::vector<CaptainDateX*>{captains[0], captains[2]}));
  ExpectOwns(captains[2], ships[2]);
}

TEST_F(PlayerManagerTest, TheFlagshipAndThePlayersCaptainAreNeverDestroyed) {
  // The flagship itself, and a ship that somehow names the player as captain.
  ships[1]->ShipDateX_captainer = captains[0];
  eng::LogCapture log;
  // The first call names the flagship, the second an escort whose captain link points at the
  // player. Each is refused with one error, and neither list loses an entry.
  player->DestoryShip(ships[0]);
  player->DestoryShip(ships[1]);
  Frames(1);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
  EXPECT_EQ(ShipObjects().size(), 3u);
  EXPECT_EQ(Captains(), captains);
  EXPECT_FALSE(captains[0]->gameObject()->isDestroyed());
  EXPECT_FALSE(ships[0]->gameObject()->isDestroyed());
}

TEST_F(PlayerManagerTest, SellingAShipOutsideItsCaptainsObjectStillRemovesTheShip) {
  // Detached like this, the ship is no longer destroyed along with its captain's object, so the
  // sale has to destroy it separately.
  ships[2]->transform()->SetParent(nullptr);
  eng::Ref<ShipDateX> sold = ships[2];
  eng::Ref<CaptainDateX> itsCaptain = captains[2];
  player->DestoryShip(sold);
  Frames(1);
  EXPECT_EQ(sold, nullptr);
  EXPECT_EQ(itsCaptain, nullptr);
}

TEST_F(PlayerManagerTest, DistanceIsMeasuredFromTheFlagship) {
  eng::GameObject* target = eng::GameObject::Create("wreck");
  // The offset (3, 4, 0) has the length sqrt(9 + 16) = 5. It is added to the flagship's world
  // position, so the captain's own position plays no part.
  target->transform()->set_position(ships[0]->transform()->position() + Vector3(3, 4, 0));
  EXPECT_FLOAT_EQ(player->CheckPlayerShipToTargetDis(target->transform()), 5.0f);

  player->ChanegeMainShip(ships[1], 1);
  // The origin must now be the new flagship. The offset of -12 along one axis also shows that the
  // result is a length without a sign.
  target->transform()->set_position(ships[1]->transform()->position() + Vector3(0, 0, -12));
  EXPECT_FLOAT_EQ(player->CheckPlayerShipToTargetDis(target->transform()), 12.0f);
}

TEST_F(PlayerManagerTest, DistanceWithoutTargetOrFleetIsAMissingReference) {
  EXPECT_THROW(player->CheckPlayerShipToTargetDis(nullptr), eng::MissingReference);
  eng::Ref<eng::Transform> target = eng::GameObject::Create("target")->transform();
  // The flagship is destroyed directly and not through DestoryShip. Even a valid target must then
  // throw, since there is no ship left to measure from.
  eng::World::Destroy(ships[0]->gameObject());
  Frames(1);
  EXPECT_THROW(player->CheckPlayerShipToTargetDis(target), eng::MissingReference);
}

TEST_F(PlayerManagerTest, ShipListInFleetOrder) {
  player->ChanegeMainShip(ships[2], 2);
  std::vector<eng::Ref<ShipDateX>> list = player->playershipTolist();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].get(), ships[2]);
  EXPECT_EQ(list[1].get(), ships[1]);
  EXPECT_EQ(list[2].get(), ships[0]);
}

// With the registry bound: the battle manager's formation, the scene's ship list and the camera.
class PlayerManagerInSceneTest : public PlayerManagerTest {
 protected:
  void SetUp() override {
    // The fleet has to exist first: the registry and the scene's ship list below are filled from
    // player and ships.
    PlayerManagerTest::SetUp();
    // Inactive holders: the managers' own start-up stays out of these tests.
    auto holder = [](const char* name) {
      eng::GameObject* g = eng::GameObject::Create(name);
      g->SetActive(false);
      return g;
    };
    shipManager = holder("ShipManager")->AddComponent<ShipManager>();
    systemManager = holder("SystemManager")->AddComponent<SystemManager>();
    prefabs = holder("PreFabManeger")->AddComponent<PreFabManeger>();
    eng::GameObject* camera = holder("CameraRig");
    rig = camera->AddComponent<CamRig>();
    // The rig is linked by hand, so that code starting from the registry can get from
    // prefabs->cameraCtrl to CameraCotrl and on to the rig.
    camera->AddComponent<CameraCotrl>()->cameraCotrl_CamRig = rig;
    prefabs->cameraCtrl = camera->transform();
    Singleton::playerManager = player;
    Singleton::shipManager = shipManager;
    Singleton::systemManager = systemManager;
    Singleton::preFabManeger = prefabs;
    for (ShipDateX* s : ships) systemManager->_Basic_shipDateXArray.push_back(s);
  }
  // The registry is static and outlives the test, so it is cleared before the base class tears
  // down the objects it points at.
  void TearDown() override {
    Singleton::playerManager = nullptr;
    Singleton::shipManager = nullptr;
    Singleton::systemManager = nullptr;
    Singleton::preFabManeger = nullptr;
    PlayerManagerTest::TearDown();
  }
  ShipManager* shipManager = nullptr;
  SystemManager* systemManager = nullptr;
  PreFabManeger* prefabs = nullptr;
  CamRig* rig = nullptr;
};

TEST_F(PlayerManagerInSceneTest, TheFormationFollowsTheNewFlagship) {
  player->ChanegeMainShip(ships[1], 1);
  // The sizes are compared first because the loop alone would also pass if no formation point had
  // been made.
  ASSERT_EQ(shipManager->teamShipTargetTranslist.size(), shipManager->teamPos.size());
  for (const auto& point : shipManager->teamShipTargetTranslist)
    EXPECT_EQ(point->parent(), ships[1]->transform());
}

TEST_F(PlayerManagerInSceneTest, ASaleLeavesTheScenesShipListAndAimsTheCameraAtTheFlagship) {
  player->ChanegeMainShip(ships[2], 2);
  player->DestoryShip(ships[0]);
  // No frame runs before these checks, so the list entry and the camera target must change within
  // the call itself. The scene's list keeps its set-up order, 1 then 2, although the fleet order
  // is 2 then 1.
  std::vector<ShipDateX*> left;
  for (auto& s : systemManager->_Basic_shipDateXArray) left.push_back(s.get());
  EXPECT_EQ(left, (std::vector<ShipDateX*>{ships[1], ships[2]}));
  EXPECT_EQ(rig->camRigTarget.get(), ships[2]->transform());
}
