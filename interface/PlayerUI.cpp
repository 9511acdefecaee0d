#include "interface/PlayerUI.h"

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
      .field("lookquanxiTog", &PlayerUI::lookquanxiTog)
      .field("lookquanxiTxt", &PlayerUI::lookquanxiTxt)
      .field("playerUIshipandcangkuinterface", &PlayerUI::playerUIshipandcangkuinterface)
      .field("minimap", &PlayerUI::minimap)
      .field("closePlayerUIbtn", &PlayerUI::closePlayerUIbtn)
      .field("backSationBtn", &PlayerUI::backSationBtn)
      .field("mapUI", &PlayerUI::mapUI)
      .field("mapUIns", &PlayerUI::mapUIns)
      .field("shipPosUI", &PlayerUI::shipPosUI)
      .field("backNeartog", &PlayerUI::backNeartog);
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
