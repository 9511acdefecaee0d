/*
 * Turns clicks on the docked-station menu into calls on the parent ShipStationUI, which holds the
 * service screens and the docked station. Start finds that root and wires the buttons; a service
 * handler then checks its conditions, closes the competing screens, brings up or fills its own and
 * may speak a line. The station is read from the root at the moment of use, so no copy from an
 * earlier docking is kept here. The departure event takes a longer path that also closes the menu
 * and restores the flight HUD. Lookups are null-checked, and what depends on a missing object is
 * skipped.
 */
#include "station/menu/StationbannerUI.h"

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/ContentFault.h"
#include "core/EventCenter.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "interface/ShipContactUI.h"
#include "station/AiattackNanmen.h"
#include "station/StationDateX.h"
#include "station/arms/EquipmentUI.h"
#include "station/hangar/StationFighterUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/office/ArmyInfoUI.h"
#include "station/trade/StationBussinessUI.h"
#include "world/CamRig.h"
#include "world/MiniMap.h"
#include "world/StationContrl.h"
#include "world/TunnelEngineCtrl.h"
#include "world/TunnelUI.h"

ENG_REGISTER(StationbannerUI, eng::MonoBehaviour) {
  t.field("_ShipStationUI", &StationbannerUI::_ShipStationUI)
      .field("stationbannerHeadImg", &StationbannerUI::stationbannerHeadImg)
      .field("stationbannerCampImg", &StationbannerUI::stationbannerCampImg)
      .field("stationbannerLVImg", &StationbannerUI::stationbannerLVImg)
      .field("stationbannerHeadTxt", &StationbannerUI::stationbannerHeadTxt)
      .field("stationHeadBtnjiangang", &StationbannerUI::stationHeadBtnjiangang)
      .field("stationHeadBtnjunqing", &StationbannerUI::stationHeadBtnjunqing)
      .field("stationHeadBtnanju", &StationbannerUI::stationHeadBtnanju)
      .field("stationHeadBtnwuzhuang", &StationbannerUI::stationHeadBtnwuzhuang)
      .field("stationHeadBtnfighter", &StationbannerUI::stationHeadBtnfighter)
      .field("stationHeadBtnbussiness", &StationbannerUI::stationHeadBtnbussiness)
      .field("leaveStationBtn", &StationbannerUI::leaveStationBtn)
      .field("tunnelLeaveStationBtn", &StationbannerUI::tunnelLeaveStationBtn)
      .field("stationMoneyTxt", &StationbannerUI::stationMoneyTxt)
      .field("productLevelTxt", &StationbannerUI::productLevelTxt)
      .field("bannerInterface", &StationbannerUI::bannerInterface);
}

namespace {

void Click() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
}

// An unset reference simply gets no listener, so a menu with a missing toggle still starts;
// CheckContent is what reports the gap.
void Bind(const eng::Ref<eng::Toggle>& toggle, std::function<void(bool)> fn) {
  if (eng::Toggle* t = toggle.get()) t->onValueChanged.AddListener(std::move(fn));
}

void Bind(const eng::Ref<eng::Button>& button, std::function<void()> fn) {
  if (eng::Button* b = button.get()) b->onClick.AddListener(std::move(fn));
}

// Switches the whole game object rather than the component, so the entry's children appear and
// vanish with it. A null component is ignored.
void SetShown(eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

ShipDateX* Flagship() {
  return PlayerManager::FlagshipDate();
}

// The flight screens are reached through the UI manager; null when either the manager or its game
// UI is absent, so callers test the result.
GameUI* Screens() {
  UIManager* ui = Singleton::uIManager.get();
  return ui ? ui->gameUI.get() : nullptr;
}

// Registration and removal both build their callback here, so the two name the same object and the
// same method.
OneCallBack LeaveHandler(StationbannerUI* menu) {
  return OneCallBack::Bind(eng::Ref<StationbannerUI>(menu), &StationbannerUI::LeaveStation);
}

}  // namespace

// Collects the faults instead of stopping at the first one, so a single run reports every required
// field that is unset. An empty result means all of them are set. _ShipStationUI is not in the
// table because Start looks it up on the parent.
std::vector<std::string> StationbannerUI::CheckContent(const std::string& file, const StationbannerUI& menu) {
  // The level picture and the product line are not read: the menu works without them.
  const std::pair<bool, const char*> needed[] = {
      {(bool)menu.stationbannerHeadImg, "stationbannerHeadImg"},
      {(bool)menu.stationbannerCampImg, "stationbannerCampImg"},
      {(bool)menu.stationbannerHeadTxt, "stationbannerHeadTxt"},
      {(bool)menu.stationHeadBtnjiangang, "stationHeadBtnjiangang"},
      {(bool)menu.stationHeadBtnjunqing, "stationHeadBtnjunqing"},
      {(bool)menu.stationHeadBtnanju, "stationHeadBtnanju"},
      {(bool)menu.stationHeadBtnwuzhuang, "stationHeadBtnwuzhuang"},
      {(bool)menu.stationHeadBtnfighter, "stationHeadBtnfighter"},
      {(bool)menu.stationHeadBtnbussiness, "stationHeadBtnbussiness"},
      {(bool)menu.leaveStationBtn, "leaveStationBtn"},
      {(bool)menu.tunnelLeaveStationBtn, "tunnelLeaveStationBtn"},
      {(bool)menu.stationMoneyTxt, "stationMoneyTxt"},
      {(bool)menu.bannerInterface, "bannerInterface"},
  };
  std::vector<std::string> errors;
  // Each row pairs "is it set" with the field's name: {false, "bannerInterface"} yields one
  // message, and a true row yields nothing.
  for (const auto& [set, field] : needed)
    if (!set) errors.push_back(content_fault::Fault(file, menu.gameObject(), "StationbannerUI", field, "not set"));
  return errors;
}

void StationbannerUI::Start() {
  // The lookup replaces any value the field already had. A menu without a parent keeps the old
  // value, and if that is null the service handlers return early.
  if (eng::Transform* parent = transform()->parent()) _ShipStationUI = parent->GetComponent<ShipStationUI>();
  Bind(stationHeadBtnjiangang, [this](bool on) { OnclickBtnjiangang(on); });
  Bind(stationHeadBtnjunqing, [this](bool on) { OnclickBtnjunqing(on); });
  Bind(stationHeadBtnanju, [this](bool on) { OnclickBtnanju(on); });
  Bind(stationHeadBtnwuzhuang, [this](bool on) { OnclickBtnwuzhuang(on); });
  Bind(stationHeadBtnfighter, [this](bool on) { OnclickBtnfighter(on); });
  Bind(stationHeadBtnbussiness, [this](bool on) { OnclickBtnbussiness(on); });
  // This button only opens the star map; the actual departure arrives later as an event handled by
  // LeaveStation.
  Bind(leaveStationBtn, [this] { OpenSolarMap(); });
  Bind(tunnelLeaveStationBtn, [this] { OnclickLeavetunnelStation(); });
}

void StationbannerUI::OnEnable() { EventCenter::AddListener(OneEventType::Event_gameWarType_LeaveStation, LeaveHandler(this)); }

// The listener is dropped on destruction, not on hiding, so the registration outlasts the menu
// being switched off.
void StationbannerUI::OnDestroy() {
  EventCenter::RemoveListener(OneEventType::Event_gameWarType_LeaveStation, LeaveHandler(this));
}

// The amount comes from the docked station's captain record, not from the player's. Reading it
// each frame lets a trade show up without any notification. It is printed with one decimal, so
// 1234.56 reads "资金 1234.6"; with no station or record the previous text stays.
void StationbannerUI::Update() {
  eng::Text* line = stationMoneyTxt.get();
  ShipStationUI* root = _ShipStationUI.get();
  StationContrl* station = root ? root->stationPlayerChoosStationContrl.get() : nullptr;
  CaptainDateX* record = station ? station->GetComponent<CaptainDateX>() : nullptr;
  if (line && record) line->text = "资金 " + eng::Format("%.1f", (double)record->captainDateX_money);
}

void StationbannerUI::SetBanenerBtn(eng::Ref<StationContrl> ref) {
  StationContrl* station = ref.get();
  // Without a station there are no flags to read, so the entries keep the visibility they had.
  if (!station) {
    eng::Log::Warning("空间站菜单：没有停靠的空间站");
    return;
  }
  // Each entry is set explicitly to shown or hidden, so nothing offered by the previously docked
  // station lingers in the menu.
  SetShown(stationHeadBtnjiangang.get(), station->isShowShipUI);
  SetShown(stationHeadBtnjunqing.get(), station->isShowArmyInfoUI);
  SetShown(stationHeadBtnanju.get(), station->isShowLiveUI);
  SetShown(stationHeadBtnwuzhuang.get(), station->isShowEquipmentUI);
  SetShown(stationHeadBtnfighter.get(), station->isShowStationfighterUI);
  SetShown(stationHeadBtnbussiness.get(), station->isShowBussinessUI);
  SetShown(leaveStationBtn.get(), station->isShowLeaveStation);
  SetShown(tunnelLeaveStationBtn.get(), station->isShowLeaveTunnelUI);
}

// The line goes through the root's BannerText; without a root it is dropped silently.
void StationbannerUI::Speak(const char* text) {
  if (ShipStationUI* root = _ShipStationUI.get()) root->BannerText(text);
}

// Closes the service screens other than `keep` but does not open `keep` itself; that is left to
// the caller. Service::None matches no test, so all six are closed.
void StationbannerUI::CloseOthers(Service keep) {
  ShipStationUI* root = _ShipStationUI.get();
  if (!root) return;
  if (keep != Service::Fighter) root->DoDisInitStationPlayerFitghter();
  if (keep != Service::Tunnel) root->DoDisInitStationTunnel();
  if (keep != Service::Bussiness) root->DoDisInitBussiness();
  if (keep != Service::Ship) root->DoDisInitShipUI();
  if (keep != Service::Equip) root->DoDisInitEquip();
  if (keep != Service::ArmyInfo) root->DoDisInitArmyInfo();
}

// Dismisses the ship contact panel through the UI manager, which needs the panel's AnimatedPanel
// component. Nothing happens if the panel or the manager is missing.
void StationbannerUI::HailOff() {
  GameUI* screens = Screens();
  ShipContactUI* hail = screens ? screens->shipContactUI.get() : nullptr;
  UIManager* ui = Singleton::uIManager.get();
  if (hail && ui) ui->UIManagerDoDisappear(hail->GetComponent<eng::AnimatedPanel>());
}

// Returns the view to the player's flagship and to the flight layers. The layer mask is set even
// when there is no flagship to move to, so the camera does not stay on another screen's layers.
void StationbannerUI::CameraHome() {
  eng::Camera* camera = eng::Camera::main();
  CamRig* rig = camera ? camera->GetComponent<CamRig>() : nullptr;
  ShipDateX* flagship = Flagship();
  if (!rig) return;
  if (flagship) rig->MoveCarmera(flagship->transform(), 15);
  rig->SetVeiwLayar(CamRig::kFlightMask);
}

void StationbannerUI::CloseSolarMap() {
  GameUI* screens = Screens();
  PlayerUI* hud = screens ? screens->playerUI.get() : nullptr;
  if (MiniMap* map = hud ? hud->minimap.get() : nullptr) map->CloseMin3dMap();
}

// The click sound precedes the test of `on`, so a call with false is heard but changes nothing.
// The other toggle handlers follow the same pattern.
void StationbannerUI::OnclickBtnjiangang(bool on) {
  Click();
  ShipStationUI* root = _ShipStationUI.get();
  if (!on || !root) return;
  // The other screens are closed before this one opens, which leaves the shipyard as the one
  // service on display.
  CloseOthers(Service::Ship);
  root->DoInitShipUI();
  CloseSolarMap();
  HailOff();
  Speak("舰长，舰港可以为全人类提供维修，建设等舰船服务");
}

void StationbannerUI::OnclickBtnjunqing(bool on) {
  Click();
  ShipStationUI* root = _ShipStationUI.get();
  if (!on || !root) return;
  CaptainDateX* player = PlayerManager::PlayerCaptain();
  StationContrl* station = root->stationPlayerChoosStationContrl.get();
  CaptainDateX* record = station ? station->GetComponent<CaptainDateX>() : nullptr;
  // Entry requires equal camp ids: a player of camp 2 at a station of camp 3 is refused. A missing
  // player or station record counts as a refusal too. The test comes before CloseOthers, so a
  // refused captain keeps the screen that was already open.
  if (!player || !record || player->captainDateX_CampId != record->captainDateX_CampId) {
    Speak("抱歉，除本军事组织人员，无关人员禁止进入");
    return;
  }
  CloseOthers(Service::ArmyInfo);
  root->DoInitArmyInfo();
  CloseSolarMap();
  ArmyInfoUI* office = root->armyInfoUI.get();
  eng::AnimatedPanel* back = office ? office->chongfanNanmenInterface.get() : nullptr;
  // The campaign component sits on the office's chongfanNanmenInterface panel. It is refreshed on
  // each entry, before the office fills its own information.
  if (AiattackNanmen* campaign = back ? back->GetComponent<AiattackNanmen>() : nullptr) campaign->Refresh();
  if (office) office->InitArymUIinfo();
  Speak("舰长，军情处提供军事信息和相关任务");
}

void StationbannerUI::OnclickBtnanju(bool on) {
  Click();
  if (!on || !_ShipStationUI) return;
  // The living area has no screen of its own, so every service screen is closed and only the
  // spoken line remains.
  CloseOthers(Service::None);
  CloseSolarMap();
  Speak("生活区住居着各职业人士，目前没有特别人士值得拜访");
}

void StationbannerUI::OnclickBtnwuzhuang(bool on) {
  Click();
  ShipStationUI* root = _ShipStationUI.get();
  if (!on || !root) return;
  eng::Log::Info("武装中心");
  CloseOthers(Service::Equip);
  root->DoInitEquip();
  CloseSolarMap();
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  // Tips are cleared before the lists are filled and once more afterwards, so neither old tips nor
  // any that appear during the filling remain.
  if (prefabs) prefabs->DestroyTipstxt();
  if (EquipmentUI* arms = root->equipmentUI.get()) {
    StationContrl* station = root->stationPlayerChoosStationContrl.get();
    // The arms screen is filled from the station's record, then the player's, then the flagship
    // and the team. Without a docked station it receives a null record.
    arms->InitEquipMentStationUI(station ? station->GetComponent<CaptainDateX>() : nullptr);
    arms->InitEquipMentPlayerUI(PlayerManager::PlayerCaptain());
    arms->InitEquipMentUI(Flagship());
    arms->InitPlayerTeamDate();
  }
  if (prefabs) prefabs->DestroyTipstxt();
  Speak("欢迎来到武装中心。武器星级能使武器部分性能翻倍；级别能提升武器部分性能");
}

void StationbannerUI::OnclickBtnfighter(bool on) {
  Click();
  ShipStationUI* root = _ShipStationUI.get();
  if (!on || !root) return;
  CaptainDateX* player = PlayerManager::PlayerCaptain();
  StationContrl* station = root->stationPlayerChoosStationContrl.get();
  CaptainDateX* record = station ? station->GetComponent<CaptainDateX>() : nullptr;
  // Without a player captain neither camp nor rank can be judged, so the handler ends with no
  // spoken answer.
  if (!player) return;
  const char* line = nullptr;
  // Members of the station's camp are admitted at any rank and hear the warship line. Everyone
  // else is judged by rank: level 5 still gets the drone line, level 6 is refused. A station
  // without a record falls into the outsider branches. The chosen line is held back until the
  // centre is ready, and a refusal returns before any screen is closed.
  if (record && player->captainDateX_CampId == record->captainDateX_CampId) {
    eng::Log::Info("授权中心");
    line = "欢迎来到人工智能授权中心，这里生成和提供[无人战舰]，无人战舰战损惊人，维持无人战舰需要庞大的资金";
  } else if (player->captainDateX_shipLevel > 5) {
    Speak("你并非我们的成员，而且考虑到你的军衔级别，按照协议，我们有权拒绝为你提供授权");
    return;
  } else {
    line = "欢迎来到人工智能授权中心，这里生成和提供[无人机]";
  }
  CloseOthers(Service::Fighter);
  CloseSolarMap();
  if (PreFabManeger* prefabs = Singleton::preFabManeger.get()) prefabs->DestroyTipstxt();
  if (StationFighterUI* centre = root->stationFighterUI.get()) {
    // The flagship is stored on the centre before its lists are filled, and the warehouse list
    // comes from the station's market state, not from its captain record.
    centre->stationPlayerShipFtdatex = Flagship();
    centre->SetStationPlayerTeamShipUI();
    centre->SetStationPlayerFitghter(Flagship());
    centre->SetStationCangkuFitghter(root->stationPlayerChoosStationdatex);
  }
  HailOff();
  CameraHome();
  Speak(line);
}

void StationbannerUI::OnclickBtnbussiness(bool on) {
  Click();
  ShipStationUI* root = _ShipStationUI.get();
  if (!on || !root) return;
  CloseOthers(Service::Bussiness);
  root->DoInitBussiness();
  CloseSolarMap();
  if (PreFabManeger* prefabs = Singleton::preFabManeger.get()) prefabs->DestroyTipstxt();
  HailOff();
  if (StationBussinessUI* market = root->stationBussinessUI.get()) {
    StationContrl* station = root->stationPlayerChoosStationContrl.get();
    // The shop side is filled from the docked station's record and the other side from the
    // player's. Both are filled on each opening, after the market screen is up.
    market->InitBussinessShopSlotUI(station ? station->GetComponent<CaptainDateX>() : nullptr);
    market->InitbussinessPlayerSlotUIList(PlayerManager::PlayerCaptain());
  }
  CameraHome();
  eng::Log::Info("离开");
}

// The map is created before the root is checked, so it opens even if the service screens cannot be
// reached. The banner is not closed here: the captain is still docked while choosing a
// destination.
void StationbannerUI::OpenSolarMap() {
  GameUI* screens = Screens();
  PlayerUI* hud = screens ? screens->playerUI.get() : nullptr;
  if (MiniMap* map = hud ? hud->minimap.get() : nullptr) map->CreateMin3dMap();
  ShipStationUI* root = _ShipStationUI.get();
  if (!root) return;
  // Despite its name this call closes the AI centre and also forgets its selections, which the
  // plain DoDisInit variant used by CloseOthers is not described as doing.
  root->DoInitStationPlayerFitghter();
  root->DoDisInitStationTunnel();
  root->DoDisInitBussiness();
  root->DoDisInitShipUI();
  root->DoDisInitEquip();
  root->DoDisInitArmyInfo();
}

void StationbannerUI::OnclickLeavetunnelStation() {
  Click();
  ShipStationUI* root = _ShipStationUI.get();
  if (!root) return;
  // These five calls are the ones CloseOthers(Service::Tunnel) would make: everything but the warp
  // screen is closed.
  root->DoDisInitStationPlayerFitghter();
  root->DoDisInitBussiness();
  root->DoDisInitShipUI();
  root->DoDisInitEquip();
  root->DoDisInitArmyInfo();
  CloseSolarMap();
  HailOff();
  StationContrl* station = root->stationPlayerChoosStationContrl.get();
  TunnelEngineCtrl* engine = station ? station->station_TunnelEngineCtrl.get() : nullptr;
  // Only a station with a warp engine opens the service. The screen comes up first, then receives
  // the engine, and the engine is then given the flagship's transform, or null without a flagship.
  // A station without one just says so; the camera and HUD steps below run in both cases.
  if (engine) {
    root->DoInitStationTunnel();
    Speak("迁跃系统系统，提供长距离空间旅行，但需要收取费用");
    if (TunnelUI* tunnel = root->tunnelUI.get()) tunnel->InitSetTunnelUI(engine);
    ShipDateX* flagship = Flagship();
    engine->TunnelLookOb(flagship ? flagship->transform() : nullptr);
  } else {
    Speak("本空间站没有迁跃系统");
  }
  CameraHome();
  eng::Log::Info("迁跃");
  GameUI* screens = Screens();
  if (PlayerUI* hud = screens ? screens->playerUI.get() : nullptr) hud->InitPlayerUIbtn();
}

// Adapts the event's signature to the parameterless departure routine.
void StationbannerUI::LeaveStation(const std::any&) { OnclickLeaveStation(); }

// Ends the docked state: closes all service screens and the banner, then gives the camera, HUD and
// sound back to flight. The steps after the first block do not depend on the root, so they run
// even when it is missing, except that Speak then has nowhere to send its line.
void StationbannerUI::OnclickLeaveStation() {
  Click();
  ShipStationUI* root = _ShipStationUI.get();
  if (root) {
    root->DoInitStationPlayerFitghter();
    root->DoDisInitStationTunnel();
    root->DoDisInitBussiness();
    root->DoDisInitShipUI();
    root->DoDisInitBanner();
    root->DoDisInitEquip();
    root->DoDisInitArmyInfo();
  }
  CloseSolarMap();
  HailOff();
  CameraHome();
  Speak("自动驾驶系统启动，舰长祝您好运");
  GameUI* screens = Screens();
  if (PlayerUI* hud = screens ? screens->playerUI.get() : nullptr) {
    hud->InitPlayerUIbtn();
    if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoAppear(hud->playerUIshipandcangkuinterface);
    // Docking hid the menu button; without it a phone player could never reach the menu again.
    if (eng::Button* menu = hud->menuBtn.get()) menu->gameObject()->SetActive(true);
  }
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  // The weapon effect is owned through the prefab manager rather than by the arms screen, so it is
  // destroyed separately here.
  if (prefabs && prefabs->equipWeaponEffect) eng::Destroy(prefabs->equipWeaponEffect.get());
  if (AudioManager* audio = Singleton::audioManager.get()) {
    audio->GetPlayingAudioClip("A离开空间站轨道", audio->AudioNorSourceplay);
    // The music is stopped by a coroutine, so this handler finishes without waiting for it.
    StartCoroutine(AudioManager::AudioSlowStop(audio->musicplay));
  }
  eng::Log::Info("离开空间站");
}
