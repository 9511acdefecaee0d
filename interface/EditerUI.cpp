/*
 * Turns key presses and button clicks into direct changes of the running game's state, reached
 * through the Singleton managers. Start binds the buttons, takes the flagship as the first ship
 * looked at and fills the station list. From then on Update polls the keys and copies the speed
 * slider into the flagship each frame. The camera buttons go through LookAt, which keeps the
 * panel's chosen ship and the camera's target together. Below the panel stand two test components
 * that do nothing but write to the log.
 */
#include "interface/EditerUI.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipMove.h"
#include "station/ShopManager.h"
#include "world/CamRig.h"
#include "interface/ScreenCommon.h"

ENG_REGISTER(EditerUI, eng::MonoBehaviour) {
  t.field("editorchoseshipdax", &EditerUI::editorchoseshipdax)
      .field("addDesginItemBtn", &EditerUI::addDesginItemBtn)
      .field("destroyDesginItemBtn", &EditerUI::destroyDesginItemBtn)
      .field("changeShipviewBtn", &EditerUI::changeShipviewBtn)
      .field("changestationviewBtn", &EditerUI::changestationviewBtn)
      .field("changewarshipviewBtn", &EditerUI::changewarshipviewBtn)
      .field("changestartWarBtn", &EditerUI::changestartWarBtn)
      .field("addenemyShipBtn", &EditerUI::addenemyShipBtn)
      .field("addweaponBtn", &EditerUI::addweaponBtn)
      .field("addweapondeamgeBtn", &EditerUI::addweapondeamgeBtn)
      .field("gotostionsBtn", &EditerUI::gotostionsBtn)
      .field("gogtosolarBtn", &EditerUI::gogtosolarBtn)
      .field("editorOb", &EditerUI::editorOb)
      .field("gameuiOb", &EditerUI::gameuiOb)
      .field("editorspeed", &EditerUI::editorspeed)
      .field("getediotrplayershipda", &EditerUI::getediotrplayershipda)
      .field("playershipmoveEditor", &EditerUI::playershipmoveEditor)
      .field("gotosolarDrop", &EditerUI::gotosolarDrop)
      .field("stationsDrop", &EditerUI::stationsDrop)
      .field("isopenEditor", &EditerUI::isopenEditor)
      .field("keynum", &EditerUI::keynum)
      .field("viewIndex", &EditerUI::viewIndex)
      .field("viewIndexB", &EditerUI::viewIndexB)
      .field("viewIndexC", &EditerUI::viewIndexC);
}

ENG_REGISTER(ReButton, eng::Button) {}

namespace {

constexpr int kGrantItem = 34;
constexpr int kGrantItemCount = 5;
constexpr int kBlueprintShip = 4;
constexpr int kBlueprintGrade = 50;
constexpr float kRich = 1e8f;
constexpr float kOverwhelming = 999999;
constexpr int kF10ReleasesBeforeGrant = 5;

// The first entry of the captain list is taken as the player. Null as long as there is no player
// manager or the list is empty.
CaptainDateX* PlayerCaptain() {
  PlayerManager* pm = Singleton::playerManager.get();
  return pm && !pm->_PlayerCaptainList.empty() ? pm->_PlayerCaptainList[0].get() : nullptr;
}

// The first ship of the fleet list, or null when there is no manager, no ship or no ShipDateX on
// it. The buttons look it up at each click, so they act on whichever ship is first at that moment.
ShipDateX* Flagship() {
  PlayerManager* pm = Singleton::playerManager.get();
  eng::GameObject* ship = pm && !pm->_PlayerShipList.empty() ? pm->_PlayerShipList[0].get() : nullptr;
  return ship ? ship->GetComponent<ShipDateX>() : nullptr;
}

CamRig* MainRig() {
  eng::Camera* camera = eng::Camera::main();
  return camera ? camera->GetComponent<CamRig>() : nullptr;
}

}  // namespace

void EditerUI::Awake() {
  if (allowed) return;
  // Switched off before being destroyed, so the component is already disabled should the removal
  // take effect later than this call.
  set_enabled(false);
  eng::Destroy(gameObject());
}

void EditerUI::Start() {
  screen::BindClick(addDesginItemBtn, this, &EditerUI::OnclickaddDesginItem);
  screen::BindClick(destroyDesginItemBtn, this, &EditerUI::OnclickdestroyDesginItem);
  screen::BindClick(changeShipviewBtn, this, &EditerUI::ChangeshipView);
  screen::BindClick(changestationviewBtn, this, &EditerUI::ChangestationView);
  screen::BindClick(changewarshipviewBtn, this, &EditerUI::ChangeshipwarView);
  screen::BindClick(getediotrplayershipda, this, &EditerUI::Editorplayershipdax);
  screen::BindClick(addenemyShipBtn, this, &EditerUI::OnclickAddEnemyShip);
  screen::BindClick(addweaponBtn, this, &EditerUI::AddWeaopon);
  screen::BindClick(addweapondeamgeBtn, this, &EditerUI::OnclickWeaponDemage);
  screen::BindClick(gogtosolarBtn, this, &EditerUI::OnclicGotosolar);

  ShipDateX* flagship = Flagship();
  editorchoseshipdax = flagship;
  playershipmoveEditor = flagship ? flagship->GetComponent<ShipMove>() : nullptr;
  // Update writes the slider's value into the ship each frame, so the slider must begin at the
  // ship's own speed. Otherwise the first frame would replace that speed with whatever the slider
  // held.
  if (eng::Slider* speed = editorspeed.get(); speed && playershipmoveEditor)
    speed->set_value(playershipmoveEditor->shipMove_maxForwardSpeed);
  if (eng::Dropdown* drop = stationsDrop.get()) {
    std::vector<std::string> names;
    for (eng::GameObject* station : eng::GameObject::FindGameObjectsWithTag("Stations")) {
      // The record may sit on the station itself or on a child, inactive ones included. A station
      // without one is listed under its object's name, so each tagged station has an entry.
      ShipDateX* record = station->GetComponent<ShipDateX>();
      if (!record) record = station->GetComponentInChildren<ShipDateX>(true);
      names.push_back(record ? record->ShipDateX_name : station->name);
    }
    // Cleared first so that entries already in the widget don't stand before the stations.
    drop->ClearOptions();
    drop->AddOptions(names);
  }
}

void EditerUI::Update() {
  Keys();
  // Always the flagship's speed, whichever ship the panel looks at.
  if (editorchoseshipdax && playershipmoveEditor && editorspeed)
    playershipmoveEditor->shipMove_maxForwardSpeed = editorspeed->value();
}

void EditerUI::Keys() {
  using eng::Input;
  using eng::KeyCode;
  if (Input::GetKeyUp(KeyCode::F9))
    if (eng::GameObject* p = editorOb.get()) p->SetActive(false);
  if (Input::GetKeyUp(KeyCode::F8))
    if (eng::GameObject* ui = gameuiOb.get()) ui->SetActive(false);
  if (Input::GetKeyUp(KeyCode::F7))
    if (eng::GameObject* ui = gameuiOb.get()) ui->SetActive(true);
  if (Input::GetKey(KeyCode::I) && Input::GetMouseButtonDown(1))
    if (ShopManager* shop = Singleton::shopManager.get()) shop->GetAddItem(PlayerCaptain(), kGrantItem, kGrantItemCount);
  if (Input::GetKeyUp(KeyCode::F10)) {
    ++keynum;
    // The count rises before the test, so the first five releases only count and the sixth (6 > 5)
    // is the first to grant. keynum is not set back here, so each later release grants again.
    // Money and experience are set to 1e8 rather than raised by it, and the panel opens even when
    // there is no captain.
    if (keynum > kF10ReleasesBeforeGrant) {
      if (CaptainDateX* captain = PlayerCaptain()) {
        captain->captainDateX_money = kRich;
        captain->captainDateX_Exp = kRich;
      }
      if (eng::GameObject* p = editorOb.get()) p->SetActive(true);
    }
  }
}

// A null ship clears the panel's choice but leaves the camera on its last target.
void EditerUI::LookAt(ShipDateX* ship) {
  editorchoseshipdax = ship;
  if (CamRig* rig = MainRig(); rig && ship) rig->camRigTarget = ship->transform();
}

void EditerUI::OnclickaddDesginItem() {
  if (ShopManager* shop = Singleton::shopManager.get())
    shop->CreateNewDesignItem(PlayerCaptain(), kBlueprintShip, kBlueprintGrade);
}

void EditerUI::ChangeshipView() {
  SystemManager* sm = Singleton::systemManager.get();
  if (!sm || sm->_Basic_shipDateXArray.empty()) return;
  ++viewIndex;
  // The index moves before it is used, so with three ships the clicks show 1, 2, 0, 1. Testing
  // with >= also brings the index back to 0 when the array has become shorter since the last
  // click.
  if (viewIndex >= (int)sm->_Basic_shipDateXArray.size()) viewIndex = 0;
  LookAt(sm->_Basic_shipDateXArray[viewIndex].get());
}

void EditerUI::Editorplayershipdax() { LookAt(Flagship()); }

void EditerUI::OnclickAddEnemyShip() {
  // Starts no fight itself: it only broadcasts the event, and what follows is up to its listeners.
  EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, "进入副本 ai宣战");
}

void EditerUI::AddWeaopon() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
  PreFabManeger* prefab = Singleton::preFabManeger.get();
  ShopManager* shop = Singleton::shopManager.get();
  ShipDateX* flagship = Flagship();
  // An empty weapon list has to stop here, because the random index below would then point at an
  // element that doesn't exist.
  if (!prefab || !shop || !flagship || prefab->gameobject_weaponList.empty()) return;
  eng::GameObject* weapon =
      prefab->gameobject_weaponList[eng::Random::Range(0, (int)prefab->gameobject_weaponList.size())].get();
  NormalTurretCtrl* record = weapon ? weapon->GetComponent<NormalTurretCtrl>() : nullptr;
  // Covers both an empty entry of the list and an object without NormalTurretCtrl; in either case
  // nothing is granted and no volume is booked.
  if (!record) {
    eng::Log::Warning("EditerUI: a weapon of the weapon list has no record");
    return;
  }
  shop->GetAddWeapon(PlayerCaptain(), record, 1, 1);
  // The weapon is given to the captain, while its weight is booked separately on the flagship's
  // used volume.
  flagship->ShipDateX_Nowvolme += record->weapon_weight;
}

void EditerUI::OnclickWeaponDemage() {
  ShipDateX* flagship = Flagship();
  ShipEquip* equip = flagship ? flagship->GetComponent<ShipEquip>() : nullptr;
  if (!equip) return;
  // Writes into the records of the weapons mounted at the moment of the click, against shield and
  // armour alike. Empty mounts and objects without a record are passed over.
  for (const auto& mounted : equip->ship_weaponList)
    if (eng::GameObject* w = mounted.get())
      if (auto* record = w->GetComponent<NormalTurretCtrl>()) {
        record->shield_damge = kOverwhelming;
        record->shipArmo_damge = kOverwhelming;
      }
}

// Only leaves a value in a static; nothing else happens at the click.
void EditerUI::OnclicGotosolar() { NewOrLoad::newOrloads = 3; }

void ReButton::DoStateTransition(eng::SelectionState state, bool instant) {
  // The base class goes first so that the button still changes its look as usual; the log line
  // comes on top of that. A state outside the four cases writes nothing.
  eng::Button::DoStateTransition(state, instant);
  switch (state) {
    case eng::SelectionState::Normal: eng::Log::Error("鼠标离开Button！"); break;
    case eng::SelectionState::Highlighted: eng::Log::Error("鼠标移到button上！"); break;
    case eng::SelectionState::Pressed: eng::Log::Error("鼠标按下Button！"); break;
    case eng::SelectionState::Disabled: eng::Log::Error("Button失效！"); break;
  }
}

ENG_REGISTER(xxxxxxx, ButtonMouseState) {}

void xxxxxxx::PointerDownLog() { eng::Log::Info("xxxxxxx"); }
void xxxxxxx::PointerUpLog() { eng::Log::Info("qqqqqqqqqq"); }
