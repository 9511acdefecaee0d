/*
 * Opens and closes the screens of a docked station by showing or hiding their panels through the
 * UIManager. The methods come in pairs, and a screen whose reference is empty is skipped. Closing
 * often does more than mirror opening: it also hides panels that were opened later from within the
 * screen, and the market drops its selection and refills its lists. The drone centre differs, as
 * its opening method only resets the selection and hides the panels, which StationFighterUI shows
 * itself when it is filled.
 */
#include "station/menu/ShipStationUI.h"

#include "core/CaptainDateX.h"
#include "core/ContentFault.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "interface/JiaochengUI.h"
#include "interface/MuenUI.h"
#include "station/StationDateX.h"
#include "station/arms/EquipmentUI.h"
#include "station/hangar/StationFighterUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/office/ArmyInfoUI.h"
#include "station/shipyard/ShipUI.h"
#include "station/trade/BussinessSlotUI.h"
#include "station/trade/StationBussinessUI.h"
#include "world/StationContrl.h"
#include "world/TunnelUI.h"

ENG_REGISTER(ShipStationUI, eng::MonoBehaviour) {
  t.field("stationPlayerChooseShipdatex", &ShipStationUI::stationPlayerChooseShipdatex)
      .field("stationPlayerChoosStationdatex", &ShipStationUI::stationPlayerChoosStationdatex)
      .field("stationPlayerChoosStationContrl", &ShipStationUI::stationPlayerChoosStationContrl)
      .field("stationFighterUI", &ShipStationUI::stationFighterUI)
      .field("stationBannerUI", &ShipStationUI::stationBannerUI)
      .field("stationBussinessUI", &ShipStationUI::stationBussinessUI)
      .field("tunnelUI", &ShipStationUI::tunnelUI)
      .field("shipUI", &ShipStationUI::shipUI)
      .field("equipmentUI", &ShipStationUI::equipmentUI)
      .field("armyInfoUI", &ShipStationUI::armyInfoUI)
      .field("muenUI", &ShipStationUI::muenUI)
      .field("jiaochengUI", &ShipStationUI::jiaochengUI);
}

// Reports a fault only when the menu reference is empty although a MuenUI object exists. Content
// without such a menu passes, since there is nothing to refer to.
std::vector<std::string> ShipStationUI::CheckContent(const std::string& file, const ShipStationUI& screens) {
  if (screens.muenUI || eng::World::FindObjectsOfType<MuenUI>(true).empty()) return {};
  return {content_fault::Fault(file, screens.gameObject(), "ShipStationUI", "muenUI",
                               "names no in-game menu, so the settings panel cannot be closed")};
}

namespace {

// Without a UIManager the panel simply stays as it is; callers get no sign of it.
void Show(const eng::Ref<eng::AnimatedPanel>& panel) {
  if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoAppear(panel);
}

void Hide(const eng::Ref<eng::AnimatedPanel>& panel) {
  if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoDisappear(panel);
}

}  // namespace

// Changes the headline gradually to the new text. Without a banner or its text field the line is
// dropped.
void ShipStationUI::BannerText(const std::string& text) {
  StationbannerUI* menu = stationBannerUI.get();
  eng::Text* line = menu ? menu->stationbannerHeadTxt.get() : nullptr;
  if (!line) return;
  // A new line takes over from whatever the old one shows now.
  eng::Tweens::Kill(line, false);
  // The tween carries the text field as its target, which is what the Kill call above looks for.
  // Without it, a quick second message would leave two tweens writing to the same field.
  eng::Tweens::Text([line] { return line->text; }, [line](const std::string& s) { line->text = s; }, text, 1.0f)
      .SetTarget(line);
}

void ShipStationUI::DoInitBanner() {
  StationbannerUI* menu = stationBannerUI.get();
  if (!menu) return;
  // The banner receives the current station before its panel appears, so
  // stationPlayerChoosStationContrl must be set before this method is called.
  menu->SetBanenerBtn(stationPlayerChoosStationContrl);
  Show(menu->bannerInterface);
}

void ShipStationUI::DoDisInitBanner() {
  if (StationbannerUI* menu = stationBannerUI.get()) Hide(menu->bannerInterface);
}

void ShipStationUI::DoInitStationTunnel() {
  if (TunnelUI* tunnel = tunnelUI.get()) Show(tunnel->tunnelUIInterface);
}

void ShipStationUI::DoDisInitStationTunnel() {
  if (TunnelUI* tunnel = tunnelUI.get()) Hide(tunnel->tunnelUIInterface);
}

void ShipStationUI::DoInitBussiness() {
  StationBussinessUI* market = stationBussinessUI.get();
  if (!market) return;
  Show(market->bussinessShopInterface);
  Show(market->bussinessPlayerInterface);
}

// Closes the market and leaves nothing selected for the next visit. The order is toggles, chosen
// items, lists, panels.
void ShipStationUI::DoDisInitBussiness() {
  StationBussinessUI* market = stationBussinessUI.get();
  if (!market) return;
  // Only the first slot of each list is asked for its toggle group, which relies on all slots of
  // that list sharing one group. An empty list or a slot without a group is passed over.
  auto allOff = [](eng::Toggle* first) {
    if (eng::ToggleGroup* group = first ? first->group() : nullptr) group->SetAllTogglesOff();
  };
  if (!market->bussinessShopSlotUIList.empty() && market->bussinessShopSlotUIList[0])
    allOff(market->bussinessShopSlotUIList[0]->GetComponent<eng::Toggle>());
  if (!market->bussinessPlayerSlotUIList.empty() && market->bussinessPlayerSlotUIList[0])
    allOff(market->bussinessPlayerSlotUIList[0]->GetComponent<eng::Toggle>());
  // Cleared after the toggles, so that a choice written while they switch off would not survive.
  market->buyItemDateX = nullptr;
  market->sellItemDateX = nullptr;
  // The shop's list is refilled from the CaptainDateX on the station's own object, the player's
  // from the player's record. If either is absent, that list keeps its contents.
  StationContrl* station = stationPlayerChoosStationContrl.get();
  if (CaptainDateX* record = station ? station->GetComponent<CaptainDateX>() : nullptr)
    market->InitBussinessShopSlotUI(record);
  if (CaptainDateX* player = PlayerManager::PlayerCaptain()) market->InitbussinessPlayerSlotUIList(player);
  Hide(market->bussinessShopInterface);
  Hide(market->bussinessPlayerInterface);
  // The tips panel is not shown by DoInitBussiness, but it may be open by now and has to close
  // with the rest.
  Hide(market->bussinessTipsUIInterface);
}

void ShipStationUI::DoInitEquip() {
  EquipmentUI* arms = equipmentUI.get();
  if (!arms) return;
  Show(arms->equipShopInterface);
  Show(arms->equipPlayerInterface);
  Show(arms->equipPlayerUIInterface);
  Show(arms->equipWeaponUIInterface);
  Show(arms->equipTipsUIInterface);
}

void ShipStationUI::DoDisInitEquip() {
  EquipmentUI* arms = equipmentUI.get();
  if (!arms) return;
  Hide(arms->equipShopInterface);
  Hide(arms->equipPlayerInterface);
  Hide(arms->equipTipsUIInterface);
  Hide(arms->equipPlayerUIInterface);
  Hide(arms->equipWeaponUIInterface);
  // The upgrade button is no AnimatedPanel, so it is deactivated directly. DoInitEquip does not
  // bring it back.
  if (eng::Button* button = arms->upLvEquipBtn.get()) button->gameObject()->SetActive(false);
}

void ShipStationUI::DoInitArmyInfo() {
  ArmyInfoUI* office = armyInfoUI.get();
  if (!office) return;
  Show(office->junxianInterface);
  Show(office->playerMisInfoInterface);
  // This panel belongs to a single scene. Closing hides it unconditionally, so the two methods
  // need not agree on the scene name.
  if (NewOrLoad::nowSence == "Solar01") Show(office->chongfanNanmenInterface);
}

// Hides two panels more than opening shows, the camp and shangjin ones, so neither is left on
// screen when the office closes.
void ShipStationUI::DoDisInitArmyInfo() {
  ArmyInfoUI* office = armyInfoUI.get();
  if (!office) return;
  Hide(office->junxianInterface);
  Hide(office->campInfoInterface);
  Hide(office->shangjinInfoInterface);
  Hide(office->playerMisInfoInterface);
  Hide(office->chongfanNanmenInterface);
}

// Starts from the captain panel alone: the rename and captain ship panels are hidden first in case
// they were left open, and the yard's build view, buttons and ship slots are set up afterwards.
void ShipStationUI::DoInitShipUI() {
  ShipUI* yard = shipUI.get();
  if (!yard) return;
  Show(yard->shipCaptaininterface);
  Hide(yard->shipChangeNameinterface);
  Hide(yard->captainShipinterface);
  yard->SetInitShipUIBuild();
  eng::Log::Info("打开舰港");
  yard->SetShipuiBtnlist(true);
  yard->SetPlayerShipslot();
}

void ShipStationUI::DoDisInitShipUI() {
  ShipUI* yard = shipUI.get();
  if (!yard) return;
  Hide(yard->shiUIinterface);
  Hide(yard->shipTipsInfointerface);
  Hide(yard->shipCaptaininterface);
  Hide(yard->shipSilderinterface);
  Hide(yard->shipChangeNameinterface);
  Hide(yard->captainShipinterface);
  yard->IsDestryBiuldModel();
}

// Covers each panel that SetStationPlayerFitghter, SetStationPlayerTips and SetStationCangkuTips
// can show; a panel added there needs a line here too. The selection is left as it is.
void ShipStationUI::DoDisInitStationPlayerFitghter() {
  StationFighterUI* centre = stationFighterUI.get();
  if (!centre) return;
  for (auto& panel : centre->stationFighterUIInterfaceList) Hide(panel);
  Hide(centre->stationPlayerCangkufighterInfoInterface);
  Hide(centre->stationPlayerfighterTipsInterface);
  Hide(centre->stationCangkufighterInfoInterface);
  Hide(centre->stationShiplistInfoInterface);
  Hide(centre->stationPlayerStateInfoInterface);
}

// Resets the selection to -1, so the centre's build, buy and unload buttons do nothing until a bay
// is chosen, and buying also waits for a drone type. The panels end up hidden;
// SetStationPlayerFitghter shows the main ones.
void ShipStationUI::DoInitStationPlayerFitghter() {
  if (StationFighterUI* centre = stationFighterUI.get()) {
    centre->stationCangkuChooseFighterId = -1;
    centre->stationCangkuChooseSlotId = -1;
    centre->stationPlayerChooseFighterId = -1;
    centre->stationPlayerChooseSlotId = -1;
  }
  DoDisInitStationPlayerFitghter();
}
