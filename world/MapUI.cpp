/*
 * Shows one star system on the map panel and sends the fleet to it. ShowSystem keeps only the
 * arrival transform, and OnclickGotoSolar finds the system again through the SolarSolt component
 * on that transform. A press goes through its refusals first; after them it sets the current
 * system, broadcasts the departure and puts the flight controls and the panel away.
 */
#include "world/MapUI.h"

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/StringManager.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/WarInfoFeed.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

ENG_REGISTER(MapUI, eng::MonoBehaviour) {
  t.field("gotoSolarBtn", &MapUI::gotoSolarBtn)
      .field("solarNameTxt", &MapUI::solarNameTxt)
      .field("solarShipLvTxt", &MapUI::solarShipLvTxt)
      .field("solarShipNumTxt", &MapUI::solarShipNumTxt)
      .field("solarShipHPLvTxt", &MapUI::solarShipHPLvTxt)
      .field("solarShipShieldLvxt", &MapUI::solarShipShieldLvxt)
      .field("moveSolarTransf", &MapUI::moveSolarTransf);
  t.method("OnclickGotoSolar", &MapUI::OnclickGotoSolar);
}

namespace {

void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.get()) text->text = s;
}

// %g drops trailing zeros and keeps six significant digits: 1.50 reads "1.5" and 2.0 reads "2".
std::string Shortest(float v) { return eng::Format("%g", (double)v); }

std::string RankName(int rank) {
  StringManager* strings = Singleton::stringManager.get();
  // A rank outside the name list, or a missing string manager, shows the bare number instead of a
  // name.
  if (!strings || rank < 0 || (size_t)rank >= strings->junXianLvStringList.size()) return std::to_string(rank);
  return strings->junXianLvStringList[(size_t)rank];
}

PlayerUI* Hud() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  return game ? game->playerUI.get() : nullptr;
}

void Hide(const eng::Ref<eng::Button>& b) {
  if (eng::Button* button = b.get()) button->gameObject()->SetActive(false);
}

}  // namespace

void MapUI::Start() {
  if (eng::Button* go = gotoSolarBtn.get()) go->onClick.AddListener([this] { OnclickGotoSolar(); });
}

void MapUI::ShowSystem(SolarSolt& system) {
  const SolarM& s = system.solarHell;
  // Falls back to the system's own transform when it has no arrival object. Whichever is stored
  // must carry a SolarSolt, or the go button logs a warning and sends nothing.
  moveSolarTransf = s.endPosOb ? s.endPosOb->transform() : system.transform();
  SetText(solarNameTxt, s.solarCNname);
  SetText(solarShipLvTxt, "准入等级 " + RankName(s.solarInerLv));
  SetText(solarShipNumTxt, "敌舰规模  " + std::to_string(s.solarEnemyNum) + " 艘");
  SetText(solarShipHPLvTxt, "敌舰强度  " + Shortest(s.solarHpLv));
  SetText(solarShipShieldLvxt, "敌舰防护  " + Shortest(s.solarShieldLv));
}

void MapUI::OnclickGotoSolar() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
  PlayerManager* pm = Singleton::playerManager.get();
  CaptainDateX* captain = pm && !pm->_PlayerCaptainList.empty() ? pm->_PlayerCaptainList[0].get() : nullptr;
  ShipDateX* flagship = captain ? captain->captainDateX_shipDatx.get() : nullptr;
  eng::Transform* point = moveSolarTransf.get();
  auto* system = point ? point->GetComponent<SolarSolt>() : nullptr;
  if (!captain || !flagship || !system) {
    eng::Log::Warning("star map: the go button found no captain, flagship or system; nothing sent");
    return;
  }
  auto* ai = flagship->GetComponent<AIShipCtrl>();
  // Compares the arrival transforms themselves. This comes before the rank test, and a flagship
  // without an AIShipCtrl skips it.
  if (ai && ai->aiMovetarget.get() == point) {
    WarInfoFeed::FloatingMessage("<color=#FF0000>已经前往该星系了</color>");
    return;
  }
  // An equal rank is let in: with an entry rank of 3, a captain of rank 2 is refused and one of
  // rank 3 passes.
  if (captain->captainDateX_shipLevel < system->solarHell.solarInerLv) {
    WarInfoFeed::FloatingMessage("<color=#FF0000>军衔等级不够无法进入</color>");
    return;
  }
  // Set before the event goes out, so that a listener reading nowSolar finds the new destination.
  if (SolarManager* solar = Singleton::solarManager.get()) solar->nowSolar = system->solarHell.Clone();
  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation, eng::Ref<eng::Transform>(point));
  if (PlayerUI* hud = Hud()) {
    Hide(hud->closePlayerUIbtn);
    Hide(hud->backSationBtn);
    hud->OffAlltoggle();
  }
  // Reached only after a departure; a refused press leaves the panel open so that another system
  // can be chosen.
  gameObject()->SetActive(false);
}
