// The shipyard at the campaign's first station, through its own panels: the blueprint browser and
// its preview, the build order and its refusals, the build timer, the hand-over to a captain (and a
// save and load after it), and the fleet side: tabs, sheets, upgrades paid in materials, repair,
// sale, rename and change of flagship.
#include <gtest/gtest.h>

#include "support/Solar01Docked.h"

#include <algorithm>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/UIManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Toggle.h"
#include "interface/AllobinfoUI.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/ShipEquip.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/ShipShaderDirt.h"
#include "ships/ShipUpEffect.h"
#include "station/ShopManager.h"
#include "station/StationDateX.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/shipyard/ShipSlotUI.h"
#include "station/shipyard/ShipUI.h"
#include "station/shipyard/ShipUIItemSlot.h"
#include "support/CampaignFleet.h"
#include "world/CamRig.h"
#include "world/StationContrl.h"

namespace {

using test_scene::Play;

using eng::GameObject;

// Fixture shared by the tests below. SetUp loads the docked scene and caches raw pointers to its
// shipyard, market, station and player manager. The tests then press widgets or call the panel's
// handlers, let time run with Play, and compare the widgets with the player's store, the station's
// build data and the fleet lists.
class Shipyard : public Solar01Docked {
 protected:
  void SetUp() override {
    // Comes before LoadDocked, so the in-memory preferences are already in place when the scene
    // starts.
    eng::Prefs::OpenMemory();
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    yard = screens->shipUI.get();
    market = screens->stationPlayerChoosStationdatex.get();
    station = screens->stationPlayerChoosStationContrl.get();
    pm = Singleton::playerManager.get();
    ASSERT_TRUE(yard && market && station);
    // Eight empty slots, id 0 meaning empty. Tests rely on this blank start: the first blueprint
    // lands in slot 0, the next in slot 1, and whole-store comparisons list eight entries.
    player->captainDateX_StoreId.assign(8, 0);
    player->captainDateX_StoreItemNum.assign(8, 0);
    KeepMessages();
  }
  // The shipyard as the menu opens it, then its blueprints.
  void OpenShipyard() {
    // Switched off first so that switching on is a real change of value even when this tab was
    // already on, as when a test opens the shipyard a second time.
    screens->stationBannerUI->stationHeadBtnjiangang->set_isOn(false);
    screens->stationBannerUI->stationHeadBtnjiangang->set_isOn(true);
    Play(0.3f);
  }
  // Goes by way of the fleet side, because the button that leads to the blueprints is pressed
  // there.
  void OpenBlueprints() {
    OpenShipyard();
    yard->showBuildBtn->Press();
    Play(0.3f);
  }
  // Reads slot 0 afresh on each call, so the result follows a hand-over or a change of flagship. A
  // pointer kept from before such a step still names the former ship.
  ShipDateX* Flagship() const { return pm->_PlayerShipList.at(0)->GetComponent<ShipDateX>(); }
  // Returns the loaded template itself, not an instance. It is const because the tests take their
  // expected full values from it; a change here would reach other users of the template.
  static const ShipDateX& Design(int id) {
    return *eng::Resources::Load("ship/ship (" + std::to_string(id) + ")")->GetComponent<ShipDateX>();
  }
  static CamRig* Rig() { return eng::Camera::main()->GetComponent<CamRig>(); }
  // Null while no ship is shown. Once an order is placed, the same object is the ship under
  // construction, so this then returns the station's build data.
  ShipDateX* Preview() const {
    return yard->buildChooseShipOb ? yard->buildChooseShipOb->GetComponent<ShipDateX>() : nullptr;
  }
  // A blueprint of `design` at `rungs` percent in the player's store and the catalogue.
  void Blueprint(int design, int rungs) { Singleton::shopManager->CreateNewDesignItem(player, design, rungs); }
  // A second captain with a ship of `design`, docked with the flagship.
  ShipDateX* AddEscort(int design) {
    // Taken before the lists grow, so it is the index the new captain will have. With the
    // flagship's captain alone n is 1, which gives the object name its number and picks entry 1 of
    // the captain data.
    const size_t n = pm->_PlayerCaptainList.size();
    GameObject* capOb = GameObject::Create("canptan" + std::to_string(n));
    capOb->transform()->SetParent(Singleton::preFabManeger->allShipOb.get(), false);
    auto* cap = capOb->AddComponent<CaptainDateX>();
    cap->InitCaptain(GameDateManager::Instance().CaptainDataArray.at(n));
    GameObject* shipOb = eng::Resources::Instantiate("ship/ship (" + std::to_string(design) + ")", capOb->transform());
    auto* ship = shipOb->GetComponent<ShipDateX>();
    // Linked in both directions, captain to ship and ship to captain, as the hand-over tests check
    // both ends.
    ship->ShipDateX_captainer = cap;
    cap->captainDateX_shipDatx = ship;
    // Without this flag the ship counts as in flight, and its upgrades would be refused with the
    // request to enter a station.
    shipOb->GetComponent<ShipMove>()->isInStation = true;
    // Both lists grow together, because one index stands for a captain, that captain's ship and
    // the tab that shows it.
    pm->_PlayerCaptainList.push_back(cap);
    pm->_PlayerShipList.push_back(shipOb);
    return ship;
  }
  // The material on this body tells the two states apart: the shared map material while the ship
  // is being built, its own again after the hand-over.
  static eng::MeshRenderer* MapBody(ShipDateX* s) {
    return s->GetComponent<ShipEquip>()->shipMap_Body->GetComponent<eng::MeshRenderer>();
  }
  ShipSlotUI* Tab(int i) const { return yard->shipSlotUIList.at((size_t)i).get(); }
  std::string TabName(int i) const { return Tab(i)->shipUInameTxt->text; }
  void ChooseTab(int i) {
    Tab(i)->GetComponent<eng::Toggle>()->set_isOn(true);
    Play(0.1f);
  }
  // Padded with zeros to eight entries, so ids and counts stay aligned and the unnamed slots are
  // empty. Store({28}, {500}) gives 500 of item 28 in slot 0 and seven empty slots.
  void Store(std::vector<int> ids, std::vector<int> nums) {
    ids.resize(8);
    nums.resize(8);
    player->captainDateX_StoreId = ids;
    player->captainDateX_StoreItemNum = nums;
  }
  // Orders the shown blueprint and lets the build run out.
  void BuildAndFinish() {
    yard->OncliclBuildShip();
    // A fatal assertion ends this helper alone; the calling test carries on with its next line.
    ASSERT_TRUE(market->buildShipData);
    // Cut short instead of played out, since the real time is the hull divided by 100, in seconds.
    // The 0.1 s played next is longer than the 0.01 s left.
    market->buildshipTimer = 0.01f;
    Play(0.1f);
  }

  // Raw pointers into the loaded scene. They do not outlive a reload from a save slot, after which
  // a test must fetch what it needs again.
  ShipUI* yard = nullptr;
  StationDateX* market = nullptr;
  StationContrl* station = nullptr;
  PlayerManager* pm = nullptr;
};

// ---- building ----

TEST_F(Shipyard, TheBrowserPreviewsEachBlueprintScaledByItsCompleteness) {
  // Creation order is browsing order: design 4 is at index 0 and design 2 at index 1.
  Blueprint(4, 100);
  Blueprint(2, 80);
  OpenBlueprints();
  ASSERT_EQ(yard->canbuildShipItemIDlist.size(), 2u);
  EXPECT_TRUE(yard->shiUIinterface->isShownOrAppearing());
  EXPECT_EQ(yard->designitemNameTxt->text, "海涛-I设计图");
  EXPECT_EQ(yard->designitemRungsTxt->text, "<color=#FFF300>完整度  100%</color>");
  // Held as a Ref rather than a raw pointer, so that it can be tested for emptiness once the
  // object is destroyed further down.
  eng::Ref<GameObject> preview = yard->buildChooseShipOb;
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->name, "cloneShip");
  EXPECT_EQ(preview->transform()->parent(), station->transform());
  EXPECT_EQ(preview->transform()->localPosition(), eng::Vector3(0, 9999, 0));
  EXPECT_EQ(preview->layer, ShipUI::kPreviewLayer);
  // 6144 is 2048 + 4096, bits 11 and 12, so the camera draws those two layers and the rest of the
  // scene drops out of view.
  EXPECT_EQ(eng::Camera::main()->cullingMask, 6144);
  EXPECT_EQ(Rig()->camRigTarget.get(), preview->transform());
  EXPECT_FLOAT_EQ(Rig()->carmeraDistance, 20);
  EXPECT_EQ(yard->shipbasicInfoList[0]->text, "型号：<color=#FFF300>海涛-I</color>");

  yard->OncliclLelt();  // already first
  EXPECT_EQ(yard->buildShipIndex, 0);
  // The same object, not just an equal one: pressing left at the first blueprint does not rebuild
  // the preview.
  EXPECT_EQ(yard->buildChooseShipOb, preview);

  yard->OncliclRight();
  // Gives the replaced preview time to be destroyed before the check on its reference.
  Play(0.1f);
  EXPECT_EQ(yard->buildShipIndex, 1);
  // The completeness line has a different form for each way of reaching it: yellow with two spaces
  // on opening, green without spaces after a step right, green with two spaces after a step left.
  // The literals in this test differ on purpose.
  EXPECT_EQ(yard->designitemRungsTxt->text, "<color=#29FF00>完整度80%</color>");
  EXPECT_FALSE(preview) << "the old preview stays";
  const ShipDateX& d = Design(2);
  ShipDateX* p = Preview();
  ASSERT_NE(p, nullptr);
  // Pairs each scaled figure of the preview with the template's full one. At 80 percent a full
  // value of 5000 would have to read 4000. The template must stay untouched by the scaling, or
  // both sides would shrink together.
  for (auto [got, full] : {std::pair{p->ShipDateX_MaxHP, d.ShipDateX_MaxHP}, {p->ShipDateX_MaxEnergy, d.ShipDateX_MaxEnergy},
                           {p->ShipDateX_energyReback, d.ShipDateX_energyReback}, {p->ShipDateX_Maxvolme, d.ShipDateX_Maxvolme},
                           {p->ShipDateX_maxForwardSpeed, d.ShipDateX_maxForwardSpeed},
                           {p->ShipDateX_shieldMaxNum, d.ShipDateX_shieldMaxNum}})
    EXPECT_FLOAT_EQ(got, 0.8f * full);
  EXPECT_FLOAT_EQ(p->ShipDateX_NowHP, p->ShipDateX_MaxHP) << "a new ship is whole";

  yard->OncliclRight();  // already last
  EXPECT_EQ(yard->buildShipIndex, 1);
  yard->OncliclLelt();
  EXPECT_EQ(yard->designitemRungsTxt->text, "<color=#29FF00>完整度  100%</color>");
}

// With an empty store the browser panel stays closed and no preview is made, while the sheet still
// opens.
TEST_F(Shipyard, WithoutBlueprintsOnlyTheSheetShows) {
  OpenBlueprints();
  EXPECT_TRUE(yard->canbuildShipItemIDlist.empty());
  EXPECT_FALSE(yard->shiUIinterface->isShownOrAppearing());
  EXPECT_TRUE(yard->shipTipsInfointerface->isShownOrAppearing());
  EXPECT_EQ(yard->buildChooseShipOb.get(), nullptr);
}

TEST_F(Shipyard, TheBuildOrderChecksRankAndPriceAndChargesNothing) {
  Blueprint(4, 100);
  OpenBlueprints();
  const ShipDateX& d = Design(4);
  // Each case misses exactly one condition: first a rank one too low with the full price in hand,
  // then the exact rank with one unit of money too little. The expected line therefore shows which
  // check refused.
  struct Case {
    int rank;
    float money;
    const char* line;
  } refusals[] = {{d.ShipDateX_NeedLv - 1, d.ShipDateX_price, "所需飞船军衔级别高于你当前军衔级别，无法授权建造"},
                  {d.ShipDateX_NeedLv, d.ShipDateX_price - 1, "资金不足"}};
  for (const Case& c : refusals) {
    player->captainDateX_shipLevel = c.rank;
    player->captainDateX_money = c.money;
    yard->OncliclBuildShip();
    EXPECT_EQ(Speech(), c.line);
    // A refusal must leave everything as it was, so the order can be repeated once rank and funds
    // suffice. The final order in this test does just that with the same blueprint and preview.
    EXPECT_FALSE(market->buildShipData);
    EXPECT_EQ(yard->canbuildShipItemIDlist.size(), 1u) << "the blueprint stays";
    EXPECT_EQ(yard->buildChooseShipOb->name, "cloneShip") << "the preview stays";
  }
  player->captainDateX_money = d.ShipDateX_price;  // equal funds pass
  yard->OncliclBuildShip();
  // The preview itself becomes the ordered ship: the same object is renamed and handed to the
  // station, with no second instance made.
  EXPECT_EQ(market->buildShipData.get(), Preview());
  EXPECT_EQ(yard->buildChooseShipOb->name, "buildShip");
  // Build time in seconds is a hundredth of the maximum hull.
  EXPECT_FLOAT_EQ(market->buildshipTimer, d.ShipDateX_MaxHP / 100);
  EXPECT_FLOAT_EQ(player->captainDateX_money, d.ShipDateX_price) << "building checks the price only";
  EXPECT_TRUE(yard->canbuildShipItemIDlist.empty());
  // The blueprint is what an order uses up. It leaves both the browser's list and the player's
  // store, where id 0 marks the slot as free.
  EXPECT_EQ(player->captainDateX_StoreId[0], 0);
  EXPECT_TRUE(yard->shipSilderinterface->isShownOrAppearing());
  EXPECT_FALSE(yard->shiUIinterface->isShownOrAppearing());
}

TEST_F(Shipyard, BuildingTheSecondOfTwoLikeBlueprintsClearsTheSecondSlotHoldingIt) {
  Blueprint(4, 100);  // A1
  Blueprint(2, 100);  // B1
  Blueprint(4, 50);   // A2
  // Blueprints of one design share an item id whatever their completeness, so the store reads a,
  // b, a. The id alone cannot tell the 100 percent blueprint from the 50 percent one.
  const int a = player->captainDateX_StoreId[0], b = player->captainDateX_StoreId[1];
  ASSERT_EQ(player->captainDateX_StoreId[2], a);
  // Rank and funds high enough that neither check can refuse the order; the tests that follow use
  // the same pair of values for this.
  player->captainDateX_shipLevel = 30;
  player->captainDateX_money = 1e9f;
  OpenBlueprints();
  // Two steps right lead from index 0 to index 2, the 50 percent blueprint, as the assertion on
  // its label confirms.
  yard->OncliclRight();
  yard->OncliclRight();
  ASSERT_EQ(yard->designitemRungsTxt->text, "<color=#29FF00>完整度50%</color>");
  const size_t catalogue = Singleton::systemManager->_Basic_itemDateXArray.size();
  yard->OncliclBuildShip();
  // Slot 2 is emptied and slot 0 kept. Clearing the first slot with a matching id would give 0, b,
  // a and take the wrong blueprint from the player.
  EXPECT_EQ(player->captainDateX_StoreId, (std::vector<int>{a, b, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(player->captainDateX_StoreItemNum, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
  // The catalogue loses one entry, the one for the blueprint built. The like blueprint in slot 0
  // keeps its own.
  EXPECT_EQ(Singleton::systemManager->_Basic_itemDateXArray.size(), catalogue - 1);
  EXPECT_EQ(yard->canbuildShipItemIDlist.size(), 2u);
  // Two blueprints remain, at indexes 0 and 1, so index 2 now lies past the end. Code that reads
  // the list by this index must check the range first.
  EXPECT_EQ(yard->buildShipIndex, 2) << "the index is left as it was";
}

TEST_F(Shipyard, TheBuildTimerRunsInRealTimeAndASecondOrderIsRefusedBeforeAnythingIsSpent) {
  Blueprint(4, 80);
  Blueprint(2, 100);
  player->captainDateX_shipLevel = 30;
  player->captainDateX_money = 1e9f;
  OpenBlueprints();
  // Overrides the scaled hull to get round figures: 4000 / 100 gives a timer of 40 s, and 10 s of
  // play is then 10 / 40, or 25.000 percent.
  Preview()->ShipDateX_MaxHP = 4000;  // a hull of 5000 at 80 %
  yard->OncliclBuildShip();
  EXPECT_FLOAT_EQ(market->buildshipTimer, 40);
  Play(10, 0.25f);
  EXPECT_EQ(yard->jinduTxt->text, "建造完成度  25.000");

  // Collecting too early brings a spoken refusal and leaves the captain chooser closed.
  yard->OnclickGetShip();
  EXPECT_EQ(Speech(), "舰船尚未建造完成");
  EXPECT_FALSE(yard->captainShipinterface->isShownOrAppearing());

  // Another order at the same station, with the other blueprint shown.
  ShipDateX* first = market->buildShipData.get();
  OpenBlueprints();
  EXPECT_EQ(yard->buildChooseShipOb.get(), first->gameObject()) << "the yard shows what it builds";
  ASSERT_TRUE(Singleton::preFabManeger->mapMat);
  EXPECT_EQ(MapBody(first)->sharedMaterial(), Singleton::preFabManeger->mapMat);
  // Puts design 2 in view by a direct call, since reopening the yard showed the ship being built.
  // The next order is then clearly for another ship.
  yard->SetBuildShipChooseResources("ship/ship (2)");
  // Store and list are noted just before the second order, so the comparisons after it show that
  // the refusal came before a blueprint was spent.
  const auto store = player->captainDateX_StoreId;
  const size_t held = yard->canbuildShipItemIDlist.size();
  yard->OncliclBuildShip();
  EXPECT_EQ(Speech(), "舰港正在建造另一艘舰船，请先领取建成的舰船");
  EXPECT_EQ(market->buildShipData.get(), first);
  EXPECT_EQ(player->captainDateX_StoreId, store);
  EXPECT_EQ(yard->canbuildShipItemIDlist.size(), held);
  // The ship in progress has to survive the refused order, as the station still refers to it.
  EXPECT_FALSE(first->gameObject()->isDestroyed());
}

TEST_F(Shipyard, ClosingHidesTheShipUnderConstructionButDestroysAPreview) {
  Blueprint(4, 100);
  Blueprint(2, 100);
  player->captainDateX_shipLevel = 30;
  player->captainDateX_money = 1e9f;
  OpenBlueprints();
  // Refs again, as the test turns on whether each object still exists: this one must read empty
  // after closing, the ordered ship must not.
  eng::Ref<GameObject> preview = yard->buildChooseShipOb;
  screens->DoDisInitShipUI();
  Play(0.1f);
  EXPECT_FALSE(preview);

  OpenBlueprints();
  yard->OncliclBuildShip();
  eng::Ref<GameObject> building = yard->buildChooseShipOb;
  screens->DoDisInitShipUI();
  Play(0.1f);
  ASSERT_TRUE(building);
  // Hidden but alive. The station's build data points at this object, so destroying it on closing
  // would lose the ordered ship.
  EXPECT_FALSE(building->activeSelf());
  EXPECT_EQ(market->buildShipData->gameObject(), building.get());
}

TEST_F(Shipyard, TheBuiltShipBecomesTheFlagshipInEveryRespectAndSavesAsItFlies) {
  Blueprint(4, 80);
  player->captainDateX_shipLevel = 30;
  player->captainDateX_money = 1e9f;
  OpenBlueprints();
  // The hull as scaled to 80 percent, noted for the comparison after loading. A load that took the
  // template's full value instead would fail there.
  const float hull = Preview()->ShipDateX_MaxHP;
  eng::Ref<GameObject> old = pm->_PlayerShipList[0];
  BuildAndFinish();
  // Put on the old flagship while the new ship waits at the station. The figure has to move across
  // in the hand-over, or the cargo's load would vanish with the replaced ship.
  Flagship()->ShipDateX_Nowvolme = 12;
  ShipDateX* built = market->buildShipData.get();

  yard->OnclickGetShip();
  EXPECT_TRUE(yard->captainShipinterface->isShownOrAppearing());
  // The fleet has a single captain here, so the first button can be pressed and the second cannot.
  EXPECT_TRUE(yard->addShiptoCaptainBtnlist[0]->interactable);
  EXPECT_FALSE(yard->addShiptoCaptainBtnlist[1]->interactable);
  yard->addShiptoCaptainBtnlist[0]->Press();
  Play(0.2f);

  EXPECT_EQ(Speech(), "更换旗舰");
  EXPECT_EQ(pm->_PlayerShipList[0].get(), built->gameObject());
  EXPECT_EQ(built->gameObject()->name, "ship (0)Npcbuild");
  EXPECT_EQ(player->captainDateX_shipDatx.get(), built);
  EXPECT_EQ(built->ShipDateX_captainer.get(), player);
  EXPECT_EQ(built->transform()->parent(), player->transform());
  EXPECT_EQ(built->gameObject()->layer, eng::LayerMask::NameToLayer("Ship"));
  EXPECT_NE(MapBody(built)->sharedMaterial(), Singleton::preFabManeger->mapMat) << "its own hull again";
  EXPECT_TRUE(built->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(built->transform()->position().y, 150);
  EXPECT_FALSE(old) << "the replaced ship is gone";
  const auto& world = Singleton::systemManager->_Basic_shipDateXArray;
  // The ship must also be in the system manager's list of ships, not just in the player's fleet.
  EXPECT_NE(std::find(world.begin(), world.end(), eng::Ref<ShipDateX>(built)), world.end());
  auto* listener = built->GetComponent<eng::AudioListener>();
  EXPECT_TRUE(listener && listener->enabled());
  EXPECT_EQ(Rig()->camRigTarget.get(), built->transform());
  // The formation points must hang on the new hull, because the old one is destroyed and would
  // take its children with it.
  for (const auto& point : Singleton::shipManager->teamShipTargetTranslist) EXPECT_EQ(point->parent(), built->transform());
  EXPECT_FLOAT_EQ(built->ShipDateX_Nowvolme, 12) << "the cargo's load rides on the flagship";
  EXPECT_TRUE(built->GetComponent<ShipMove>()->isInStation);
  EXPECT_FALSE(market->buildShipData);
  EXPECT_FLOAT_EQ(market->buildshipTimer, 0);
  EXPECT_EQ(TabName(0), built->ShipDateX_name);

  // A name that differs from the one the ship was built with, so that finding it after the load
  // proves it came from the save.
  built->ShipDateX_name = "新舰";
  ASSERT_TRUE(Singleton::systemManager->SaveGame(0, "Solar01"));
  ASSERT_TRUE(test_scene::ReloadFromSlot(0, "Solar01"));
  Play(0.1f);
  // The reload replaced the scene, so the manager is fetched again and the loaded ship is reached
  // through it. The pointers cached in SetUp are not used past this point.
  pm = Singleton::playerManager.get();
  ASSERT_EQ(pm->_PlayerCaptainList.size(), 1u);
  ShipDateX* loaded = pm->_PlayerCaptainList[0]->captainDateX_shipDatx.get();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(pm->_PlayerShipList[0].get(), loaded->gameObject());
  EXPECT_EQ(loaded->ShipDateX_ShipID, 4);
  EXPECT_EQ(loaded->ShipDateX_name, "新舰");
  EXPECT_EQ(loaded->gameObject()->name, "ship (0)Npcbuild");
  EXPECT_FLOAT_EQ(loaded->ShipDateX_MaxHP, hull);
}

TEST_F(Shipyard, AHandOverToAnEscortReplacesThatShipAndWithFourShipsNothingChanges) {
  ShipDateX* escort = AddEscort(2);
  Blueprint(4, 100);
  player->captainDateX_shipLevel = 30;
  player->captainDateX_money = 1e9f;
  OpenBlueprints();
  BuildAndFinish();
  ShipDateX* built = market->buildShipData.get();
  CaptainDateX* second = pm->_PlayerCaptainList[1].get();
  eng::Ref<GameObject> lead = pm->_PlayerShipList[0];
  eng::Ref<GameObject> gone = escort->gameObject();

  // Four fleet ships: the hand-over changes nothing, the chooser still closes with its cue.
  auto fleet = pm->_PlayerShipList;
  // Pads the list of two to four by repeating the flagship's reference. The limit goes by the
  // number of entries, so no further ships are needed; the saved copy is put back below.
  pm->_PlayerShipList.resize(4, pm->_PlayerShipList[0]);
  yard->OnclickGetShipToCaptain1();
  EXPECT_EQ(market->buildShipData.get(), built);
  EXPECT_EQ(Speech(), "更换旗舰");
  pm->_PlayerShipList = fleet;

  // The same call as before, now with two ships in the list, goes through. That shows the number
  // of ships was what held it back.
  yard->OnclickGetShipToCaptain1();
  Play(0.1f);
  EXPECT_EQ(pm->_PlayerShipList[1].get(), built->gameObject());
  EXPECT_EQ(pm->_PlayerShipList[0], lead);
  EXPECT_EQ(second->captainDateX_shipDatx.get(), built);
  EXPECT_EQ(built->ShipDateX_captainer.get(), second);
  EXPECT_EQ(built->transform()->parent(), second->transform());
  EXPECT_FALSE(gone);
  EXPECT_EQ(TabName(1), built->ShipDateX_name);
  // -6145 is the bitwise complement of 6144: everything except the two layers the preview is drawn
  // in.
  EXPECT_EQ(eng::Camera::main()->cullingMask, -6145) << "the fleet is in view again";
}

// The collect button opens the chooser: a captain's slot shows the portrait, every other slot the
// empty-slot frame, also the slot of a captain who has left the fleet since the chooser last opened.
TEST_F(Shipyard, TheCaptainChooserShowsAnEmptyFrameWhereNoCaptainIs) {
  ShipDateX* escort = AddEscort(2);
  Blueprint(1, 100);  // a design a new captain may build and afford
  OpenBlueprints();
  yard->buildShipBtn->Press();
  ASSERT_TRUE(market->buildShipData);
  // No time has to be played: with the timer at zero the ship counts as finished and the collect
  // button opens the chooser.
  market->buildshipTimer = 0;
  // Presses collect and returns the sprites in slot order, so that one comparison covers all five
  // slots. It is called twice to see what changes between two openings.
  const auto chooser = [&] {
    yard->GetShipShipBtn->Press();
    Play(0.1f);
    std::vector<const eng::Sprite*> shown;
    for (const auto& img : yard->addShiptoCaptainImagelist) shown.push_back(img->sprite.get());
    return shown;
  };
  const eng::Sprite* frame = game->gameUIFighterSlotNull.get();
  ASSERT_NE(frame, nullptr);
  const eng::Sprite* portrait = player->captainDateX_sprite.get();
  const eng::Sprite* second = escort->ShipDateX_captainer->captainDateX_sprite.get();
  ASSERT_TRUE(portrait && second);
  EXPECT_EQ(chooser(), (std::vector<const eng::Sprite*>{portrait, second, frame, frame, frame}));
  EXPECT_FALSE(yard->addShiptoCaptainBtnlist[2]->interactable);

  // Closed before the escort goes, so the second call opens the chooser anew and has to fill the
  // slots again.
  yard->closeAddshiptoCaptainBtn->Press();
  pm->DestoryShip(escort);
  Play(0.1f);
  // Slot 1 showed a portrait a moment ago. It must be written back to the frame on opening, or the
  // captain who left would still be displayed.
  EXPECT_EQ(chooser(), (std::vector<const eng::Sprite*>{portrait, frame, frame, frame, frame}));
  EXPECT_FALSE(yard->addShiptoCaptainBtnlist[1]->interactable);
}

// Built ships handed over one after another, to two escorts and then as flagship, the way the
// chooser does it: each is placed clear of the rest of the fleet (the escorts' two would stand at
// the same point above the flagship), and the fleet side shows it, its tab chosen.
TEST_F(Shipyard, AHandedOverShipStandsClearOfTheFleetAndTheSheetShowsIt) {
  test_fleet::AddEscort();
  test_fleet::AddEscort();
  player->captainDateX_shipLevel = 30;
  player->captainDateX_money = 1e9f;
  const auto hull = [](GameObject* ship) {
    std::vector<eng::MeshRenderer*> parts = ship->GetComponentsInChildren<eng::MeshRenderer>();
    // Renderers that are switched off are not drawn, so their boxes must not enlarge the hull
    // being compared.
    std::erase_if(parts, [](eng::MeshRenderer* r) { return !r->enabled(); });
    // Starts from the first part's box. Starting from a default box with parts present could draw
    // its own position into the result and make the hull too large.
    eng::Bounds box = parts.empty() ? eng::Bounds() : parts[0]->bounds();
    for (eng::MeshRenderer* r : parts) box.Encapsulate(r->bounds());
    return box;
  };
  // Escorts first, flagship last. Each round builds design 4, so replacing the flagship earlier
  // would give the later ships its name and break the assertion that the two names differ.
  for (int slot : {1, 2, 0}) {
    SCOPED_TRACE("captain " + std::to_string(slot));
    Blueprint(4, 100);
    OpenBlueprints();
    BuildAndFinish();
    ShipDateX* built = market->buildShipData.get();
    ASSERT_NE(built->ShipDateX_name, Flagship()->ShipDateX_name);
    // Chosen so that the sheet first shows a different ship. The same line is checked again after
    // the hand-over, and can pass there only if the sheet was rewritten.
    ChooseTab(0);  // the flagship's sheet while the ship is collected
    ASSERT_EQ(yard->shipbasicInfoList[0]->text, "型号：<color=#FFF300>" + Flagship()->ShipDateX_name + "</color>");
    yard->GetShipShipBtn->Press();
    yard->addShiptoCaptainBtnlist[(size_t)slot]->Press();
    Play(0.1f);
    ASSERT_EQ(pm->_PlayerShipList[(size_t)slot].get(), built->gameObject());

    const eng::Bounds own = hull(built->gameObject());
    for (const auto& other : pm->_PlayerShipList) {
      if (other.get() == built->gameObject()) continue;
      const eng::Bounds b = hull(other.get());
      // Two boxes are apart if on at least one axis one begins at or beyond the end of the other.
      // Heights of 150 to 160 and 160 to 170 pass, since touching counts as apart; 150 to 160 and
      // 155 to 165 fail unless x or z separates them.
      const bool apart = own.min().x >= b.max().x || b.min().x >= own.max().x || own.min().y >= b.max().y ||
                         b.min().y >= own.max().y || own.min().z >= b.max().z || b.min().z >= own.max().z;
      EXPECT_TRUE(apart) << built->gameObject()->name << " at y " << own.center.y << " intersects " << other->name
                         << " at y " << b.center.y;
    }
    EXPECT_GE(built->transform()->position().y, 150) << "above the flagship's plane";
    EXPECT_EQ(yard->chooseShipdatex.get(), built);
    EXPECT_EQ(yard->chooseShipdatexIndex, slot);
    EXPECT_TRUE(Tab(slot)->GetComponent<eng::Toggle>()->isOn());
    EXPECT_EQ(yard->shipbasicInfoList[0]->text, "型号：<color=#FFF300>" + built->ShipDateX_name + "</color>");
    EXPECT_EQ(Rig()->camRigTarget.get(), built->transform());
  }
}

TEST_F(Shipyard, ABlueprintOfADesignWithoutAShipTemplateIsRefusedAndLogged) {
  Blueprint(4, 100);
  // The entry just created is the last in the catalogue. Its design number is changed to one whose
  // template cannot be loaded.
  ItemDateX* item = Singleton::systemManager->_Basic_itemDateXArray.back().get();
  item->itemDatex_DesignShipId = 999;
  player->captainDateX_shipLevel = 30;
  player->captainDateX_money = 1e9f;
  // Must exist before the blueprints open, because the error is logged while the preview is being
  // made.
  eng::LogCapture log;
  OpenBlueprints();
  EXPECT_TRUE(log.contains("ship/ship (999)", eng::LogLevel::Error));
  EXPECT_EQ(Speech(), "该设计图没有对应的舰船模板，无法建造");
  EXPECT_FALSE(yard->buildShipBtn->interactable);
  // Called directly, past the disabled button: the handler has to refuse by itself and leave the
  // blueprint in the store.
  yard->OncliclBuildShip();
  EXPECT_FALSE(market->buildShipData);
  EXPECT_EQ(yard->canbuildShipItemIDlist.size(), 1u);
  EXPECT_NE(player->captainDateX_StoreId[0], 0);
}

TEST_F(Shipyard, ShortWidgetListsAndOutOfRangeIndexesAreNeverReadPast) {
  AddEscort(2);
  Blueprint(4, 100);
  player->captainDateX_shipLevel = 30;
  player->captainDateX_money = 1e9f;
  OpenBlueprints();
  // From here the widget lists are shorter than the data they show, for instance one tab for a
  // fleet of two. The calls that follow must skip what has no widget.
  yard->shipSlotUIList.resize(1);
  yard->ShipUIItemSlotList.resize(2);
  yard->upshipTextList.clear();
  yard->shipbasicInfoList.resize(3);
  yard->shipcotrlInfoList.clear();
  yard->addShiptoCaptainImagelist.resize(1);
  yard->SetPlayerShipslot();
  yard->OnclickGetShip();
  Store({28}, {500});
  yard->upHpButton->Press();
  // The first hull upgrade costs 100, so 500 becomes 400. The purchase goes through although the
  // list of price texts is empty.
  EXPECT_EQ(player->captainDateX_StoreItemNum[0], 400);
  // One blueprint is held, so 7 lies past the end and -3 before the start. Neither order may reach
  // the station.
  yard->buildShipIndex = 7;
  yard->OncliclBuildShip();
  yard->buildShipIndex = -3;
  yard->OncliclBuildShip();
  EXPECT_FALSE(market->buildShipData);
  // Sets the browser up again with a usable index; the order asserted in BuildAndFinish could not
  // be placed at -3.
  yard->SetInitShipUIBuild();
  BuildAndFinish();
  // The fleet has captains 0 and 1. Tried are the index below the first, the one just past the
  // last, the chooser's last slot and one beyond its five slots. The ship must stay at the station
  // each time.
  for (int i : {-1, 2, 4, 9}) yard->GetShipToCaptain(i);  // no captain there
  EXPECT_TRUE(market->buildShipData);
  // Past the end of the fleet, so the rename has no list entry to go by.
  yard->chooseShipdatexIndex = 6;
  yard->ChangeShipName("甲");
  EXPECT_EQ(pm->_PlayerShipList.size(), 2u);
}

// ---- fleet care ----

TEST_F(Shipyard, TabsShowTheFleetAndChoosingOneShowsItsShip) {
  ShipDateX* escort = AddEscort(2);
  // Half the hull makes the damage shown 1 - 0.5, written with three decimals as 0.500.
  escort->ShipDateX_NowHP = escort->ShipDateX_MaxHP / 2;
  OpenShipyard();
  EXPECT_EQ(TabName(0), Flagship()->ShipDateX_name);
  EXPECT_EQ(TabName(1), escort->ShipDateX_name);
  // There are five tabs whatever the size of the fleet. Those without a ship show dashes and
  // cannot be chosen.
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(TabName(i), "--");
    EXPECT_FALSE(Tab(i)->GetComponent<eng::Toggle>()->interactable);
  }
  EXPECT_EQ(yard->chooseShipdatex.get(), Flagship());
  ChooseTab(1);
  EXPECT_EQ(yard->jinduTxt->text, "损毁度  0.500");
  EXPECT_EQ(yard->chooseShipdatex.get(), escort);
  EXPECT_EQ(yard->chooseShipdatexIndex, 1);
  EXPECT_EQ(Rig()->camRigTarget.get(), escort->transform());
  EXPECT_FLOAT_EQ(Rig()->carmeraDistance, 15);
  EXPECT_EQ(eng::Camera::main()->cullingMask, -6145);
  EXPECT_FALSE(yard->buildShipBtn->interactable);
  EXPECT_EQ(yard->shipbasicInfoList[0]->text, "型号：<color=#FFF300>" + escort->ShipDateX_name + "</color>");
  EXPECT_EQ(yard->shipbasicInfoList[11]->text, "当前等级：<color=#29FF00>1</color>");
  // rfind with position 0 finds the text only at the very start, so this checks the label and
  // leaves the figure behind it open.
  EXPECT_EQ(yard->shipcotrlInfoList[11]->text.rfind("转向传动值：", 0), 0u);
}

TEST_F(Shipyard, TheStatsSheetWritesItsLines) {
  OpenShipyard();
  // A ship component on a bare object, so each figure on the sheet comes from the values set here
  // and not from a template.
  ShipDateX& s = *GameObject::Create("sheet")->AddComponent<ShipDateX>();
  s.ShipDateX_name = "甲";
  s.ShipDateX_title = "乙";
  s.ShipDateX_MaxHP = 1002.5f;
  s.ShipDateX_wight = 6000;
  s.ShipDateX_MaxEnergy = 65000;
  s.ShipDateX_energyReback = 0.217f;
  s.ShipDateX_shieldMaxNum = 120000;
  s.ShipDateX_shieldBackNum = 6;
  s.ShipDateX_maxForwardSpeed = 2.3f;
  yard->SetShipBsiceInfo(eng::Ref<ShipDateX>(&s));
  const char* expected[] = {"型号：<color=#FFF300>甲</color>", "舰种：<color=#FFF300>乙</color>",
                            "最大装甲量：<color=#29FF00>1002.5</color>", "舰体重量：<color=#FFF300>6000</color>",
                            "最大能量：<color=#FFF300>65000</color>", "能量回复速率：<color=#FFF300>0.217 /毫秒</color>",
                            "是否有舰炮： 无", "--", "--", "核聚压：<color=#29FF00>120000</color>",
                            "核聚压回复：<color=#29FF00>6.000 点/毫秒</color>"};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(yard->shipbasicInfoList[i]->text, expected[i]) << i;
  EXPECT_EQ(yard->shipcotrlInfoList[0]->text, "<color=#FFF300>最大前进速度：2.3 兆牛顿</color>");
  s.ShipDateX_isMainGun = 1;
  s.ShipDateX_MainGunDamge = 300;
  s.ShipDateX_MainGunClodTime = 1.5f;
  yard->SetShipBsiceInfo(eng::Ref<ShipDateX>(&s));
  EXPECT_EQ(yard->shipbasicInfoList[6]->text, "是否有舰炮：拥有");
  EXPECT_EQ(yard->shipbasicInfoList[7]->text, "舰炮伤害：<color=#29FF00>300</color>");
  EXPECT_EQ(yard->shipbasicInfoList[8]->text, "舰炮冷却时间：<color=#29FF00>1.5 秒</color>");
}

TEST_F(Shipyard, UpgradesCostMaterialsByLevelAndRaiseTheMaximaOnly) {
  OpenShipyard();
  ShipDateX* ship = Flagship();
  ASSERT_EQ(yard->chooseShipdatex.get(), ship);
  // Ids and costs run in the order of the upgrade slots, and the costs are those for level 1. The
  // texts must name the same item and price that a press then takes.
  const int ids[5] = {28, 17, 21, 34, 22};
  const char* costs[5] = {"100", "40", "10", "70", "14"};
  for (int u = 0; u < 5; ++u) {
    ShipUIItemSlot* slot = yard->ShipUIItemSlotList[(size_t)u].get();
    EXPECT_EQ(slot->shipUIItemSlotItemID, ids[u]);
    ASSERT_TRUE(slot->shipUIItemSlotItem);
    EXPECT_EQ(yard->upshipTextList[(size_t)u]->text,
              "升级所需\n" + slot->shipUIItemSlotItem->itemDatex_cn_name + " " + costs[u] + "个");
  }

  // Round starting values: one upgrade raises the maximum by 2.5 to 1002.5, while the current hull
  // stays at 400, so an upgrade does not repair.
  ship->ShipDateX_MaxHP = 1000;
  ship->ShipDateX_NowHP = 400;
  // 130 of the hull material leaves 30 after paying 100. The next material is split over two slots
  // of 30 to show that a price is not gathered from several slots.
  Store({28, 17, 17}, {130, 30, 30});
  yard->upHpButton->Press();
  EXPECT_FLOAT_EQ(ship->ShipDateX_MaxHP, 1002.5f);
  EXPECT_FLOAT_EQ(ship->ShipDateX_NowHP, 400);
  EXPECT_EQ(ship->ShipDateX_MaxHP_LV, 2);
  EXPECT_EQ(player->captainDateX_StoreItemNum[0], 30);
  EXPECT_EQ(yard->ShipUIItemSlotList[0]->shipUIItemSlotItemNumTxt->text, "30");
  // The price rises with the level, from 100 to 150, and the text must already show the new one
  // after the purchase.
  EXPECT_NE(yard->upshipTextList[0]->text.find(" 150个"), std::string::npos);
  EXPECT_EQ(yard->shipbasicInfoList[11]->text, "当前等级：<color=#29FF00>2</color>");
  GameObject* ghost = GameObject::Find("effectshipUp");
  ASSERT_NE(ghost, nullptr);
  EXPECT_NE(ghost->GetComponent<ShipUpEffect>(), nullptr);
  Play(0.3f);
  EXPECT_EQ(GameObject::Find("effectshipUp"), nullptr) << "the ghost removes itself";

  // 60 of the energy material in two slots of 30 do not pay 40; nothing moves; the count shown is 30.
  yard->upenrgyButton->Press();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "<color=#FF0000>材料不足</color>");
  EXPECT_EQ(ship->ShipDateX_MaxEnergy_LV, 1);
  EXPECT_EQ(player->captainDateX_StoreItemNum, (std::vector<int>{30, 30, 30, 0, 0, 0, 0, 0}));
  EXPECT_EQ(yard->ShipUIItemSlotList[1]->shipUIItemSlotItemNumTxt->text, "30");
  // Material that is not held at all, and the first slot short by one: refused too, never below 0.
  Store({28}, {149});
  yard->upHpButton->Press();
  EXPECT_EQ(player->captainDateX_StoreItemNum[0], 149);
  yard->upshieldButton->Press();
  EXPECT_EQ(messages.back(), "<color=#FF0000>材料不足</color>");
  // Exactly the level 2 price of 150. The count falls to 0 and the id must be cleared with it, so
  // that the slot is free again.
  Store({28}, {150});
  yard->upHpButton->Press();
  EXPECT_EQ(player->captainDateX_StoreId[0], 0) << "the emptied slot is cleared";
  EXPECT_EQ(ship->ShipDateX_MaxHP_LV, 3);
}

TEST_F(Shipyard, InFlightTheSaleAndFlagshipButtonsHideAndUpgradesAskForAStation) {
  OpenShipyard();
  // Passing false gives the in-flight layout: the sale, flagship and chooser-closing buttons are
  // hidden, while the hull upgrade button stays visible.
  yard->SetShipuiBtnlist(false);
  EXPECT_FALSE(yard->shipSellBtn->gameObject()->activeSelf());
  EXPECT_FALSE(yard->changeMianShipBtn->gameObject()->activeSelf());
  EXPECT_FALSE(yard->closeAddshiptoCaptainBtn->gameObject()->activeSelf());
  EXPECT_TRUE(yard->upHpButton->gameObject()->activeSelf());
  // A separate condition from the hidden buttons: the refusal of an upgrade follows this flag on
  // the ship itself.
  Flagship()->GetComponent<ShipMove>()->isInStation = false;
  // Plenty of each material, so a shortage cannot be the reason for a refusal.
  Store({28, 17, 21, 34, 22}, {999, 999, 999, 999, 999});
  for (auto* b : {&yard->upHpButton, &yard->upenrgyButton, &yard->upenrgtBackButton, &yard->upshieldButton,
                  &yard->upshieldBackButton}) {
    // Emptied before each press, so a size of 1 shows that this press gave one message and not
    // that an earlier one was left over.
    messages.clear();
    (*b)->Press();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "<color=#FF0000>请进入空间站舰港升级</color>");
  }
  EXPECT_EQ(player->captainDateX_StoreItemNum[0], 999);
  yard->SetShipuiBtnlist(true);
  EXPECT_TRUE(yard->shipSellBtn->gameObject()->activeSelf());
}

TEST_F(Shipyard, RepairMendsTheHullAndWipesItsHitMarks) {
  OpenShipyard();
  ShipDateX* ship = Flagship();
  ship->ShipDateX_NowHP = 1;
  auto* marks = ship->GetComponentInChildren<ShipShaderDirt>();  // the hull body's, from the template
  ASSERT_NE(marks, nullptr);
  // Leaves one hit mark in entry 0; without it the checks for zero vectors after the repair would
  // prove nothing.
  marks->ShipBeBulletHit({1, 2, 3}, 0.5f, 1, 1, 1, 0.7f);
  yard->reparehipBtn->Press();
  EXPECT_EQ(Speech(), "修复完成");
  EXPECT_FLOAT_EQ(ship->ShipDateX_NowHP, ship->ShipDateX_MaxHP);
  EXPECT_EQ(marks->_points[0], eng::Vector4());
  EXPECT_EQ(marks->_data[0], eng::Vector4());
  ASSERT_FALSE(marks->_cachedMaterials.empty());
  // The marks are kept twice, in the component's arrays and in the material the hull is drawn
  // with. Clearing the arrays alone would leave the damage visible.
  EXPECT_EQ(marks->_cachedMaterials[0]->GetVectorArray("_Data")[0], eng::Vector4()) << "wiped on the hull too";
}

TEST_F(Shipyard, SaleRenameAndChangeOfFlagship) {
  // The fleet is now the flagship, then this ship, then the next one, on tabs 0, 1 and 2.
  ShipDateX* one = AddEscort(2);
  ShipDateX* two = AddEscort(4);
  OpenShipyard();

  yard->shipSellBtn->Press();  // the flagship is chosen
  EXPECT_EQ(messages.back(), "<color=#FF0000>旗舰不能不能出售</color>");
  EXPECT_EQ(pm->_PlayerShipList.size(), 3u);
  yard->changeMianShipBtn->Press();
  EXPECT_EQ(messages.back(), "<color=#FF0000>已经是旗舰</color>");

  ChooseTab(2);
  yard->changeNameBtn->Press();
  EXPECT_TRUE(yard->shipChangeNameinterface->isShownOrAppearing());
  EXPECT_EQ(yard->inputShipName->text, two->ShipDateX_name);
  // An empty name is accepted like any other, and both the ship and its tab take it.
  for (const char* name : {"晨星", ""}) {
    yard->inputShipName->onEndEdit.Invoke(yard->inputShipName.get(), name);
    EXPECT_EQ(two->ShipDateX_name, name);
    EXPECT_EQ(TabName(2), name);
  }
  // Gives the ship its name back, so that the checks below can recognise it by its tab.
  yard->inputShipName->onEndEdit.Invoke(yard->inputShipName.get(), "晨星");

  yard->changeMianShipBtn->Press();
  EXPECT_EQ(Speech(), "已替换旗舰");
  // The two ships trade places: the chosen one goes to slot 0 and the former flagship to slot 2.
  // Tab 2 stays chosen, so the ship it now stands for is the former flagship.
  EXPECT_EQ(pm->_PlayerShipList[0].get(), two->gameObject());
  EXPECT_EQ(TabName(0), "晨星");
  EXPECT_EQ(TabName(2), flagship->ShipDateX_name);
  EXPECT_EQ(yard->chooseShipdatex.get(), flagship);
  EXPECT_EQ(screens->stationPlayerChooseShipdatex.get(), two);

  // Selling the former flagship, now on tab 2: the tabs close up behind the remaining ships.
  eng::Ref<ShipDateX> sold = flagship;
  // Sells the former flagship, which is still the chosen ship. Its Ref must read empty afterwards,
  // and the raw flagship pointer must not be used from here on.
  yard->shipSellBtn->Press();
  Play(0.1f);
  EXPECT_FALSE(sold);
  EXPECT_EQ(pm->_PlayerShipList.size(), 2u);
  EXPECT_EQ(TabName(0), "晨星");
  EXPECT_EQ(TabName(1), one->ShipDateX_name);
  EXPECT_EQ(TabName(2), "--");
  // The sale clears the choice instead of passing it to a neighbour, so a second press has no ship
  // to sell and the fleet stays at two.
  EXPECT_FALSE(yard->chooseShipdatex);
  yard->shipSellBtn->Press();  // nothing chosen: nothing happens
  EXPECT_EQ(pm->_PlayerShipList.size(), 2u);
}

// ---- markers ----

TEST_F(Shipyard, TheHandedOverShipTakesOverTheMarkerOfTheShipItReplaces) {
  ShipDateX* escort = AddEscort(2);
  // Markers are found by the transform they follow, which is why both marker tests look them up
  // through a ship's transform.
  hud->CreateOneallobinfo(escort);
  AllobinfoUI* marker = hud->FindMarker(escort->transform());
  ASSERT_TRUE(marker);
  Blueprint(4, 100);
  player->captainDateX_shipLevel = 30;
  player->captainDateX_money = 1e9f;
  OpenBlueprints();
  BuildAndFinish();
  ShipDateX* built = market->buildShipData.get();
  yard->OnclickGetShipToCaptain1();
  Play(0.1f);
  ASSERT_EQ(pm->_PlayerShipList[1].get(), built->gameObject());
  // Compares pointers: the existing marker is pointed at the new ship rather than removed and made
  // again.
  EXPECT_EQ(hud->FindMarker(built->transform()), marker);
  EXPECT_EQ(hud->allobinfoUIList.size(), 1u) << "the marker stays, following the new ship";
}

TEST_F(Shipyard, AChangeOfFlagshipMovesTheNewFlagshipsMarkerToTheFormerOne) {
  AddEscort(2);
  ShipDateX* two = AddEscort(4);
  hud->CreateOneallobinfo(two);
  AllobinfoUI* marker = hud->FindMarker(two->transform());
  marker->gameObject()->SetActive(false);  // a hidden marker moves too
  OpenShipyard();
  // Kept before the change, because Flagship() reads slot 0 and will return the other ship
  // afterwards.
  ShipDateX* former = Flagship();
  ChooseTab(2);
  yard->changeMianShipBtn->Press();
  ASSERT_EQ(Flagship(), two);
  // Read from the marker kept above, not looked up again, which shows that this very marker
  // changed its target.
  EXPECT_EQ(marker->objTrans.get(), former->transform());
  EXPECT_FALSE(hud->FindMarker(two->transform())) << "the flagship carries no marker";
  // Moving the marker must not switch it on: it was hidden before the change and stays hidden.
  EXPECT_FALSE(marker->gameObject()->activeSelf());
}

}  // namespace
