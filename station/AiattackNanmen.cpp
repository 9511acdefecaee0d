/*
 * Shows the return campaign from the mission service's counters and writes them back on launch.
 * The wait is counted down in MissionManager::Update; Refresh only copies it, so the panel holds
 * no clock of its own. ShipInNanmener picks allies by the camp id that OnclickChongfanBtn records,
 * so it has to come after a launch.
 */
#include "station/AiattackNanmen.h"

#include <cmath>

#include "core/CampDateX.h"
#include "core/CaptainDateX.h"
#include "core/ContentFault.h"
#include "core/NewOrLoad.h"
#include "core/ShipDateX.h"
#include "core/SystemManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "ships/ShipMove.h"
#include "station/MissionManager.h"
#include "station/office/OfficeCommon.h"
#include "world/StationContrl.h"

ENG_REGISTER(AiattackNanmen, eng::MonoBehaviour) {
  t.field("chongfanText", &AiattackNanmen::chongfanText)
      .field("chongfantimeText", &AiattackNanmen::chongfantimeText)
      .field("chongfanDecText", &AiattackNanmen::chongfanDecText)
      .field("chongfanNanmenerBtn", &AiattackNanmen::chongfanNanmenerBtn)
      .field("chongfanTimer", &AiattackNanmen::chongfanTimer);
  t.method("OnclickChongfanBtn", &AiattackNanmen::OnclickChongfanBtn);
}

using namespace office;

void AiattackNanmen::Start() {
  SetText(chongfanDecText,
          "本阵营部分战舰发动对南门二攻势。\n目标：歼灭南门二的叛变Ai舰队\n(阵营中好感为正数的将会参与；\n至少军衔为中校才可发起)");
  Refresh();
  // Keeps a repeated Start from binding the click again.
  if (bound_) return;
  bound_ = true;
  BindClick(chongfanNanmenerBtn, this, &AiattackNanmen::OnclickChongfanBtn);
}

void AiattackNanmen::Update() { Refresh(); }

void AiattackNanmen::Refresh() {
  MissionManager* missions = Singleton::missionManager.get();
  // Without the mission service the last known wait stays and the number falls back to 1.
  if (missions) chongfanTimer = missions->chongfanNanMenDayTimer;
  SetText(chongfanText, "第" + std::to_string(missions ? missions->chongfanNanMenindex : 1) + "次重返南门二战役");
  // Rounded up, so 0.2 seconds left still reads 1; the text goes empty exactly when the wait no
  // longer blocks the launch.
  SetText(chongfantimeText,
          chongfanTimer > 0 ? "距下次战役 " + std::to_string((int)std::ceil(chongfanTimer)) + " 秒" : std::string());
  const CaptainDateX* player = PlayerCaptain();
  if (eng::Button* go = chongfanNanmenerBtn.get())
    go->interactable = player && player->captainDateX_shipLevel >= 4 && chongfanTimer <= 0;
}

void AiattackNanmen::OnclickChongfanBtn() {
  PlayerManager* pm = Players();
  if (pm && !pm->_playerFuben.empty() && pm->_playerFuben[0] == 1) return;
  MissionManager* missions = Singleton::missionManager.get();
  if (!missions) return;
  ShipStationUI* screens = Screens();
  StationContrl* docked = screens ? screens->stationPlayerChoosStationContrl.get() : nullptr;
  const CampDateX* camp = docked ? docked->GetComponent<CampDateX>() : nullptr;
  if (!camp) {
    // Start-up refuses such a scene; a launch without the camp would gather nobody.
    eng::Log::Error("return campaign: the docked station \"" +
                    content_fault::PathOf(docked ? docked->gameObject() : nullptr) +
                    "\" has no CampDateX, so nothing is launched");
    return;
  }
  // Every check comes before this first write, so a refused launch leaves the counters as they
  // were.
  missions->chongfanNanMenDayTimer = MissionManager::kCampaignWait;
  missions->chongfanNanMenCampID = camp->campDateX_id;
  NewOrLoad::newOrloads = 3;
  // The number is that of the next campaign: launching the first moves it from 1 to 2. The Refresh
  // after it shows this and disables the button at once, since the wait is full again.
  ++missions->chongfanNanMenindex;
  Refresh();
}

void AiattackNanmen::ShipInNanmener() {
  eng::GameObject* keep = eng::GameObject::Create("DontDestroyOnLoadOB");
  keep->tag = "DontDestroyOnLoadOB";
  SystemManager* sm = Singleton::systemManager.get();
  MissionManager* missions = Singleton::missionManager.get();
  CaptainDateX* player = PlayerCaptain();
  // If one of the three is missing, nobody is gathered, yet the empty holder is still created and
  // kept.
  if (sm && missions && player) {
    for (const auto& r : sm->_Basic_shipDateXArray) {
      ShipDateX* ship = r.get();
      CaptainDateX* captain = ship ? ship->ShipDateX_captainer.get() : nullptr;
      ShipMove* move = ship ? ship->GetComponent<ShipMove>() : nullptr;
      // Skips ships without a captain, the player's own, and those in a fight.
      if (!captain || captain == player || (move && move->isWar)) continue;
      // An ally shares the launching camp, has a liking of 0 or more and ranks strictly below the
      // player: with the player at 5, a 4 with liking 0 comes along and a 5 does not.
      if (captain->captainDateX_CampId != missions->chongfanNanMenCampID || captain->captainDateX_playerLike < 0 ||
          captain->captainDateX_shipLevel >= player->captainDateX_shipLevel)
        continue;
      // The ship goes under its captain and the captain under the holder, so marking the holder
      // alone at the end carries both across the load.
      ship->transform()->SetParent(captain->transform(), true);
      captain->transform()->SetParent(keep->transform(), true);
      if (move) move->isInStation = false;
    }
  }
  eng::World::DontDestroyOnLoad(keep);
}
