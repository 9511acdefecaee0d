/*
 * Reads the shared faction, ship, mission and player records and writes them into the office's
 * texts, images and slot rows. InitArymUIinfo is the full fill: rank table, faction statistics,
 * mission board, then player panel, with no step using another's result. The mission event takes a
 * shorter path and renews just the board and the player panel, since both depend on whether the
 * player holds a mission. The records themselves are not changed here. Widget lists and data lists
 * may differ in length, because the list loops check both.
 */
#include "station/office/ArmyInfoUI.h"

#include <cstdio>

#include "core/CampM.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/MissionDateX.h"
#include "core/ShipDateX.h"
#include "core/StringManager.h"
#include "core/SystemManager.h"
#include "engine/log/Log.h"
#include "ships/ShipMove.h"
#include "station/StationMission.h"
#include "station/office/ArmyInfoRows.h"
#include "station/office/OfficeCommon.h"
#include "world/StationContrl.h"

ENG_REGISTER(ArmyInfoUI, eng::MonoBehaviour) {
  t.field("ArmyInfoList", &ArmyInfoUI::ArmyInfoList)
      .field("MissionSlotList", &ArmyInfoUI::MissionSlotList)
      .field("armyJunxianNameTxtList", &ArmyInfoUI::armyJunxianNameTxtList)
      .field("armyJunxianExpTxtList", &ArmyInfoUI::armyJunxianExpTxtList)
      .field("junxianInterface", &ArmyInfoUI::junxianInterface)
      .field("campInfoInterface", &ArmyInfoUI::campInfoInterface)
      .field("shangjinInfoInterface", &ArmyInfoUI::shangjinInfoInterface)
      .field("playerMisInfoInterface", &ArmyInfoUI::playerMisInfoInterface)
      .field("chongfanNanmenInterface", &ArmyInfoUI::chongfanNanmenInterface)
      .field("playerMissionUI", &ArmyInfoUI::playerMissionUI)
      .field("campallstationnum", &ArmyInfoUI::campallstationnum)
      .field("campallstationMoneynum", &ArmyInfoUI::campallstationMoneynum)
      .field("campallShipNum", &ArmyInfoUI::campallShipNum)
      .field("campyingchaoNum", &ArmyInfoUI::campyingchaoNum)
      .field("camplonglinNum", &ArmyInfoUI::camplonglinNum)
      .field("camphaitaoNum", &ArmyInfoUI::camphaitaoNum)
      .field("campbaoyuNum", &ArmyInfoUI::campbaoyuNum)
      .field("campyunshiNum", &ArmyInfoUI::campyunshiNum)
      .field("campothershipNum", &ArmyInfoUI::campothershipNum);
  t.method("OpenCampInfo", &ArmyInfoUI::OpenCampInfo);
  t.method("OpenMissionBoard", &ArmyInfoUI::OpenMissionBoard);
}

using namespace office;

namespace {

// OnEnable and OnDestroy both build their callback here, so the one given for removal names the
// same object and method as the one that was added.
OneCallBack Handler(ArmyInfoUI* ui) {
  return OneCallBack::Bind(eng::Ref<ArmyInfoUI>(ui), &ArmyInfoUI::RefeshMissionEventUI);
}

// Does nothing without a UIManager or a panel, so the tab methods can pass their fields unchecked.
void Show(const eng::Ref<eng::AnimatedPanel>& p, bool on) {
  UIManager* ui = Singleton::uIManager.get();
  if (!ui || !p) return;
  if (on) {
    ui->UIManagerDoAppear(p);
  } else {
    ui->UIManagerDoDisappear(p);
  }
}

// Rounds to one decimal, so 12.34 becomes "12.3". snprintf is given the buffer size, so a very
// long number is cut short and cannot overrun it.
std::string OneDecimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

void ArmyInfoUI::OnEnable() { EventCenter::AddListener(OneEventType::Event_UI_addMission, Handler(this)); }

void ArmyInfoUI::OnDestroy() { EventCenter::RemoveListener(OneEventType::Event_UI_addMission, Handler(this)); }

void ArmyInfoUI::Start() {
  if (eng::AnimatedPanel* p = playerMisInfoInterface.get()) playerMissionUI = p->GetComponent<PlayerMissionUI>();
}

void ArmyInfoUI::InitArymUIinfo() {
  // Repeats the lookup of Start, for a call that arrives before Start has run or after it found no
  // panel.
  if (!playerMissionUI)
    if (eng::AnimatedPanel* p = playerMisInfoInterface.get()) playerMissionUI = p->GetComponent<PlayerMissionUI>();
  SetArmyJunxian();
  SetArmyInfoList();
  SetShangjinMission();
  SetInitplayerMission();
}

void ArmyInfoUI::SetArmyJunxian() {
  StringManager* strings = Singleton::stringManager.get();
  PlayerManager* pm = Players();
  if (!strings || !pm) return;
  // Rank i goes to text i. The names and the merit thresholds are bounded separately: with 10
  // texts and 8 names, texts 8 and 9 keep what they already show.
  for (size_t i = 0; i < armyJunxianNameTxtList.size() && i < strings->junXianLvStringList.size(); ++i)
    SetText(armyJunxianNameTxtList[i], strings->junXianLvStringList[i]);
  for (size_t i = 0; i < armyJunxianExpTxtList.size() && i < pm->_playerShipLvExpList.size(); ++i)
    SetText(armyJunxianExpTxtList[i], "需要 " + std::to_string(pm->_playerShipLvExpList[i]) + "战绩");
}

// Makes one pass over all ships and all stations per faction, then writes that faction's row. The
// counters are fields but serve as scratch space: they restart for each faction and afterwards
// hold the figures of the last one counted.
void ArmyInfoUI::SetArmyInfoList() {
  const std::vector<CampM>& camps = GameDateManager::Instance().campDataArray;
  SystemManager* sm = Singleton::systemManager.get();
  // The last entry of campDataArray gets no row: with 5 factions, rows 0 to 3 are filled. Writing
  // i + 1 < size instead of i < size - 1 matters for an empty list, where the unsigned subtraction
  // would wrap to a huge number.
  for (size_t i = 0; i + 1 < camps.size(); ++i) {
    const CampM& camp = camps[i];
    campallstationnum = 0;
    campallstationMoneynum = 0;
    campallShipNum = campyingchaoNum = camplonglinNum = camphaitaoNum = campbaoyuNum = campyunshiNum =
        campothershipNum = 0;
    // Without a SystemManager the row is still written, with every count at zero.
    if (sm) {
      for (const auto& r : sm->_Basic_shipDateXArray) {
        ShipDateX* ship = r.get();
        CaptainDateX* captain = ship ? ship->ShipDateX_captainer.get() : nullptr;
        // A ship belongs to the faction of its captain, so one without a captain is counted for
        // nobody.
        if (!captain || captain->captainDateX_CampId != camp.camp_id) continue;
        ++campallShipNum;
        const std::string& title = ship->ShipDateX_title;
        auto has = [&](const char* word) { return title.find(word) != std::string::npos; };
        // The class is recognised by a word in the ship's title, and the first match wins. Each
        // ship therefore lands in exactly one class or in the remainder, and the six figures add
        // up to campallShipNum.
        if (has("鹰巢")) ++campyingchaoNum;
        else if (has("龙鳞")) ++camplonglinNum;
        else if (has("海涛")) ++camphaitaoNum;
        else if (has("暴雨")) ++campbaoyuNum;
        else if (has("星陨")) ++campyunshiNum;
        else ++campothershipNum;
      }
      // A faction's stations: the station records whose own captain is of the faction.
      for (const auto& r : sm->_Basic_basicStationDateXArray) {
        ShipDateX* body = r.get();
        // The station's captain sits on the parent of the record's object, not on the object
        // itself, so a record without a parent is passed over.
        eng::Transform* holder = body ? body->transform()->parent() : nullptr;
        CaptainDateX* station = holder ? holder->GetComponent<CaptainDateX>() : nullptr;
        if (!station || station->captainDateX_CampId != camp.camp_id) continue;
        ++campallstationnum;
        campallstationMoneynum += station->captainDateX_money;
      }
    }
    ArmyInfoSolt* row = At(ArmyInfoList, i);
    if (!row) continue;
    if (eng::Image* picture = row->ArmyInfoSoltCampImage.get()) picture->sprite = camp.camp_Icon;
    // The order here is the order of the row's text widgets. A row with fewer than ten widgets
    // shows the first lines and drops the rest.
    const std::string texts[10] = {camp.camp_cnname,
                                   "空间站数量：" + std::to_string(campallstationnum) + " 座",
                                   "资金 " + Num(campallstationMoneynum) + " ",
                                   "全部战舰数量：" + std::to_string(campallShipNum) + " 艘",
                                   "鹰巢级：" + std::to_string(campyingchaoNum) + " 艘",
                                   "龙鳞级：" + std::to_string(camplonglinNum) + " 艘",
                                   "海涛级：" + std::to_string(camphaitaoNum) + " 艘",
                                   "暴雨级：" + std::to_string(campbaoyuNum) + " 艘",
                                   "陨石级：" + std::to_string(campyunshiNum) + " 艘",
                                   "其他类型：" + std::to_string(campothershipNum) + " 艘"};
    for (size_t k = 0; k < 10 && k < row->armyInfoSoltList.size(); ++k) SetText(row->armyInfoSoltList[k], texts[k]);
  }
}

// Pairs board entry i with row i. The event argument is ignored, which lets the same method serve
// direct calls with no argument.
void ArmyInfoUI::SetShangjinMission(const std::any&) {
  ShipStationUI* screens = Screens();
  StationContrl* docked = screens ? screens->stationPlayerChoosStationContrl.get() : nullptr;
  StationMission* board = docked ? docked->GetComponent<StationMission>() : nullptr;
  // With no docked station or no board this is 0, so the loop below hides every row.
  const size_t entries = board ? board->StationMissiondatList.size() : 0;
  PlayerManager* pm = Players();
  eng::GameObject* flagship = Flagship();
  for (size_t i = 0; i < MissionSlotList.size(); ++i) {
    MissionSlot* row = MissionSlotList[i].get();
    if (!row) continue;
    MissionDateX* mission = i < entries ? board->StationMissiondatList[i].get() : nullptr;
    eng::GameObject* targetOb = mission ? mission->missionTargetOb.get() : nullptr;
    ShipDateX* target = targetOb ? targetOb->GetComponent<ShipDateX>() : nullptr;
    // A found target implies that mission and targetOb are set too, which is why the code below
    // uses them unchecked. An entry whose target is gone hides its own row and later entries do
    // not move up.
    if (!target) {
      row->gameObject()->SetActive(false);
      continue;
    }
    row->gameObject()->SetActive(true);
    CaptainDateX* captain = target->ShipDateX_captainer.get();
    if (eng::Image* head = row->missionHeadimage.get()) head->sprite = captain ? captain->captainDateX_sprite : nullptr;
    // The captain's name stands for the target, and the ship's own name is used when nobody
    // commands it.
    const std::string name = captain ? captain->captainDateX_name : target->ShipDateX_name;
    SetText(row->missionnameTxt, name);
    // Ties the row to the mission it now displays, so it has to change together with the texts.
    row->slotMission = mission;
    if (mission->missionType == "赏金") {
      SetText(row->missiontypeTxt, "赏金");
      SetText(row->missionDescTxt, name + mission->missionDesc);
      SetText(row->missionMoneyTxt, "赏金 " + Num(mission->misssionPrizeMoney));
    } else if (mission->missionType == "运输") {
      SetText(row->missiontypeTxt, "运输");
      SetText(row->missionDescTxt, "我们需要将物资运送到指定目标，如果你愿意参与，我们将支付报酬");
      SetText(row->missionMoneyTxt, "报酬 " + Num(mission->misssionPrizeMoney));
    }
    // The player can hold one mission at a time, so holding any mission turns off taking on every
    // visible row.
    const bool held = pm && pm->playerGetMission;
    SetText(row->missionIsgetTxt, held ? "你已经有其他任务" : "未领取 ");
    row->ShowTake(!held);
    // The cast drops any fraction: 7.9 reads as "7月1日结束".
    SetText(row->missionStartTimeTxt, std::to_string((int)mission->misssionOverTimer) + "月1日结束");
    // Straight-line distance from the flagship to the target, shown as 0.0 when there is no
    // flagship.
    const float distance =
        flagship ? (targetOb->transform()->position() - flagship->transform()->position()).magnitude() : 0;
    SetText(row->missiondistanceTxt, "距离：" + OneDecimal(distance));
  }
}

void ArmyInfoUI::SetInitplayerMission() {
  PlayerMissionUI* panel = playerMissionUI.get();
  CaptainDateX* player = PlayerCaptain();
  GameUI* game = Game();
  StringManager* strings = Singleton::stringManager.get();
  if (!panel || !player) return;
  // A negative level counts as rank 0. The clamp comes before the cast, which would otherwise turn
  // -1 into a huge index.
  const size_t rank = (size_t)std::max(0, player->captainDateX_shipLevel);
  // A rank beyond the picture list clears the image, so no earlier rank's picture stays up.
  if (eng::Image* picture = panel->playerjunxianMisImage.get())
    picture->sprite = game && rank < game->junxianLevelImggList.size() ? game->junxianLevelImggList[rank] : nullptr;
  if (strings && rank < strings->junXianLvStringList.size())
    SetText(panel->playerjunxianMisjunxianNameTxt, strings->junXianLvStringList[rank]);
  SetText(panel->playerjunxianMisjunxianExpTxt, "拥有军功  " + Num(player->captainDateX_Exp));
  IsShowplayerMissionUI();
}

// Switches the panel between two states, the mission block or the line saying there is none, and
// sets both widgets each time so they never show together.
void ArmyInfoUI::IsShowplayerMissionUI() {
  PlayerMissionUI* panel = playerMissionUI.get();
  CaptainDateX* player = PlayerCaptain();
  PlayerManager* pm = Players();
  if (!panel || !player || !pm) return;
  MissionDateX* mission = pm->playerGetMission.get();
  eng::GameObject* block = panel->playerMissionUiOB.get();
  if (!mission) {
    if (block) block->SetActive(false);
    SetShown(panel->playerhavemissTxt.get(), true);
    SetText(panel->playerhavemissTxt, "你当前没有任务");
  } else {
    if (block) block->SetActive(true);
    SetShown(panel->playerhavemissTxt.get(), false);
    if (eng::Image* icon = panel->playermissionHeadimage.get()) icon->sprite = mission->missionTargetIcon;
    eng::GameObject* targetOb = mission->missionTargetOb.get();
    ShipDateX* target = targetOb ? targetOb->GetComponent<ShipDateX>() : nullptr;
    CaptainDateX* captain = target ? target->ShipDateX_captainer.get() : nullptr;
    // A target that is gone or has no captain leaves the name blank, while the rest of the mission
    // still shows.
    SetText(panel->playermissionnameTxt, captain ? captain->captainDateX_name : "");
    SetText(panel->playermissiontypeTxt, mission->missionType);
    SetText(panel->playermissionMoneyTxt, "赏金" + Num(mission->misssionPrizeMoney));
    SetText(panel->playermissionIsgetTxt, mission->isMissionOver);
  }
  // The promotion button depends on level alone, with or without a mission: shown at 9, hidden
  // from 10.
  SetShown(panel->juxianUpBtn.get(), player->captainDateX_shipLevel < 10);
}

// Away from a station there is no board to renew, so the event is dropped. The faction rows are
// left as they are, since recounting every ship is left to InitArymUIinfo.
void ArmyInfoUI::RefeshMissionEventUI(const std::any&) {
  eng::GameObject* flagship = Flagship();
  ShipMove* move = flagship ? flagship->GetComponent<ShipMove>() : nullptr;
  if (!move || !move->isInStation) return;
  SetShangjinMission();
  SetInitplayerMission();
}

// The other tab is hidden before this one appears. The figures are not recounted here, so the tab
// shows those of the last fill.
void ArmyInfoUI::OpenCampInfo() {
  Click();
  Show(shangjinInfoInterface, false);
  Show(campInfoInterface, true);
}

void ArmyInfoUI::OpenMissionBoard() {
  Click();
  Show(campInfoInterface, false);
  Show(shangjinInfoInterface, true);
}
