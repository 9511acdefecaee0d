#include "interface/ShipUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/ItemDateX.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "interface/AllobinfoUI.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "interface/ShipStationUI.h"
#include "interface/ScreenCommon.h"
#include "ships/AIShipCtrl.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/PlayerShipContrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/ShipShaderDirt.h"
#include "ships/ShipUpEffect.h"
#include "ships/WarInfoFeed.h"
#include "station/ShipSlotUI.h"
#include "station/ShipUIItemSlot.h"
#include "station/ShopManager.h"
#include "station/StationDateX.h"
#include "world/CamRig.h"
#include "world/CameraCotrl.h"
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

using namespace screen;

const char* const kBlueprint = "设计图";

// ---- the five upgrades ----

struct UpgradeRule {
  int ShipDateX::* level;
  int item;  // the material that pays it
  int step;  // cost in items: step x level + step
  void (*apply)(ShipDateX&);
};

const UpgradeRule kUpgrades[5] = {
    {&ShipDateX::ShipDateX_MaxHP_LV, 28, 50, [](ShipDateX& s) { s.ShipDateX_MaxHP += 0.0025f * s.ShipDateX_MaxHP; }},
    {&ShipDateX::ShipDateX_MaxEnergy_LV, 17, 20,
     [](ShipDateX& s) { s.ShipDateX_MaxEnergy += 0.004f * s.ShipDateX_MaxEnergy; }},
    {&ShipDateX::ShipDateX_energyReback_LV, 21, 5, [](ShipDateX& s) { s.ShipDateX_energyReback += 0.01f; }},
    {&ShipDateX::ShipDateX_shieldMaxNum_LV, 34, 35,
     [](ShipDateX& s) { s.ShipDateX_shieldMaxNum += 0.002f * s.ShipDateX_shieldMaxNum; }},
    {&ShipDateX::ShipDateX_shieldBackNum_LV, 22, 7, [](ShipDateX& s) { s.ShipDateX_shieldBackNum += 0.01f; }},
};

// ---- where things are ----

PlayerManager* Fleet() { return Singleton::playerManager.get(); }

// The first marker following `from` follows `to` instead.
void RepointMarker(const eng::Transform* from, eng::Transform* to) {
  GameUI* game = Game();
  PlayerUI* hud = game ? game->playerUI.get() : nullptr;
  if (AllobinfoUI* marker = hud && to ? hud->FindMarker(from) : nullptr) marker->objTrans = to;
}

// The ship of captain entry 0.
ShipDateX* PlayerShip() {
  CaptainDateX* c = PlayerCaptain();
  return c ? c->captainDateX_shipDatx.get() : nullptr;
}

ShipDateX* FleetShip(size_t i) {
  PlayerManager* pm = Fleet();
  if (!pm || i >= pm->_PlayerShipList.size() || !pm->_PlayerShipList[i]) return nullptr;
  return pm->_PlayerShipList[i]->GetComponent<ShipDateX>();
}

CamRig* MainRig() {
  PreFabManeger* pf = Singleton::preFabManeger.get();
  if (!pf || !pf->cameraCtrl) return nullptr;
  auto* holder = pf->cameraCtrl->GetComponent<CameraCotrl>();
  return holder ? holder->cameraCotrl_CamRig.get() : nullptr;
}

void Look(eng::GameObject* target, float distance) {
  if (CamRig* rig = MainRig(); rig && target) rig->MoveCarmera(target->transform(), distance);
}

void ViewLayers(int mask) {
  if (CamRig* rig = MainRig()) rig->SetVeiwLayar(mask);
}

// ---- how it answers ----

void Float(const std::string& text) { WarInfoFeed::FloatingMessage(text); }

// Numbers as the sheets write them: the shortest form that reads back the same, whole numbers in
// full (no exponent below 1e15).
std::string General(float v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15f) return eng::Format("%.0f", (double)v);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string Fixed3(float v) { return eng::Format("%.3f", (double)v); }

std::string Yellow(const std::string& s) { return "<color=#FFF300>" + s + "</color>"; }
std::string Green(const std::string& s) { return "<color=#29FF00>" + s + "</color>"; }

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

bool Docked(const ShipDateX* ship) {
  const ShipMove* move = ship ? ship->GetComponent<ShipMove>() : nullptr;
  return move && move->isInStation;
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
  for (size_t i = 0; i < addShiptoCaptainBtnlist.size(); ++i) {
    CaptainDateX* captain = pm && i < pm->_PlayerCaptainList.size() ? pm->_PlayerCaptainList[i].get() : nullptr;
    if (captain)
      if (eng::Image* img = At(addShiptoCaptainImagelist, i)) img->sprite = captain->captainDateX_sprite;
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
  ShipManager::PlaceShip(shipOb, eng::Vector3(f.x, 150, f.z));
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
}

// ---------------------------------------------------------------------------------------------
// fleet care

void ShipUI::SetPlayerShipslot() {
  SetshipUIShipslot();
  InitShipUIItemSlotList();
  IntChooseShip();
  SetShipBsiceInfo(chooseShipdatex);
  SetUpshipItemText();
}

void ShipUI::SetshipUIShipslot() {
  PlayerManager* pm = Fleet();
  for (size_t i = 0; i < shipSlotUIList.size(); ++i) {
    ShipSlotUI* tab = shipSlotUIList[i].get();
    if (!tab) continue;
    auto* toggle = tab->GetComponent<eng::Toggle>();
    ShipDateX* ship = pm && i < pm->_PlayerShipList.size() ? FleetShip(i) : nullptr;
    if (ship) {
      tab->shipUIslotID = (int)i;
      tab->shipUIshipdateX = ship;
      SetText(tab->shipUInameTxt, ship->ShipDateX_name);
    } else {
      tab->shipUIshipdateX = nullptr;
      SetText(tab->shipUInameTxt, "--");
    }
    if (toggle) toggle->interactable = ship != nullptr;
  }
}

void ShipUI::InitShipUIItemSlotList() {
  SystemManager* sys = Singleton::systemManager.get();
  for (const auto& ref : ShipUIItemSlotList) {
    ShipUIItemSlot* slot = ref.get();
    if (!slot || !sys) continue;
    slot->shipUIItemSlotItem = nullptr;
    for (const auto& item : sys->_Basic_itemDateXArray)
      if (item && item->itemDatex_id == slot->shipUIItemSlotItemID) {
        slot->shipUIItemSlotItem = item;
        if (eng::Image* img = slot->shipUIItemSlotItemImage.get()) img->sprite = item->itemDatex_Icon;
        break;
      }
  }
}

void ShipUI::IntChooseShip() {
  PlayerManager* pm = Fleet();
  if (!pm) return;
  for (size_t i = 0; i < pm->_PlayerShipList.size(); ++i) {
    ShipDateX* ship = FleetShip(i);
    if (!ship) continue;
    chooseShipdatex = ship;
    if (ShipSlotUI* tab = At(shipSlotUIList, i))
      if (auto* toggle = tab->GetComponent<eng::Toggle>()) toggle->set_isOn(true);
    return;
  }
}

void ShipUI::ChooseFleetTab(ShipSlotUI& tab) {
  IsDestryBiuldModel();
  SetBrowserButtons(false);
  Hide(shiUIinterface);
  Hide(shipChangeNameinterface);
  Hide(captainShipinterface);
  ShipDateX* ship = tab.shipUIshipdateX.get();
  if (!ship) return;
  const float max = ship->ShipDateX_MaxHP;
  SetText(jinduTxt, "损毁度  " + Fixed3(max > 0 ? ship->ShipDateX_NowHP / max : 0));
  chooseShipdatex = ship;
  chooseShipdatexIndex = tab.shipUIslotID;
  SetShipBsiceInfo(ship);
  SetUpshipItemText();
  if (tab.shipUIslotID >= 0)
    if (ShipDateX* target = FleetShip((size_t)tab.shipUIslotID)) Look(target->gameObject(), kFleetDistance);
  ViewLayers(CamRig::kFlightMask);
}

void ShipUI::SetShipBsiceInfo(eng::Ref<ShipDateX> ref) {
  ShipDateX* s = ref.get();
  if (!s) return;
  const bool gun = s->ShipDateX_isMainGun != 0;
  const std::string lines[16] = {
      "型号：" + Yellow(s->ShipDateX_name),
      "舰种：" + Yellow(s->ShipDateX_title),
      "最大装甲量：" + Green(General(s->ShipDateX_MaxHP)),
      "舰体重量：" + Yellow(General(s->ShipDateX_wight)),
      "最大能量：" + Yellow(General(s->ShipDateX_MaxEnergy)),
      "能量回复速率：" + Yellow(Fixed3(s->ShipDateX_energyReback) + " /毫秒"),
      gun ? "是否有舰炮：拥有" : "是否有舰炮： 无",
      gun ? "舰炮伤害：" + Green(General(s->ShipDateX_MainGunDamge)) : "--",
      gun ? "舰炮冷却时间：" + Green(General(s->ShipDateX_MainGunClodTime) + " 秒") : "--",
      "核聚压：" + Green(General(s->ShipDateX_shieldMaxNum)),
      "核聚压回复：" + Green(Fixed3(s->ShipDateX_shieldBackNum) + " 点/毫秒"),
      "当前等级：" + Green(std::to_string(s->ShipDateX_MaxHP_LV)),
      "当前等级：" + Green(std::to_string(s->ShipDateX_MaxEnergy_LV)),
      "当前等级：" + Green(std::to_string(s->ShipDateX_energyReback_LV)),
      "当前等级：" + Green(std::to_string(s->ShipDateX_shieldMaxNum_LV)),
      "当前等级：" + Green(std::to_string(s->ShipDateX_shieldBackNum_LV)),
  };
  for (size_t i = 0; i < 16; ++i)
    if (eng::Text* t = At(shipbasicInfoList, i)) t->text = lines[i];
  // The handling sheet sits beside the stats and follows the same ship.
  SetShiCtrolInfo(s);
}

void ShipUI::SetShiCtrolInfo(eng::Ref<ShipDateX> ref) {
  ShipDateX* s = ref.get();
  if (!s) return;
  const std::string lines[12] = {
      "<color=#FFF300>最大前进速度：" + General(s->ShipDateX_maxForwardSpeed) + " 兆牛顿</color>",
      "前进加速度：" + General(s->ShipDateX_forwoardAcc) + " 兆牛顿",
      "前进缓冲速度：" + General(s->ShipDateX_forwardDamp) + " ACC",
      "<color=#FFF300>最大上升速度：" + General(s->ShipDateX_maxUpSpeed) + " 兆牛顿</color>",
      "上升加速度：" + General(s->ShipDateX_upAcc) + " 兆牛顿",
      "上升缓冲速度：" + General(s->ShipDateX_upDamp) + " ACC",
      "<color=#FFF300>最大转向速度：" + General(s->ShipDateX_maxRotateSpeed) + " 兆牛顿</color>",
      "转向加速度：" + General(s->ShipDateX_rotateAcc) + " 兆牛顿",
      "转向缓冲速度：" + General(s->ShipDateX_rotateDamp) + " ACC",
      "舰船上倾率：" + General(s->ShipDateX_avatarUpAngle) + " UA",
      "船体斜倾率：" + General(s->ShipDateX_avatarRotateAngle) + " UR",
      "转向传动值：" + General(s->ShipDateX_avatarAngleInterpolation) + " AIP",
  };
  for (size_t i = 0; i < 12; ++i)
    if (eng::Text* t = At(shipcotrlInfoList, i)) t->text = lines[i];
}

int ShipUI::UpgradeItem(int u) { return u >= 0 && u < 5 ? kUpgrades[u].item : 0; }

int ShipUI::UpgradeCost(int u, int level) { return u >= 0 && u < 5 ? kUpgrades[u].step * level + kUpgrades[u].step : 0; }

void ShipUI::SetUpshipItemText() {
  ShipDateX* s = chooseShipdatex.get();
  CaptainDateX* player = PlayerCaptain();
  for (int u = 0; u < 5; ++u) {
    ShipUIItemSlot* slot = At(ShipUIItemSlotList, (size_t)u);
    if (s) {
      const ItemDateX* item = slot ? slot->shipUIItemSlotItem.get() : nullptr;
      const std::string name = item ? item->itemDatex_cn_name : std::string();
      if (eng::Text* line = At(upshipTextList, (size_t)u))
        line->text = "升级所需\n" + name + " " + std::to_string(UpgradeCost(u, s->*kUpgrades[u].level)) + "个";
    }
    if (!slot) continue;
    int held = 0;
    if (player) {
      const size_t n = std::min(player->captainDateX_StoreId.size(), player->captainDateX_StoreItemNum.size());
      for (size_t i = 0; i < n; ++i)
        if (player->captainDateX_StoreId[i] == kUpgrades[u].item) {
          held = player->captainDateX_StoreItemNum[i];
          break;
        }
    }
    SetText(slot->shipUIItemSlotItemNumTxt, std::to_string(held));
  }
}

void ShipUI::SetShipuiBtnlist(bool fal) {
  SetActive(shipSellBtn, fal);
  SetActive(changeMianShipBtn, fal);
  SetActive(closeAddshiptoCaptainBtn, fal);
}

void ShipUI::Upgrade(int u) {
  ShipDateX* s = chooseShipdatex.get();
  if (!s || u < 0 || u >= 5) return;
  if (!Docked(PlayerShip())) {
    Float("<color=#FF0000>请进入空间站舰港升级</color>");
    return;
  }
  const UpgradeRule& rule = kUpgrades[u];
  ShopManager* shop = Singleton::shopManager.get();
  CaptainDateX* player = PlayerCaptain();
  if (!shop || !player || !shop->SellItem(player, rule.item, UpgradeCost(u, s->*rule.level))) {
    Float("<color=#FF0000>材料不足</color>");
    return;
  }
  rule.apply(*s);
  s->*rule.level += 1;
  SetUpshipItemText();
  SetShipBsiceInfo(s);
  UpshipEffect(s);
}

void ShipUI::UpshipEffect(eng::Ref<ShipDateX> ref) {
  ShipDateX* s = ref.get();
  ShipEquip* equip = s ? s->GetComponent<ShipEquip>() : nullptr;
  eng::GameObject* body = equip ? equip->shipMap_Body.get() : nullptr;
  if (!body) return;
  eng::GameObject* ghost = eng::GameObject::Create("effectshipUp");
  auto* filter = ghost->AddComponent<eng::MeshFilter>();
  if (auto* from = body->GetComponent<eng::MeshFilter>()) filter->sharedMesh = from->sharedMesh;
  auto* renderer = ghost->AddComponent<eng::MeshRenderer>();
  if (auto* from = body->GetComponent<eng::MeshRenderer>()) renderer->sharedMaterials = from->sharedMaterials;
  ghost->AddComponent<ShipUpEffect>();
  ghost->transform()->set_position(s->transform()->position());
  ghost->transform()->set_eulerAngles(body->transform()->eulerAngles());
}

void ShipUI::OnclickRepaireShip() {
  Click();
  Hide(shipChangeNameinterface);
  Hide(captainShipinterface);
  Speak("修复完成");
  ShipDateX* s = chooseShipdatex.get();
  if (!s) return;
  s->ShipDateX_NowHP = s->ShipDateX_MaxHP;
  for (ShipShaderDirt* marks : s->gameObject()->GetComponentsInChildren<ShipShaderDirt>(true)) marks->Clear();
}

void ShipUI::OnclickSellShip() {
  Click();
  ShipDateX* s = chooseShipdatex.get();
  if (!s) return;
  if (s == PlayerShip()) {
    Float("<color=#FF0000>旗舰不能不能出售</color>");
    return;
  }
  if (PlayerManager* pm = Fleet()) pm->DestoryShip(s);
  Hide(shipChangeNameinterface);
  Hide(captainShipinterface);
  SetshipUIShipslot();
  chooseShipdatex = nullptr;
}

void ShipUI::OnclicKChageShipName() {
  Click();
  Show(shipChangeNameinterface);
  Hide(captainShipinterface);
  ShipDateX* s = chooseShipdatex.get();
  if (eng::InputField* field = inputShipName.get(); field && s) field->text = s->ShipDateX_name;
}

void ShipUI::ChangeShipName(const std::string& name) {
  ShipDateX* s = chooseShipdatex.get();
  if (!s) return;
  s->ShipDateX_name = name;
  if (chooseShipdatexIndex >= 0)
    if (ShipSlotUI* tab = At(shipSlotUIList, (size_t)chooseShipdatexIndex)) SetText(tab->shipUInameTxt, name);
}

void ShipUI::OnclickSetMainShip() {
  Click();
  ShipDateX* s = chooseShipdatex.get();
  if (!s) return;
  if (const ShipMove* move = s->GetComponent<ShipMove>(); move && move->isToTunnel) return;
  if (s == PlayerShip()) {
    Float("<color=#FF0000>已经是旗舰</color>");
    return;
  }
  PlayerManager* pm = Fleet();
  const int i = chooseShipdatexIndex;
  if (!pm || i <= 0 || (size_t)i >= pm->_PlayerShipList.size() || FleetShip((size_t)i) != s) {
    eng::Log::Error(eng::Format("shipyard: the chosen ship is not on fleet tab %d", i));
    return;
  }
  Hide(shipChangeNameinterface);
  pm->ChanegeMainShip(s, i);
  if (ShipDateX* former = FleetShip((size_t)i)) RepointMarker(s->transform(), former->transform());
  ShipSlotUI* first = At(shipSlotUIList, 0);
  ShipSlotUI* other = At(shipSlotUIList, (size_t)i);
  if (first && other) {
    std::swap(first->shipUIshipdateX, other->shipUIshipdateX);
    eng::Text* a = first->shipUInameTxt.get();
    eng::Text* b = other->shipUInameTxt.get();
    if (a && b) std::swap(a->text, b->text);
    chooseShipdatex = other->shipUIshipdateX;
  } else {
    chooseShipdatex = FleetShip((size_t)i);
  }
  if (ShipStationUI* screens = Screens()) screens->stationPlayerChooseShipdatex = FleetShip(0);
  Voice("A开始建造");
  Speak("已替换旗舰");
}
