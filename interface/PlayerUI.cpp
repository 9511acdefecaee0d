#include "interface/PlayerUI.h"

#include "interface/AllobinfoUI.h"
#include "interface/FastMoveSlider.h"

#include "core/AudioManager.h"
#include "core/EventCenter.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/scene/World.h"
#include "interface/GameUI.h"
#include "interface/MuenUI.h"
#include "interface/PlayerinfosoltUI.h"
#include "interface/ShipPosUI.h"
#include "ships/AIShipCtrl.h"
#include "world/MapUI.h"
#include "world/MiniMap.h"
#include "world/SolarSolt.h"
#include "world/TunnelUI.h"

ENG_REGISTER(PlayerUI, eng::MonoBehaviour) {
  t.field("playerUItipsOB", &PlayerUI::playerUItipsOB)
      .field("menuBtn", &PlayerUI::menuBtn)
      .field("lookShipDistanceBtn", &PlayerUI::lookShipDistanceBtn)
      .field("lookShipDistanceTxt", &PlayerUI::lookShipDistanceTxt)
      .field("lookquanxiTog", &PlayerUI::lookquanxiTog)
      .field("lookquanxiTxt", &PlayerUI::lookquanxiTxt)
      .field("lookmissiontog", &PlayerUI::lookmissiontog)
      .field("lookmissionTxt", &PlayerUI::lookmissionTxt)
      .field("backSationBtn", &PlayerUI::backSationBtn)
      .field("backNeartog", &PlayerUI::backNeartog)
      .field("fastMovetog", &PlayerUI::fastMovetog)
      .field("islookDistance", &PlayerUI::islookDistance)
      .field("distanceFather", &PlayerUI::distanceFather)
      .field("playerUIshipandcangkuinterface", &PlayerUI::playerUIshipandcangkuinterface)
      .field("_playerMoneyTxt", &PlayerUI::_playerMoneyTxt)
      .field("_playerLvNameTxt", &PlayerUI::_playerLvNameTxt)
      .field("_junxianLevelTxt", &PlayerUI::_junxianLevelTxt)
      .field("_junxianLevelImage", &PlayerUI::_junxianLevelImage)
      .field("_playerHeadimage", &PlayerUI::_playerHeadimage)
      .field("playerwearponInfoTog", &PlayerUI::playerwearponInfoTog)
      .field("playerBussineesInfoTog", &PlayerUI::playerBussineesInfoTog)
      .field("playershipInfoTog", &PlayerUI::playershipInfoTog)
      .field("playerMiniMapInfoTog", &PlayerUI::playerMiniMapInfoTog)
      .field("closePlayerUIbtn", &PlayerUI::closePlayerUIbtn)
      .field("playerAttackImg", &PlayerUI::playerAttackImg)
      .field("fastMoveSlider", &PlayerUI::fastMoveSlider)
      .field("minimap", &PlayerUI::minimap)
      .field("shipPosUI", &PlayerUI::shipPosUI)
      .field("maxMoveSpeedtxt", &PlayerUI::maxMoveSpeedtxt)
      .field("nowMoveSpeedtxt", &PlayerUI::nowMoveSpeedtxt)
      .field("mapUI", &PlayerUI::mapUI)
      .field("mapUIns", &PlayerUI::mapUIns);
  t.method("OnclickMenu", &PlayerUI::OnclickMenu);
}

namespace {
WarTipsCallBack TipsHandler(PlayerUI* ui) {
  return WarTipsCallBack::Bind(eng::Ref<PlayerUI>(ui), &PlayerUI::AismallWarEventTips);
}
}  // namespace

void PlayerUI::OnEnable() { EventCenter::AddListen(MoreEventType::Event_UI_PlayerWarTips, TipsHandler(this)); }

void PlayerUI::OnDestroy() {
  if (EventCenter::HasEntry(MoreEventType::Event_UI_PlayerWarTips))
    EventCenter::RemoveListen(MoreEventType::Event_UI_PlayerWarTips, TipsHandler(this));
}

void PlayerUI::Start() {
  if (eng::Toggle* toggle = lookquanxiTog.get()) {
    toggle->onValueChanged.AddListener([](bool on) {
      UIManager* ui = Singleton::uIManager.get();
      if (GameUI* game = ui ? ui->gameUI.get() : nullptr) game->Openmap(on);
    });
  }
  if (eng::Toggle* toggle = backNeartog.get()) toggle->onValueChanged.AddListener([this](bool on) { OnlickBackNear(on); });
}

void PlayerUI::Update() {}

void PlayerUI::PlayerLvinit() {}
void PlayerUI::PlayLvUp(std::shared_ptr<void>) {}
void PlayerUI::SetRankDisplay(bool) {}
void PlayerUI::InitPlayerUIbtn() {}
void PlayerUI::OffAlltoggle() {}
void PlayerUI::OnclickCloesPlayerInfo() {}
void PlayerUI::OnclickBackStation() {}
void PlayerUI::OnlickFastMove(bool) {}
void PlayerUI::OnlickLookMission(bool) {}
void PlayerUI::OnclickMinimap(bool) {}
void PlayerUI::CheckPlayerWeaponInfo(bool) {}
void PlayerUI::CheckPlayerBussinessInfo(bool) {}
void PlayerUI::CheckPlayerShipInfo(bool) {}

void PlayerUI::OnlickBackNear(bool on) {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
  TunnelUI::OutsiderWarpToggle(on);
}

void PlayerUI::OnclickMenu() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  if (MuenUI* menu = game ? game->muenUI.get() : nullptr) MuenUI::Show(menu->muenUIInterface);
}

void PlayerUI::AismallWarEventTips(std::shared_ptr<eng::Sprite> sp, std::string str, eng::Color clor) {
  PreFabManeger* pf = Singleton::preFabManeger.get();
  if (!pf || !pf->playerTipsPrefab || !playerUItipsOB) return;
  eng::GameObject* ob = eng::Instantiate(pf->playerTipsPrefab.get(), playerUItipsOB.get());
  auto* tip = ob->GetComponent<PlayerinfosoltUI>();
  if (!tip) return;
  if (eng::Text* text = tip->playertipsInfotxt.get()) {
    text->text = str;
    text->color = clor;
  }
  if (eng::Image* image = tip->playertipsInfoImage.get()) image->sprite = sp;
}

ShipPosUI* PlayerUI::MakeBanner(const std::string& text) {
  if (shipPosUI) return nullptr;
  PreFabManeger* pf = Singleton::preFabManeger.get();
  if (!pf || !pf->shipPosUiPrefab) return nullptr;
  eng::GameObject* ob = eng::Instantiate(pf->shipPosUiPrefab.get(), transform());
  auto* banner = ob->GetComponent<ShipPosUI>();
  if (!banner) return nullptr;
  shipPosUI = banner;
  if (eng::Text* t = banner->shipPosUITxt.get()) t->text = text;
  return banner;
}

void PlayerUI::PlayerEnterSlorTipsUI(const std::string& strings, const eng::Color& clor) {
  ShipPosUI* banner = MakeBanner(strings);
  if (!banner) return;
  if (eng::Text* t = banner->shipPosUITxt.get()) {
    t->color = clor;
    t->color.a = banner->shipPosUIColor;
  }
}

void PlayerUI::PlayerEnterStationTipsUI(eng::Ref<ShipDateX> shipdax) {
  ShipDateX* ship = shipdax.get();
  if (!ship || shipPosUI) return;
  auto* ai = ship->GetComponent<AIShipCtrl>();
  eng::Transform* target = ai ? ai->aiMovetarget.get() : nullptr;
  auto* point = target ? target->GetComponent<SolarSolt>() : nullptr;
  if (!point) return;
  MakeBanner("您进入 " + point->solarHell.solarCNname + " 空间站");
}
