/*
 * Handles the clicks of the intelligence office: taking or giving up a mission, and asking for
 * promotion. The mission rows share one slot, PlayerManager::playerGetMission, which holds the
 * single accepted mission; each change to it is followed by a refresh of the player's panel.
 * Promotion spends the captain's merit against a table of costs per rank and then updates the
 * panel's texts and picture.
 */
#include "station/office/ArmyInfoRows.h"

#include "core/MissionDateX.h"
#include "core/StringManager.h"
#include "station/office/ArmyInfoUI.h"
#include "station/office/OfficeCommon.h"

ENG_REGISTER(ArmyInfoSolt, eng::MonoBehaviour) {
  t.field("armyInfoSoltList", &ArmyInfoSolt::armyInfoSoltList)
      .field("ArmyInfoSoltCampImage", &ArmyInfoSolt::ArmyInfoSoltCampImage);
}

ENG_REGISTER(MissionSlot, eng::MonoBehaviour) {
  t.field("missionHeadimage", &MissionSlot::missionHeadimage)
      .field("missionnameTxt", &MissionSlot::missionnameTxt)
      .field("missiontypeTxt", &MissionSlot::missiontypeTxt)
      .field("missionDescTxt", &MissionSlot::missionDescTxt)
      .field("missionMoneyTxt", &MissionSlot::missionMoneyTxt)
      .field("missionIsgetTxt", &MissionSlot::missionIsgetTxt)
      .field("missionStartTimeTxt", &MissionSlot::missionStartTimeTxt)
      .field("missiondistanceTxt", &MissionSlot::missiondistanceTxt)
      .field("missionGetBtn", &MissionSlot::missionGetBtn)
      .field("missiongiveUpBtn", &MissionSlot::missiongiveUpBtn)
      .field("slotMission", &MissionSlot::slotMission);
}

ENG_REGISTER(PlayerMissionUI, eng::MonoBehaviour) {
  t.field("playerMissionUiOB", &PlayerMissionUI::playerMissionUiOB)
      .field("playermissionHeadimage", &PlayerMissionUI::playermissionHeadimage)
      .field("playermissionnameTxt", &PlayerMissionUI::playermissionnameTxt)
      .field("playermissiontypeTxt", &PlayerMissionUI::playermissiontypeTxt)
      .field("playermissionMoneyTxt", &PlayerMissionUI::playermissionMoneyTxt)
      .field("playermissionIsgetTxt", &PlayerMissionUI::playermissionIsgetTxt)
      .field("juxianUpBtn", &PlayerMissionUI::juxianUpBtn)
      .field("playerjunxianMisImage", &PlayerMissionUI::playerjunxianMisImage)
      .field("playerjunxianMisjunxianNameTxt", &PlayerMissionUI::playerjunxianMisjunxianNameTxt)
      .field("playerjunxianMisjunxianExpTxt", &PlayerMissionUI::playerjunxianMisjunxianExpTxt)
      .field("playerhavemissTxt", &PlayerMissionUI::playerhavemissTxt);
}

using namespace office;

namespace {

ArmyInfoUI* Office() {
  ShipStationUI* screens = Screens();
  return screens ? screens->armyInfoUI.get() : nullptr;
}

}  // namespace

void MissionSlot::Start() {
  // The guard keeps a second Start from adding the listeners again. With two listeners, one click
  // on take would accept the mission and then at once answer that a mission is already held.
  if (bound_) return;
  bound_ = true;
  BindClick(missionGetBtn, this, &MissionSlot::OnclickGetMission);
  BindClick(missiongiveUpBtn, this, &MissionSlot::OnclickgiveUpMission);
}

// The two buttons are complements, so a row offers exactly one of them.
void MissionSlot::ShowTake(bool take) {
  SetShown(missionGetBtn.get(), take);
  SetShown(missiongiveUpBtn.get(), !take);
}

void MissionSlot::OnclickGetMission() {
  Click();
  PlayerManager* pm = Players();
  if (!pm) return;
  // Only one mission can be held at a time. This is tested before the row's own mission, so the
  // refusal is spoken even from an empty row.
  if (pm->playerGetMission) {
    Speak("你已经有一个任务了");
    return;
  }
  if (!slotMission) return;
  // The slot is filled before the office is refreshed, so the panel already sees the accepted
  // mission.
  pm->playerGetMission = slotMission;
  SetText(missionIsgetTxt, "未完成");
  ShowTake(false);
  Speak("希望你尽快完成任务");
  if (ArmyInfoUI* office = Office()) office->IsShowplayerMissionUI();
}

void MissionSlot::OnclickgiveUpMission() {
  Click();
  PlayerManager* pm = Players();
  if (!pm || !pm->playerGetMission) return;
  // Compares object identity, not contents: only the row holding the accepted mission may give it
  // up. With nothing accepted the method has already returned silently. The row keeps slotMission,
  // so the mission can be taken again.
  if (pm->playerGetMission.get() != slotMission.get()) {
    Speak("你没有任务");
    return;
  }
  pm->playerGetMission = nullptr;
  SetText(missionIsgetTxt, "未领取");
  ShowTake(true);
  if (ArmyInfoUI* office = Office()) office->IsShowplayerMissionUI();
}

void PlayerMissionUI::Start() {
  if (bound_) return;
  bound_ = true;
  BindClick(juxianUpBtn, this, &PlayerMissionUI::OnclickUpjunxian);
}

void PlayerMissionUI::OnclickUpjunxian() {
  Click();
  CaptainDateX* player = PlayerCaptain();
  PlayerManager* pm = Players();
  if (!player || !pm) return;
  const int r = player->captainDateX_shipLevel;
  // Rank 8 may still rise to 9; from 9 on the request is turned down.
  if (r > 8) {
    Speak("将军，您已经是本政府最高军衔，无法再给您授予其他军衔");
    return;
  }
  // The clamp keeps a negative rank from becoming a huge index when converted to size_t.
  const size_t next = (size_t)std::max(0, r + 1);
  // Entry `next` is the price of the next rank, and having exactly that much is enough. A table
  // too short to hold it counts as insufficient merit, which also protects the later read.
  if (next >= pm->_playerShipLvExpList.size() || player->captainDateX_Exp < pm->_playerShipLvExpList[next]) {
    Speak("您的军功不足，无法提出申请");
    return;
  }
  // Merit is spent, not merely compared: with 620 merit at rank 3 and a cost of 500 in entry 4,
  // the captain ends at rank 4 with 120 left.
  player->captainDateX_Exp -= (float)pm->_playerShipLvExpList[next];
  player->captainDateX_shipLevel = r + 1;
  GameUI* game = Game();
  // A rank with no picture in the list clears the image, while a rank with no name below leaves
  // the old name standing.
  if (eng::Image* picture = playerjunxianMisImage.get())
    picture->sprite = game && next < game->junxianLevelImggList.size() ? game->junxianLevelImggList[next] : nullptr;
  StringManager* strings = Singleton::stringManager.get();
  if (strings && next < strings->junXianLvStringList.size())
    SetText(playerjunxianMisjunxianNameTxt, strings->junXianLvStringList[next]);
  SetText(playerjunxianMisjunxianExpTxt, "当前军功" + Num(player->captainDateX_Exp));
  Speak("军事部门同意了您的晋级申请，恭喜您获得晋升，您获得更高级别的舰船驾驶授权");
}
