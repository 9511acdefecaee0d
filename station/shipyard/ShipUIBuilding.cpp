// The shipyard's building half: the blueprint browser and its preview, the build order and the hand-over
// of the built ship; and the component's fields and buttons. Fleet care is in ShipUIFleet.cpp.
#include "station/shipyard/ShipUI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/ItemDateX.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "interface/ScreenCommon.h"
#include "ships/AIShipCtrl.h"
#include "ships/PlayerShipContrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "station/ShopManager.h"
#include "station/StationDateX.h"
#include "station/menu/ShipStationUI.h"
#include "station/shipyard/ShipSlotUI.h"
#include "station/shipyard/ShipUIItemSlot.h"
#include "station/shipyard/ShipyardCommon.h"
#include "world/CamRig.h"
#include "world/StationContrl.h"

ENG_REGISTER(ShipUI, eng::MonoBehaviour) {
  t.field("shipItemLeltBtn", &ShipUI::shipItemLeltBtn)
      .field("shipItemRgihtBtn", &ShipUI::shipItemRgihtBtn)
      .field("shipItemSlotimage", &ShipUI::shipItemSlotimage)
      .field("designitemNameTxt", &ShipUI::designitemNameTxt)
      .field("designitemRungsTxt", &ShipUI::designitemRungsTxt)
      .field("buildShipBtn", &ShipUI::buildShipBtn)
      .field("GetShipShipBtn", &ShipUI::GetShipShipBtn)
      .field("closeAddshiptoCaptainBtn", &ShipUI::closeAddshiptoCaptainBtn)
      .field("shiUIinterface", &ShipUI::shiUIinterface)
      .field("shipTipsInfointerface", &ShipUI::shipTipsInfointerface)
      .field("shipSilderinterface", &ShipUI::shipSilderinterface)
      .field("captainShipinterface", &ShipUI::captainShipinterface)
      .field("shipChangeNameinterface", &ShipUI::shipChangeNameinterface)
      .field("shipCaptaininterface", &ShipUI::shipCaptaininterface)
      .field("canbuildShipItemIDlist", &ShipUI::canbuildShipItemIDlist)
      .field("buildShipIndex", &ShipUI::buildShipIndex)
      .field("buildChooseShipOb", &ShipUI::buildChooseShipOb)
      .field("jinduTxt", &ShipUI::jinduTxt)
      .field("addShiptoCaptainBtnlist", &ShipUI::addShiptoCaptainBtnlist)
      .field("addShiptoCaptainImagelist", &ShipUI::addShiptoCaptainImagelist)
      .field("showBuildBtn", &ShipUI::showBuildBtn)
      .field("shipSellBtn", &ShipUI::shipSellBtn)
      .field("changeMianShipBtn", &ShipUI::changeMianShipBtn)
      .field("reparehipBtn", &ShipUI::reparehipBtn)
      .field("changeNameBtn", &ShipUI::changeNameBtn)
      .field("inputShipName", &ShipUI::inputShipName)
      .field("shipbasicInfoList", &ShipUI::shipbasicInfoList)
      .field("shipcotrlInfoList", &ShipUI::shipcotrlInfoList)
      .field("shipSlotUIList", &ShipUI::shipSlotUIList)
      .field("chooseShipdatex", &ShipUI::chooseShipdatex)
      .field("chooseShipdatexIndex", &ShipUI::chooseShipdatexIndex)
      .field("ShipUIItemSlotList", &ShipUI::ShipUIItemSlotList)
      .field("upshipTextList", &ShipUI::upshipTextList)
      .field("upHpButton", &ShipUI::upHpButton)
      .field("upenrgyButton", &ShipUI::upenrgyButton)
      .field("upenrgtBackButton", &ShipUI::upenrgtBackButton)
      .field("upshieldButton", &ShipUI::upshieldButton)
      .field("upshieldBackButton", &ShipUI::upshieldBackButton);
}

namespace {

using namespace shipyard;

const char* const kBlueprint = "设计图";

void SetLayerTree(eng::GameObject* ob, int layer) {
  if (!ob) return;
  ob->layer = layer;
  eng::Transform* t = ob->transform();
  for (int i = 0; i < t->childCount(); ++i) SetLayerTree(t->GetChild(i)->gameObject(), layer);
}

// Puts back on a built ship what its preview changed (layers, the map body's material), node for
// node from the template it was made from.
void RestoreFromTemplate(eng::GameObject* ob, const eng::GameObject* from) {
  if (!ob || !from) return;
  ob->layer = from->layer;
  auto* r = ob->GetComponent<eng::MeshRenderer>();
  auto* rt = from->GetComponent<eng::MeshRenderer>();
  if (r && rt) r->sharedMaterials = rt->sharedMaterials;
  eng::Transform* t = ob->transform();
  const eng::Transform* tt = from->transform();
  for (int i = 0; i < t->childCount() && i < tt->childCount(); ++i)
    RestoreFromTemplate(t->GetChild(i)->gameObject(), tt->GetChild(i)->gameObject());
}

std::string ShipResource(int designShipId) { return "ship/ship (" + std::to_string(designShipId) + ")"; }

// The world box of a ship's meshes; false when it shows none.
bool HullBox(const eng::GameObject* ship, eng::Bounds& box) {
  bool any = false;
  for (const eng::MeshRenderer* r : ship->GetComponentsInChildren<eng::MeshRenderer>()) {
    if (!r->enabled()) continue;
    if (any) {
      box.Encapsulate(r->bounds());
    } else {
      box = r->bounds();
      any = true;
    }
  }
  return any;
}

bool Apart(const eng::Bounds& a, const eng::Bounds& b, float gap) {
  const float slack = 1e-3f;  // a box raised to exactly the gap counts as apart
  const eng::Vector3 d = a.center - b.center, reach = a.extents + b.extents + eng::Vector3(gap, gap, gap);
  return std::fabs(d.x) >= reach.x - slack || std::fabs(d.y) >= reach.y - slack || std::fabs(d.z) >= reach.z - slack;
}

// `at`, or the nearest point straight above it where the ship keeps `gap` from every other fleet
// ship: a hand-over puts a new ship where an earlier one may stand.
eng::Vector3 ClearOfFleet(eng::GameObject* ship, eng::Vector3 at, float gap) {
  eng::Bounds own;
  PlayerManager* pm = Fleet();
  if (!pm || !HullBox(ship, own)) return at;
  const eng::Vector3 offset = own.center - ship->transform()->position();
  std::vector<eng::Bounds> others;
  for (const auto& ref : pm->_PlayerShipList) {
    eng::GameObject* other = ref.get();
    eng::Bounds box;
    if (other && other != ship && other->activeInHierarchy() && HullBox(other, box)) others.push_back(box);
  }
  // Each pass clears one ship from below; one pass per ship at most.
  for (size_t pass = 0; pass <= others.size(); ++pass) {
    own.center = at + offset;
    const eng::Bounds* hit = nullptr;
    for (const eng::Bounds& b : others)
      if (!Apart(own, b, gap)) hit = &b;
    if (!hit) break;
    at.y = hit->max().y + gap + own.extents.y - offset.y;
  }
  return at;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// lifecycle

void ShipUI::Start() {
  Bind(shipItemLeltBtn, [this] { OncliclLelt(); });
  Bind(shipItemRgihtBtn, [this] { OncliclRight(); });
  Bind(buildShipBtn, [this] { OncliclBuildShip(); });
  Bind(shipSellBtn, [this] { OnclickSellShip(); });
  Bind(changeMianShipBtn, [this] { OnclickSetMainShip(); });
  Bind(upHpButton, [this] { OnclickUpHp(); });
  Bind(upshieldButton, [this] { OnclickUpshield(); });
  Bind(upshieldBackButton, [this] { OnclickUpshieldBack(); });
  Bind(upenrgyButton, [this] { OnclickUpenrgy(); });
  Bind(upenrgtBackButton, [this] { OnclickUpenrgtBack(); });
  for (size_t i = 0; i < addShiptoCaptainBtnlist.size() && i < 5; ++i)
    Bind(addShiptoCaptainBtnlist[i], [this, i] { HandOver((int)i); });
  Bind(closeAddshiptoCaptainBtn, [this] { OnclickCloseShipToCaptain(); });
  if (eng::InputField* field = inputShipName.get())
    field->onEndEdit.AddListener([this](const std::string& s) { ChangeShipName(s); });
  Bind(GetShipShipBtn, [this] { OnclickGetShip(); });
  Bind(reparehipBtn, [this] { OnclickRepaireShip(); });
  Bind(changeNameBtn, [this] { OnclicKChageShipName(); });
  Bind(showBuildBtn, [this] {
    Click();
    SetInitShipUIBuild();
  });
}

void ShipUI::Update() {
  // The progress line runs while the progress panel is up and no fleet ship is chosen (a chosen
  // ship's damage figure shares the line).
  if (shipSilderinterface && shipSilderinterface->isShownOrAppearing() && !chooseShipdatex) SetInitShipBuildTime();
}

StationDateX* ShipUI::DockedStation() const {
  ShipStationUI* s = Screens();
  return s ? s->stationPlayerChoosStationdatex.get() : nullptr;
}

ItemDateX* ShipUI::ShownBlueprint() const {
  if (buildShipIndex < 0) return nullptr;
  return At(canbuildShipItemIDlist, (size_t)buildShipIndex);
}

void ShipUI::SetBrowserButtons(bool on) {
  SetInteractable(shipItemLeltBtn, on);
  SetInteractable(shipItemRgihtBtn, on);
  SetInteractable(buildShipBtn, on);
}

// ---------------------------------------------------------------------------------------------
// building

void ShipUI::SetInitShipUIBuild() {
  canbuildShipItemIDlist.clear();
  chooseShipdatex = nullptr;
  if (SystemManager* sys = Singleton::systemManager.get())
    for (const auto& ref : sys->_Basic_itemDateXArray)
      if (ItemDateX* item = ref.get(); item && item->itemDatex_type == kBlueprint && item->itemDatex_Secnodid != 0)
        canbuildShipItemIDlist.push_back(item);

  // The blueprints take the place of a fleet tab: the tabs go off, so that choosing one shows it.
  if (ShipSlotUI* first = At(shipSlotUIList, 0))
    if (eng::Toggle* tab = first->GetComponent<eng::Toggle>())
      if (eng::ToggleGroup* group = tab->group()) group->SetAllTogglesOff();

  // A ship under construction here is what the shipyard shows until it is collected.
  if (StationDateX* station = DockedStation(); station && station->buildShipData) {
    Hide(shiUIinterface);
    Show(shipSilderinterface);
    ViewLayers(CamRig::kBuildViewMask);
    SetInitShipHadBuild();
    SetInitShipBuildTime();
    return;
  }
  if (canbuildShipItemIDlist.empty()) {
    Hide(shiUIinterface);
    Hide(shipSilderinterface);
    Show(shipTipsInfointerface);
    return;
  }
  ViewLayers(CamRig::kBuildViewMask);
  Show(shiUIinterface);
  Hide(shipSilderinterface);
  Show(shipTipsInfointerface);
  buildShipIndex = 0;
  ShowBlueprint("<color=#FFF300>完整度  ");
}

void ShipUI::ShowBlueprint(const std::string& rungsLine) {
  ItemDateX* item = ShownBlueprint();
  if (!item) return;
  if (eng::Image* icon = shipItemSlotimage.get()) icon->sprite = item->itemDatex_Icon;
  SetText(designitemNameTxt, item->itemDatex_cn_name);
  SetText(designitemRungsTxt, rungsLine + std::to_string(item->itemDatex_DesignShipIdRungs) + "%</color>");
  SetBuildShipChooseResources(ShipResource(item->itemDatex_DesignShipId));
}

void ShipUI::OncliclLelt() {
  Click();
  if (buildShipIndex <= 0) return;
  Hide(shipChangeNameinterface);
  Hide(captainShipinterface);
  --buildShipIndex;
  ShowBlueprint("<color=#29FF00>完整度  ");
}

void ShipUI::OncliclRight() {
  Click();
  if (buildShipIndex >= (int)canbuildShipItemIDlist.size() - 1) return;
  Hide(shipChangeNameinterface);
  Hide(captainShipinterface);
  ++buildShipIndex;
  ShowBlueprint("<color=#29FF00>完整度");
}

void ShipUI::SetBuildShipChooseResources(const std::string& loadstring) {
  IsDestryBiuldModel();
  ShipStationUI* screens = Screens();
  StationContrl* station = screens ? screens->stationPlayerChoosStationContrl.get() : nullptr;
  if (!station) return;
  std::string error;
  eng::GameObject* model = eng::Resources::TryLoad(loadstring, &error);
  if (!model || !model->GetComponent<ShipDateX>()) {
    // Without a ship there is nothing to build: the order stays off until another blueprint shows.
    eng::Log::Error(eng::Format("shipyard: blueprint ship \"%s\" has no ship template (%s); it cannot be built",
                                loadstring.c_str(), model ? "no ShipDateX" : error.c_str()));
    Speak("该设计图没有对应的舰船模板，无法建造");
    SetBrowserButtons(true);
    SetInteractable(buildShipBtn, false);
    return;
  }
  eng::GameObject* preview = eng::Instantiate(model, station->transform());
  preview->name = "cloneShip";
  preview->transform()->set_localPosition(eng::Vector3(0, 9999, 0));
  // Seen by the build view's camera only, and by no station scan or weapon.
  SetLayerTree(preview, kPreviewLayer);
  buildChooseShipOb = preview;
  Look(preview, kPreviewDistance);
  SetBrowserButtons(true);

  ShipDateX* record = preview->GetComponent<ShipDateX>();
  ItemDateX* item = ShownBlueprint();
  const float rungs = item ? (float)item->itemDatex_DesignShipIdRungs : 100.0f;
  record->SetBuildShipdateX(record, rungs / 100);
  // A ship leaves the yard whole at its own (scaled) maxima.
  record->ShipDateX_NowHP = record->ShipDateX_MaxHP;
  record->ShipDateX_NowEnergy = record->ShipDateX_MaxEnergy;
  record->ShipDateX_shieldNowNum = record->ShipDateX_shieldMaxNum;
  SetShipBsiceInfo(record);
}

void ShipUI::IsDestryBiuldModel() {
  eng::GameObject* ob = buildChooseShipOb.get();
  if (!ob) return;
  // A ship under construction belongs to its station, wherever the player is docked now.
  if (ob->name == "buildShip") ob->SetActive(false);
  else eng::World::Destroy(ob);
  buildChooseShipOb = nullptr;
}

void ShipUI::OncliclBuildShip() {
  Click();
  Hide(shipChangeNameinterface);
  Hide(captainShipinterface);
  ItemDateX* item = ShownBlueprint();
  if (!item || item->itemDatex_id == 0) return;
  StationDateX* station = DockedStation();
  CaptainDateX* c = PlayerCaptain();
  if (!station || !c) return;
  if (station->buildShipData) {
    // One ship at a time: a second order would orphan the first and spend its blueprint for nothing.
    Speak("舰港正在建造另一艘舰船，请先领取建成的舰船");
    return;
  }
  eng::GameObject* preview = buildChooseShipOb.get();
  ShipDateX* d = preview ? preview->GetComponent<ShipDateX>() : nullptr;
  if (!d || preview->name != "cloneShip") {
    eng::Log::Error(eng::Format("shipyard: blueprint %s (design %d) has no ship to build", item->itemDatex_cn_name.c_str(),
                                item->itemDatex_DesignShipId));
    Speak("该设计图没有对应的舰船模板，无法建造");
    return;
  }
  if (c->captainDateX_shipLevel < d->ShipDateX_NeedLv) {
    Speak("所需飞船军衔级别高于你当前军衔级别，无法授权建造");
    return;
  }
  if (c->captainDateX_money < d->ShipDateX_price) {
    Speak("资金不足");
    Voice("A舰长资金不足");
    return;
  }
  Show(shipSilderinterface);
  Hide(shiUIinterface);

  station->buildShipData = d;
  preview->name = "buildShip";
  station->buildshipTimer = d->ShipDateX_MaxHP / 100;

  // Which store slot is this instance: the k-th holding its id, k counted over the list before it.
  const int id = item->itemDatex_id;
  int k = 0;
  for (int i = 0; i < buildShipIndex; ++i)
    if (ItemDateX* before = At(canbuildShipItemIDlist, (size_t)i); before && before->itemDatex_id == id) ++k;
  const size_t slots = std::min(c->captainDateX_StoreId.size(), c->captainDateX_StoreItemNum.size());
  for (size_t s = 0, seen = 0; s < slots; ++s) {
    if (c->captainDateX_StoreId[s] != id) continue;
    if ((int)seen++ != k) continue;
    c->captainDateX_StoreId[s] = 0;
    c->captainDateX_StoreItemNum[s] = 0;
    break;
  }
  canbuildShipItemIDlist.erase(canbuildShipItemIDlist.begin() + buildShipIndex);
  if (ShopManager* shop = Singleton::shopManager.get()) shop->DestroyDesignItem(item);
  SetInitShipBuildTime();
}

void ShipUI::SetInitShipBuildTime() {
  StationDateX* station = DockedStation();
  ShipDateX* s = station ? station->buildShipData.get() : nullptr;
  if (!s) return;
  const float total = s->ShipDateX_MaxHP / 100;
  const float p = total > 0 ? (1 - station->buildshipTimer / total) * 100 : 100;
  SetText(jinduTxt, "建造完成度  " + Fixed3(p));
}

void ShipUI::SetInitShipHadBuild() {
  chooseShipdatex = nullptr;
  StationDateX* station = DockedStation();
  ShipDateX* s = station ? station->buildShipData.get() : nullptr;
  if (!s) return;
  if (buildChooseShipOb && buildChooseShipOb.get() != s->gameObject()) IsDestryBiuldModel();
  buildChooseShipOb = s->gameObject();
  if (ShipSlotUI* first = At(shipSlotUIList, 0))
    if (eng::Toggle* tab = first->GetComponent<eng::Toggle>())
      if (eng::ToggleGroup* group = tab->group()) group->SetAllTogglesOff();
  PreFabManeger* pf = Singleton::preFabManeger.get();
  ShipEquip* equip = s->GetComponent<ShipEquip>();
  if (eng::GameObject* body = equip ? equip->shipMap_Body.get() : nullptr)
    if (auto* r = body->GetComponent<eng::MeshRenderer>(); r && pf && pf->mapMat) r->set_sharedMaterial(pf->mapMat);
  Show(shipTipsInfointerface);
  s->gameObject()->SetActive(true);
  Look(s->gameObject(), kPreviewDistance);
  SetShipBsiceInfo(s);
}

void ShipUI::OnclickGetShip() {
  Click();
  StationDateX* station = DockedStation();
  if (station && station->buildShipData && station->buildshipTimer > 0) {
    Speak("舰船尚未建造完成");
    return;
  }
  Show(captainShipinterface);
  Hide(shipChangeNameinterface);
  PlayerManager* pm = Fleet();
  GameUI* game = Game();
  for (size_t i = 0; i < addShiptoCaptainBtnlist.size(); ++i) {
    CaptainDateX* captain = pm && i < pm->_PlayerCaptainList.size() ? pm->_PlayerCaptainList[i].get() : nullptr;
    // A slot without a captain (or a portrait) shows the empty-slot frame, not a blank square.
    if (eng::Image* img = At(addShiptoCaptainImagelist, i))
      img->sprite = captain && captain->captainDateX_sprite ? captain->captainDateX_sprite
                    : game                                  ? game->gameUIFighterSlotNull
                                                            : nullptr;
    SetInteractable(addShiptoCaptainBtnlist[i], captain != nullptr);
  }
}

void ShipUI::HandOver(int slot) {
  Click();
  GetShipToCaptain(slot);
  Hide(captainShipinterface);
  Voice("A更换旗舰");
  Speak("更换旗舰");
}

void ShipUI::OnclickCloseShipToCaptain() {
  Click();
  Hide(captainShipinterface);
  Voice("A更换旗舰");
  Speak("更换旗舰");
}

void ShipUI::GetShipToCaptain(int i) {
  StationDateX* station = DockedStation();
  ShipDateX* s = station ? station->buildShipData.get() : nullptr;
  PlayerManager* pm = Fleet();
  if (!s || !pm || pm->_PlayerShipList.size() > (size_t)kMaxShipsForHandOver) return;
  if (station->buildshipTimer > 0) return;  // still being built
  CaptainDateX* captain = i >= 0 && (size_t)i < pm->_PlayerCaptainList.size() ? pm->_PlayerCaptainList[(size_t)i].get()
                                                                             : nullptr;
  if (!captain || (size_t)i >= pm->_PlayerShipList.size()) {
    eng::Log::Error(eng::Format("shipyard: no fleet captain %d to take the built ship", i));
    return;
  }
  eng::GameObject* shipOb = s->gameObject();
  eng::GameObject* oldOb = pm->_PlayerShipList[(size_t)i].get();
  ShipDateX* old = oldOb ? oldOb->GetComponent<ShipDateX>() : nullptr;

  // The ship flies as any other now: its template's layers and hull material back, its combat parts
  // on the ship layers.
  if (const eng::GameObject* model = eng::Resources::Load(ShipResource(s->ShipDateX_ShipID)))
    RestoreFromTemplate(shipOb, model);
  if (auto* fight = s->GetComponent<ShipFightContrl>()) fight->SetShipBodyLayer(s->GetComponent<ShipEquip>(), "Ship");

  // Captain i commands it, and it sits under the captain as every fleet ship does.
  s->ShipDateX_captainer = captain;
  captain->captainDateX_shipDatx = s;
  captain->captainDateX_shipId = s->ShipDateX_ShipID;
  shipOb->transform()->SetParent(captain->transform(), true);
  pm->_PlayerShipList[(size_t)i] = shipOb;
  RepointMarker(oldOb ? oldOb->transform() : nullptr, shipOb->transform());
  if (SystemManager* sys = Singleton::systemManager.get()) {
    if (old) std::erase(sys->_Basic_shipDateXArray, eng::Ref<ShipDateX>(old));
    sys->_Basic_shipDateXArray.push_back(s);
  }
  if (ShipMove* move = s->GetComponent<ShipMove>()) move->isInStation = Docked(old ? old : PlayerShip());
  if (StationContrl* at = Screens() ? Screens()->stationPlayerChoosStationContrl.get() : nullptr) {
    if (old) std::erase(at->inStationShips, eng::Ref<ShipDateX>(old));
    at->inStationShips.push_back(s);
  }

  if (i == 0) {
    // The player's seat: listener, controls, formation points and the cargo it carries move over.
    if (old) {
      if (auto* l = old->GetComponent<eng::AudioListener>()) l->set_enabled(false);
      if (auto* hands = old->GetComponent<PlayerShipContrl>()) hands->set_enabled(false);
      s->ShipDateX_Nowvolme = old->ShipDateX_Nowvolme;
    }
    auto* listener = s->GetComponent<eng::AudioListener>();
    if (!listener) listener = shipOb->AddComponent<eng::AudioListener>();
    listener->set_enabled(true);
    if (auto* hands = s->GetComponent<PlayerShipContrl>()) hands->set_enabled(!eng::Application::headless());
    if (CamRig* rig = MainRig()) rig->camRigTarget = shipOb->transform();
    if (ShipStationUI* screens = Screens()) screens->stationPlayerChooseShipdatex = s;
  }
  if (i == 0) {
    if (ShipManager* ships = Singleton::shipManager.get()) ships->CreateTeamShipFollowOB(s);
  } else if (auto* ai = s->GetComponent<AIShipCtrl>()) {
    if (auto* was = old ? old->GetComponent<AIShipCtrl>() : nullptr) ai->aiMovetarget = was->aiMovetarget;
  }

  // The ship it replaces leaves with its weapons (they may hang anywhere under it or not at all).
  if (oldOb) {
    if (auto* equip = oldOb->GetComponent<ShipEquip>())
      for (const auto& w : equip->ship_weaponList)
        if (eng::GameObject* weapon = w.get(); weapon && !weapon->transform()->IsChildOf(oldOb->transform()))
          eng::World::Destroy(weapon);
    oldOb->SetActive(false);
    eng::World::Destroy(oldOb);
  }

  shipOb->SetActive(true);
  ShipDateX* flagship = FleetShip(0);
  const eng::Vector3 f = flagship ? flagship->transform()->position() : eng::Vector3();
  ShipManager::PlaceShip(shipOb, ClearOfFleet(shipOb, eng::Vector3(f.x, 150, f.z), kHandOverGap));
  if (ShipSlotUI* tab = At(shipSlotUIList, (size_t)i)) {
    if (auto* toggle = tab->GetComponent<eng::Toggle>()) toggle->interactable = true;
    tab->shipUIslotID = i;
    tab->shipUIshipdateX = s;
    SetText(tab->shipUInameTxt, s->ShipDateX_name);
  }
  shipOb->name = "ship (0)Npcbuild";

  if (buildChooseShipOb.get() == shipOb) buildChooseShipOb = nullptr;
  station->buildShipData = nullptr;
  station->buildshipTimer = 0;
  // The build view is over: the new ship flies with the fleet, on the layers the fleet is seen on.
  Hide(shipSilderinterface);
  ViewLayers(CamRig::kFlightMask);
  // The fleet side shows the ship handed over: its tab chosen, its sheet, the camera on it.
  if (ShipSlotUI* tab = At(shipSlotUIList, (size_t)i)) {
    if (auto* toggle = tab->GetComponent<eng::Toggle>()) toggle->SetIsOnWithoutNotify(true);
    ChooseFleetTab(*tab);
  }
}
