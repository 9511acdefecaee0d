// The game-scene start-up, run by loading the war-game scene: roots, catalogues, the war game's
// one captain and flagship, placement, formation and camera; and the spawn offset.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "ships/GameTypeWarManager.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipManager.h"
#include "ships/WarInfoFeed.h"
#include "ships/WargameReporter.h"
#include "station/ShopManager.h"
#include "support/ContentVariant.h"
#include "support/EngineFixture.h"
#include "world/CamRig.h"
#include "world/CameraCotrl.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace {

// Each test gets a freshly started war game: SetUp loads the scene, and the start-up has already
// run by the time it looks up the player, flagship and captain. The three pointers refer to
// objects of that scene, which TearDown takes down again.
class StartUpTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    GameDateManager::Unload();  // its template references went with the templates
    eng::Assets::LoadProjectSettings();
    eng::Physics::Install();
    eng::Tweens::Install();
    // The event centre, the feed and the settings below are static state that outlives a test, so
    // they are put in order before the scene load that triggers the start-up.
    EventCenter::ResetForTests();
    WarInfoFeed::Clear();
    NewOrLoad::newOrloads = 0;
    WargameReporter::echo = false;
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
    // pointers below without checking them first.
    ASSERT_TRUE(eng::Assets::LoadSceneNow("SolarWargame"));
    player = Singleton::playerManager.get();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->_PlayerShipList.size(), 1u);
    flagship = player->_PlayerShipList[0]->GetComponent<ShipDateX>();
    captain = player->_PlayerCaptainList[0].get();
  }
  // The base fixture is torn down first, while the event listeners and physics are still in place
  // for the objects going away.
  void TearDown() override {
    EngineFixture::TearDown();
    EventCenter::ResetForTests();
    eng::Physics::Uninstall();
  }
  // Searches by solarMID, not by list position. An unknown system marks the test as failed but
  // still returns a default vector, so the caller carries on.
  eng::Vector3 PointOf(int system) const {
    for (const auto& s : Singleton::solarManager->solarMList)
      if (s->solarHell.solarMID == system) return s->transform()->position();
    ADD_FAILURE() << "no system " << system;
    return {};
  }
  PlayerManager* player = nullptr;
  ShipDateX* flagship = nullptr;
  CaptainDateX* captain = nullptr;
};

TEST_F(StartUpTest, TheWarGameHasOneCaptainUnderTheShipsRoot) {
  eng::GameObject* root = eng::GameObject::FindWithTag("AllShipsOB");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Singleton::preFabManeger->allShipOb.get(), root->transform());
  EXPECT_EQ(root->GetComponentsInChildren<CaptainDateX>(true).size(), 1u);
  ASSERT_NE(captain, nullptr);
  EXPECT_EQ(captain->gameObject()->name, "canptan0");
  EXPECT_EQ(captain->transform()->parent(), root->transform());
  EXPECT_EQ(captain->captainDateX_Id, 0);
  EXPECT_EQ(captain->captainDateX_shipId, 2);
  EXPECT_FLOAT_EQ(captain->captainDateX_money, 2);
  EXPECT_EQ(NewOrLoad::chooshipId, 2);

  // The captain's item ids must equal those of template 0. The amounts belong to the same indices:
  // an id of 0 is an empty place with amount 0, and any other id gets 5 to 9 pieces.
  const CaptainM& m = GameDateManager::Instance().CaptainDataArray[0];
  ASSERT_EQ(captain->captainDateX_StoreId, m.captainM_StoreItemId);
  for (size_t i = 0; i < captain->captainDateX_StoreId.size(); ++i) {
    if (captain->captainDateX_StoreId[i] == 0) {
      EXPECT_EQ(captain->captainDateX_StoreItemNum[i], 0);
    } else {
      EXPECT_GE(captain->captainDateX_StoreItemNum[i], 5);
      EXPECT_LE(captain->captainDateX_StoreItemNum[i], 9);
    }
  }
}

TEST_F(StartUpTest, TheFlagshipIsDesignTwoAtTheLastStationsPoint) {
  ASSERT_NE(flagship, nullptr);
  EXPECT_EQ(flagship->ShipDateX_ShipID, 2);
  EXPECT_EQ(flagship->transform()->parent(), captain->transform());
  EXPECT_EQ(flagship->ShipDateX_captainer.get(), captain);
  EXPECT_EQ(captain->captainDateX_shipDatx.get(), flagship);
  EXPECT_EQ(flagship->gameObject()->layer, eng::LayerMask::NameToLayer("Ship"));
  EXPECT_FLOAT_EQ(flagship->ShipDateX_NowHP, flagship->ShipDateX_MaxHP);
  EXPECT_FLOAT_EQ(flagship->ShipDateX_NowEnergy, flagship->ShipDateX_MaxEnergy);
  EXPECT_FLOAT_EQ(flagship->ShipDateX_shieldNowNum, flagship->ShipDateX_shieldMaxNum);
  // Holds because no frame has run since the load. After the first frames the war mode has moved
  // the flagship away from this point.
  EXPECT_EQ(flagship->transform()->position(), PointOf(Singleton::shipManager->laststationID));

  ShipManager* sm = Singleton::shipManager.get();
  ASSERT_EQ(sm->teamShipTargetTranslist.size(), 5u);
  // The five formation points hang under the flagship, so they move and turn along with it.
  for (const auto& p : sm->teamShipTargetTranslist) EXPECT_EQ(p->parent(), flagship->transform());
  CamRig* rig = Singleton::preFabManeger->cameraCtrl->GetComponent<CameraCotrl>()->cameraCotrl_CamRig.get();
  EXPECT_EQ(rig->camRigTarget.get(), flagship->transform());
  EXPECT_FLOAT_EQ(rig->x, flagship->transform()->eulerAngles().y);

  // A second placement with another station shows that InitShipMovePos reads laststationID when it
  // is called, and that it can be run again on a game already started.
  sm->laststationID = 3;
  Singleton::systemManager->InitShipMovePos();
  EXPECT_EQ(flagship->transform()->position(), PointOf(3));
}

TEST_F(StartUpTest, CataloguesKeepTheTemplatesOrder) {
  const auto& items = GameDateManager::Instance().itemDataArray;
  const auto& catalogue = Singleton::systemManager->_Basic_itemDateXArray;
  // Equal sizes are asserted first because the loop uses one index for both lists.
  ASSERT_EQ(catalogue.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(catalogue[i]->itemDatex_id, items[i].item_id);
    EXPECT_EQ(catalogue[i]->transform()->parent(), Singleton::shopManager->transform());
  }
  PreFabManeger& pf = *Singleton::preFabManeger;
  ASSERT_EQ(pf.gameobject_weaponList.size(), pf.prefab_weaponList.size());
  for (size_t i = 0; i < pf.prefab_weaponList.size(); ++i) {
    // The live weapons must stand in the same order as their prefabs, since an index into one list
    // is used for the other.
    EXPECT_EQ(pf.gameobject_weaponList[i]->GetComponent<NormalTurretCtrl>()->weapon_id,
              pf.prefab_weaponList[i]->GetComponent<NormalTurretCtrl>()->weapon_id);
    EXPECT_EQ(pf.gameobject_weaponList[i]->transform()->parent(), pf.transform());
  }
  // The home station's stock ends with five of live weapon 0 and five of live weapon 1.
  const auto& stock = Singleton::solarManager->solarSatationDateX->captainDateX_weaponOB;
  ASSERT_GE(stock.size(), 10u);
  for (size_t k = 0; k < 10; ++k)
    EXPECT_EQ(stock[stock.size() - 10 + k]->gameObject(), pf.gameobject_weaponList[k < 5 ? 0 : 1].get());
}

TEST_F(StartUpTest, SunsStandOnTheirPointsAndTheFirstSystemIsCurrent) {
  SolarManager& solar = *Singleton::solarManager;
  ASSERT_EQ(solar.solarMList.size(), solar.endOblist.size());
  // Suns, end points and system records are parallel lists: index i means the same system in each,
  // and the record must refer to its own two objects.
  for (size_t i = 0; i < solar.endOblist.size(); ++i) {
    EXPECT_EQ(solar.solarOblist[i]->transform()->position(), solar.endOblist[i]->transform()->position());
    EXPECT_EQ(solar.solarMList[i]->solarHell.endPosOb.get(), solar.endOblist[i].get());
    EXPECT_EQ(solar.solarMList[i]->solarHell.sunOb.get(), solar.solarOblist[i].get());
  }
  EXPECT_EQ(solar.nowSolar.solarMID, 0);
  // nowSolar is compared by its id and its ship list with the record of the first system.
  EXPECT_EQ(solar.nowSolar.shipIdlist, solar.solarMList[0]->solarHell.shipIdlist);
}

// The war mode moves the flagship off its point so the arrival check leaves the first countdown
// running: after 99 s the first pursuit comes.
TEST_F(StartUpTest, TheFirstPursuitComesAfterTheCountdown) {
  Frames(2);
  // Run after two frames, so that the war mode has had time to move the flagship. Each system's
  // point must be more than 200 units away.
  for (const auto& point : Singleton::solarManager->solarMList)
    EXPECT_GT(eng::Vector3::Distance(point->transform()->position(), flagship->transform()->position()), 200);
  // With the two frames above this makes 5882 frames, about 98.03 s at 60 per second, just short
  // of the countdown. The 120 frames further down bring it to about 100.03 s, just past it.
  Frames(60 * 98);
  EXPECT_EQ(player->gameTypewarNum, 0);
  EXPECT_TRUE(Singleton::shipManager->attackTOplayerlist.empty());
  Frames(60 * 2);
  EXPECT_EQ(player->gameTypewarNum, 1);
  EXPECT_FALSE(Singleton::shipManager->attackTOplayerlist.empty());
  EXPECT_FLOAT_EQ(Singleton::timeManager->gameTypeWarTimer, TimeManager::kWarRunning);
}

// A scene whose start-up cannot build the game must say so, so that nobody plays it empty.
class StartUpFailure : public eng::test::EngineFixture {
 protected:
  // Also puts back the normal content root and drops the loaded design data, so that nothing read
  // from an altered copy reaches a later test.
  void TearDown() override {
    EngineFixture::TearDown();
    EventCenter::ResetForTests();
    eng::Physics::Uninstall();
    eng::Resources::SetContentRoot("");
    GameDateManager::Unload();
  }
  // Starts the game from the given content root, and may be called several times in one test
  // because it resets the engine itself. The design data is unloaded after the root changes, so
  // that it is read anew from there. The result tells whether the scene loaded; whether the game
  // could start is in SystemManager::startUpFailed.
  bool Start(const std::string& root) {
    EngineFixture::ResetEngine();
    EventCenter::ResetForTests();
    eng::Resources::SetContentRoot(root);
    GameDateManager::Unload();
    eng::Assets::LoadProjectSettings();
    eng::Physics::Install();
    eng::Tweens::Install();
    NewOrLoad::newOrloads = 0;
    WargameReporter::echo = false;
    return eng::Assets::LoadSceneNow("SolarWargame");
  }
};

// Cuts out the whole line on which `containing` first occurs. For the three lines a, bX and c with
// X searched, a and c remain. When the match is on the first line, rfind returns npos, and adding
// 1 wraps that to 0, the start of the text. The string has to be present, on a line that ends in a
// newline.
std::string WithoutFirstLine(const std::string& text, const std::string& containing) {
  const size_t at = text.find(containing);
  const size_t begin = text.rfind('\n', at) + 1;
  return text.substr(0, begin) + text.substr(text.find('\n', at) + 1);
}

TEST_F(StartUpFailure, DesignDataOrARootTemplateThatFailsToLoadMarksTheStartUpFailed) {
  const std::string design = "resources/DataAssets/GameDate0.json";
  struct Case {
    const char* name;
    // Maps a content path to its replacement text; nullopt takes the file away.
    std::map<std::string, std::optional<std::string>> changes;
    // Fragments that must each occur in the logged failure, so the message names the cause and not
    // just the fact.
    std::vector<std::string> message;
  };
  const Case cases[] = {
      {"a field missing from the design data",
       {{design, WithoutFirstLine(test_support::ContentVariant::Original(design), "\"captianM_EXP\"")}},
       {"content/resources/DataAssets/GameDate0.json:", "captianM_EXP"}},
      {"the ships root gone", {{"resources/Init/AllShips.json", std::nullopt}}, {"Init/AllShips"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so the altered content lasts through the start and the checks of
    // its case and is replaced for the next.
    test_support::ContentVariant content(c.changes);
    eng::LogCapture log;
    ASSERT_TRUE(Start(content.root())) << "the scene file itself is fine";
    EXPECT_TRUE(SystemManager::startUpFailed);
    // Stays empty when no such line was logged, which makes the searches below fail.
    std::string failure;
    for (const eng::LogLine& l : log.lines())
      if (l.text.find("cannot start") != std::string::npos) failure = l.text;
    EXPECT_NE(failure.find("scene \"SolarWargame\""), std::string::npos) << failure;
    for (const std::string& fragment : c.message) EXPECT_NE(failure.find(fragment), std::string::npos) << failure;
  }
  // The flag is static, so a good start after the failed ones has to clear it.
  ASSERT_TRUE(Start(""));
  EXPECT_FALSE(SystemManager::startUpFailed);
}

TEST(Vect3xyz, MagnitudeTenToTwentyNineEitherSign) {
  // A set seed makes the 4000 draws the same on each run.
  eng::Random::InitState(7);
  SystemManager* sys = nullptr;
  eng::GameObject holder("sys");
  sys = holder.AddComponent<SystemManager>();
  std::set<int> seen;
  for (int i = 0; i < 4000; ++i) {
    const float v = sys->Vect3xyz();
    // A value equal to its own floor is a whole number, so the cast to int below loses nothing.
    ASSERT_EQ(v, std::floor(v));
    ASSERT_TRUE((v >= 10 && v <= 29) || (v >= -29 && v <= -10)) << v;
    seen.insert((int)v);
  }
  // Magnitudes 10 to 29 are 20 values, times two signs. With 4000 draws each has about 100 chances
  // to turn up.
  EXPECT_EQ(seen.size(), 40u);
}

}  // namespace
