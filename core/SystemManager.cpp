/*
 * Turns an authored scene into a running game in one pass from Awake: the content is checked, the
 * solar systems are set up, then the fleet is built or loaded. The steps hand their results on
 * through other managers: the root containers and weapon catalogue sit in PreFabManeger, the two
 * fleet lists in PlayerManager, and later steps read them there. NewOrLoad::newOrloads chooses
 * between a new fleet (0), a saved one (2) and leaving the fleet as it is. A std::exception thrown
 * on the way ends up in Awake, which logs it and sets startUpFailed.
 */
#include "core/SystemManager.h"

#include <map>

#include "core/CaptainDateX.h"
#include "core/ContentFault.h"
#include "core/ContentLimits.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "interface/TipsTxt.h"
#include "interface/UIdestroy.h"
#include "ships/AIShipCtrl.h"
#include "ships/PlayerShipContrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipManager.h"
#include "station/ShopManager.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "world/CamRig.h"
#include "world/CameraCotrl.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

ENG_REGISTER(SystemManager, eng::MonoBehaviour) {
  t.field("_Basic_basicStationDateXArray", &SystemManager::_Basic_basicStationDateXArray)
      .field("_Basic_CaptainDateXArray", &SystemManager::_Basic_CaptainDateXArray)
      .field("_Basic_shipDateXArray", &SystemManager::_Basic_shipDateXArray)
      .field("_Basic_AIcampShipDateXArray", &SystemManager::_Basic_AIcampShipDateXArray)
      .field("_Basic_itemDateXArray", &SystemManager::_Basic_itemDateXArray)
      .field("jiaochengOB", &SystemManager::jiaochengOB);
  // Start-up runs from this Awake and reaches every manager through the registry, so it must wake
  // right after Singleton (-1000) has bound them and before any other component sets itself up.
  t.order(-900);
}

namespace {

// Follows the links from the prefab manager to the camera rig and answers null when one is
// missing, so callers must check the result.
CamRig* MainRig() {
  PreFabManeger* pf = Singleton::preFabManeger.get();
  if (!pf || !pf->cameraCtrl) return nullptr;
  auto* holder = pf->cameraCtrl->GetComponent<CameraCotrl>();
  return holder ? holder->cameraCotrl_CamRig.get() : nullptr;
}

// A root container from its resource; start-up cannot go on without it.
eng::GameObject* MakeRoot(const char* path) {
  eng::GameObject* root = eng::Resources::Instantiate(path);
  if (!root) throw eng::MissingReference(eng::Format("start-up: \"%s\" made no object", path));
  return root;
}

// A load replaces the fleet a campaign scene brings for a new game: without this the saved captains
// would join behind the scene's own, which would stay the flagship. Its objects are put to sleep at
// once, so none of them wakes or acts before the end of the frame takes them away.
void DropSceneFleet() {
  PlayerManager* pm = Singleton::playerManager.get();
  if (!pm) return;
  for (const eng::Ref<CaptainDateX>& ref : pm->_PlayerCaptainList) {
    CaptainDateX* captain = ref.get();
    if (!captain) continue;
    if (ShipDateX* ship = captain->captainDateX_shipDatx.get()) {
      ship->gameObject()->SetActive(false);
      eng::World::Destroy(ship->gameObject());
    }
    captain->gameObject()->SetActive(false);
    eng::World::Destroy(captain->gameObject());
  }
  // Both lists must be empty before LoadGame, which appends to them and relies on the saved
  // flagship landing at entry 0.
  pm->_PlayerCaptainList.clear();
  pm->_PlayerShipList.clear();
}

// Content faults that play would meet only much later, or only as a screen that never answers:
// the systems and the world of the scene, the station menu and the screens' link to the in-game
// menu, the message and label templates. Run on the scene as authored, before start-up moves
// anything.
std::vector<std::string> ContentFaults(const GameDateManager& data) {
  const std::string scene = eng::World::activeSceneName();
  const std::string sceneFile =
      eng::Resources::DisplayPath(eng::Resources::contentRoot() + "/scenes/" + scene + ".json");
  // Only live objects without a parent count as roots; children are reached through them.
  std::vector<eng::GameObject*> roots;
  for (eng::GameObject* g : eng::World::objects())
    if (!g->isDead() && !g->transform()->parent()) roots.push_back(g);
  std::vector<std::string> faults = SolarManager::CheckScene(sceneFile, roots, data);
  auto add = [&faults](std::vector<std::string> more) {
    for (std::string& f : more) faults.push_back(std::move(f));
  };
  // The systems' own numbers: what a pursuit makes and how it scales, and one id per system.
  std::map<int, const SolarSolt*> systems;
  for (const SolarSolt* point : eng::World::FindObjectsOfType<SolarSolt>(true)) {
    const SolarM& system = point->solarHell;
    for (const auto& [field, what] : content_limits::SolarFaults(system))
      faults.push_back(content_fault::Fault(sceneFile, point->gameObject(), "SolarSolt", "solarHell." + field, what));
    // emplace keeps the first point seen with an id. If two points both have id 3, the second gets
    // the fault and the message names the first as the other owner.
    auto [other, fresh] = systems.emplace(system.solarMID, point);
    if (!fresh)
      faults.push_back(
          content_fault::Fault(sceneFile, point->gameObject(), "SolarSolt", "solarHell.solarMID",
                               eng::Format("system id %d is also the id of \"%s\"; ids are unique", system.solarMID,
                                           content_fault::PathOf(other->second->gameObject()).c_str())));
  }
  const std::string gameUI = eng::Resources::DisplayPath(eng::Resources::FilePath("UI/GameUI"));
  for (StationbannerUI* menu : eng::World::FindObjectsOfType<StationbannerUI>(true))
    add(StationbannerUI::CheckContent(gameUI, *menu));
  for (ShipStationUI* screens : eng::World::FindObjectsOfType<ShipStationUI>(true))
    add(ShipStationUI::CheckContent(sceneFile, *screens));
  add(UIdestroy::CheckTemplate());
  add(TipsTxt::CheckTemplate());
  return faults;
}

}  // namespace

void SystemManager::Awake() {
  // The flag is static and outlives the scene, so a failure in an earlier scene has to be cleared
  // here.
  startUpFailed = false;
  try {
    const std::vector<std::string> faults = ContentFaults(GameDateManager::Instance());
    if (!faults.empty()) {
      // Every fault is logged before the throw, so one run shows the whole list instead of just
      // the first.
      for (const std::string& f : faults) eng::Log::Error(f);
      throw eng::MissingReference(
          eng::Format("%zu content fault%s, listed above", faults.size(), faults.size() == 1 ? "" : "s"));
    }
    // Must come before NewGameInit, which looks up the last station in solarMList and, when
    // loading, checks saved system ids against the scene's arrival points.
    if (SolarManager* solar = Singleton::solarManager.get()) solar->InitSolarM_s_();
    NewGameInit();
  } catch (const std::exception& e) {
    startUpFailed = true;
    eng::Log::Error(eng::Format("start-up: scene \"%s\" cannot start: %s", eng::World::activeSceneName().c_str(),
                                e.what()));
    // Leaves before the HUD is touched, since there may be no captain or ship for it to show.
    return;
  }
  UIManager* ui = Singleton::uIManager.get();
  GameUI* gameUI = ui ? ui->gameUI.get() : nullptr;
  if (PlayerUI* hud = gameUI ? gameUI->playerUI.get() : nullptr) hud->PlayerLvinit();
}

// Looked up afresh on each call rather than remembered, so it follows changes to the fleet; before
// a fleet exists, or when the captain has no ship, the answer is null.
eng::GameObject* SystemManager::Flagship() const {
  CaptainDateX* captain = PlayerManager::PlayerCaptain();
  ShipDateX* ship = captain ? captain->captainDateX_shipDatx.get() : nullptr;
  return ship ? ship->gameObject() : nullptr;
}

// The order matters. The roots come first because new captains are parented under allShipOb. The
// catalogues come before the fleet because a load copies its stored and mounted weapons from the
// live weapon catalogue and appends its blueprint instances behind the item templates. Placement
// and camera come last because they need the finished fleet.
void SystemManager::NewGameInit() {
  PreFabManeger& pf = *Singleton::preFabManeger;
  pf.allFighterOb = MakeRoot("Init/AllFighters")->transform();
  eng::GameObject* ships = MakeRoot("Init/AllShips");
  ships->tag = "AllShipsOB";
  pf.allShipOb = ships->transform();
  pf.poolFatherOb = MakeRoot("Init/PoolObs");
  pf.mainCamera = eng::Camera::main();
  InitShopWeapon();
  InitShopItme();
  eng::Log::Error(eng::Format("开始%d", NewOrLoad::newOrloads));

  if (NewOrLoad::newOrloads == 0) {
    NewOrLoad::chooshipId = 2;
    InitNewGameShip(GameDateManager::Instance().CaptainDataArray, 1);
    // Set once the captain is initialised, so a new game starts with 2 whatever the captain
    // template gives.
    if (PlayerManager* pm = Singleton::playerManager.get(); pm && !pm->_PlayerCaptainList.empty())
      pm->_PlayerCaptainList[0]->captainDateX_money = 2;
    SetPlayer(true);
  } else if (NewOrLoad::newOrloads == 2) {
    DropSceneFleet();
    // Returns nothing: if the slot cannot be loaded the fleet stays empty, Flagship() is null, and
    // the placement and camera steps below do nothing.
    LoadGame(NewOrLoad::newOrloadsSence);
    SetPlayer(true);
    NewOrLoad::nowSence = eng::World::activeSceneName();
    NewOrLoad::targetSence = eng::World::activeSceneName();
  }
  // Runs after the load because that restores laststationID, which decides where the flagship is
  // put.
  InitShipMovePos();
  CamRig* rig = MainRig();
  eng::GameObject* flagship = Flagship();
  if (rig && flagship) rig->InitCamera(flagship->transform());
}

void SystemManager::InitShopWeapon() {
  PreFabManeger& pf = *Singleton::preFabManeger;
  for (const auto& weapon : pf.prefab_weaponList) {
    // Empty entries are skipped, so positions in the live catalogue can differ from those in the
    // prefab list: A, empty, B becomes A at 0 and B at 1. Look weapons up by weapon_id, not by
    // prefab index.
    if (!weapon) continue;
    // A catalogue entry is a record to copy from, never a turret in the world: it joins the scene
    // asleep, so none of its parts ever wakes or waits to start.
    auto tree = eng::World::CloneTree(weapon.get());
    // The root's pointer is taken before Adopt receives the tree, because the catalogue entry
    // below still needs it.
    eng::GameObject* live = tree[0].get();
    live->name = weapon->name + "(Clone)";
    live->SetActive(false);
    live->transform()->SetParent(pf.transform(), false);
    eng::World::Adopt(std::move(tree));
    pf.gameobject_weaponList.push_back(live);
  }
  SolarManager* solar = Singleton::solarManager.get();
  ShopManager* shop = Singleton::shopManager.get();
  if (solar && shop && solar->solarSatationDateX) shop->InitWeapon(solar->solarSatationDateX);
}

// Makes one object per item row under the shop, all copied from a temporary holder that is
// destroyed at the end. Without a holder or a shop the catalogue stays empty and start-up goes on.
void SystemManager::InitShopItme() {
  ShopManager* shop = Singleton::shopManager.get();
  eng::GameObject* holder = eng::Resources::Instantiate("Init/itemSlot");
  if (!holder || !shop) return;
  for (const ItemM& m : GameDateManager::Instance().itemDataArray) {
    eng::GameObject* copy = eng::Instantiate(holder, shop->transform());
    auto* item = copy->GetComponent<ItemDateX>();
    if (!item) item = copy->AddComponent<ItemDateX>();
    _Basic_itemDateXArray.push_back(item->InitItemdateX(m));
  }
  eng::Destroy(holder);
}

// Builds each captain, then its ship as a child, and links the two. A count beyond the end of
// listcap makes at() throw, which fails the start-up, as does a design without a model or without
// ShipDateX.
void SystemManager::InitNewGameShip(const std::vector<CaptainM>& listcap, int count) {
  if (count <= 0) return;
  PreFabManeger& pf = *Singleton::preFabManeger;
  PlayerManager& pm = *Singleton::playerManager;
  ShopManager* shop = Singleton::shopManager.get();
  const auto& designs = GameDateManager::Instance().shiptDataArray;
  for (int index = 0; index < count; ++index) {
    eng::GameObject* captainOb = eng::GameObject::Create("canptan" + std::to_string(index));
    captainOb->transform()->SetParent(pf.allShipOb.get(), false);
    auto* captain = captainOb->AddComponent<CaptainDateX>();
    captain->InitCaptain(listcap.at((size_t)index));
    // Must stay above the design search: the first captain flies design 2 whatever its template
    // names, while later captains keep their template's ship.
    if (index == 0) captain->captainDateX_shipId = 2;
    if (shop) shop->InitGameCaptianItemNum(captain, 5, 10);

    const ShipM* design = nullptr;
    for (const ShipM& m : designs)
      if (m.ShipM_ShipID == captain->captainDateX_shipId) {
        design = &m;
        break;
      }
    if (!design || !design->ShipM_Model)
      throw eng::MissingReference(eng::Format("start-up: no ship template for design %d", captain->captainDateX_shipId));
    eng::GameObject* shipOb = eng::Instantiate(design->ShipM_Model.get(), captainOb->transform());
    auto* ship = shipOb->GetComponent<ShipDateX>();
    if (!ship) throw eng::MissingReference(eng::Format("start-up: design %d has no ShipDateX", design->ShipM_ShipID));
    ship->InitShipdateX(*design);
    // The link goes both ways: Flagship() gets from captain to ship, and saving reads the captain
    // back from the ship.
    ship->ShipDateX_captainer = captain;
    captain->captainDateX_shipDatx = ship;
    // The current values are copied from the maxima, so this has to follow InitShipdateX; the ship
    // starts full.
    ship->ShipDateX_NowHP = ship->ShipDateX_MaxHP;
    ship->ShipDateX_NowEnergy = ship->ShipDateX_MaxEnergy;
    ship->ShipDateX_shieldNowNum = ship->ShipDateX_shieldMaxNum;
    if (auto* equip = shipOb->GetComponent<ShipEquip>()) {
      const int shipLayer = eng::LayerMask::NameToLayer("Ship");
      if (equip->shipbasic_Body) equip->shipbasic_Body->gameObject()->layer = shipLayer;
      if (auto* fight = shipOb->GetComponent<ShipFightContrl>()) fight->SetShipBodyLayer(equip, "Ship");
    }
    // Both lists grow together, and only once the ship is complete, so index i names the same
    // captain and ship in each and a throw above adds to neither.
    pm._PlayerShipList.push_back(shipOb);
    pm._PlayerCaptainList.push_back(captain);
    if (auto* ai = shipOb->GetComponent<AIShipCtrl>()) ai->aiMovetarget = nullptr;
  }
}

// Makes the flagship the player's ship. Passing false also switches its AI off; passing true, as
// NewGameInit does, leaves the AI's state alone. Does nothing without a flagship.
void SystemManager::SetPlayer(bool fa) {
  eng::GameObject* flagship = Flagship();
  if (!flagship) return;
  // Added only when absent, so calling this again does not stack up listeners.
  if (!flagship->GetComponent<eng::AudioListener>()) flagship->AddComponent<eng::AudioListener>();
  // Every ship template carries the player's controls switched off; the flagship's are switched on.
  if (auto* hands = flagship->GetComponent<PlayerShipContrl>()) hands->set_enabled(true);
  if (PlayerManager* pm = Singleton::playerManager.get()) pm->planetRotspeed = 0.1f;
  if (!fa)
    if (auto* ai = flagship->GetComponent<AIShipCtrl>()) ai->set_enabled(false);
  if (CamRig* rig = MainRig()) rig->camRigTarget = flagship->transform();
}

void SystemManager::InitShipMovePos() {
  SolarManager* solar = Singleton::solarManager.get();
  ShipManager* sm = Singleton::shipManager.get();
  eng::GameObject* flagship = Flagship();
  if (solar && sm && flagship) {
    for (const auto& point : solar->solarMList) {
      // The first matching system wins: with laststationID 3 the flagship goes to the point whose
      // solarMID is 3. With no match it stays where it was built.
      if (point && point->solarHell.solarMID == sm->laststationID) {
        ShipManager::PlaceShip(flagship, point->transform()->position());
        break;
      }
    }
  }
  // Follows the move, so the formation is made around the flagship's final place; it also runs
  // when no arrival point matched.
  if (sm && flagship) sm->CreateTeamShipFollowOB(flagship->GetComponent<ShipDateX>());
}

float SystemManager::Vect3xyz() {
  // Integer ranges leave out their upper bound: Range(0, 2) gives 0 or 1 for the sign, Range(10,
  // 30) ends at 29 and Range(-29, -9) ends at -10. The result therefore stays at least 10 away
  // from zero.
  const int magnitude = eng::Random::Range(0, 2) == 0 ? eng::Random::Range(10, 30) : eng::Random::Range(-29, -9);
  return (float)magnitude;
}
