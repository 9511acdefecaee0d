// The intelligence office of the campaign's station: the rank table and promotion requests, the
// mission board with take and give-up, bounties paid when their target dies and transports when
// the flagship reaches theirs, board refreshes that cancel the held mission and make the board
// again, the faction rows' class counts, and the return campaign's panel and launch.
#include <gtest/gtest.h>

#include "support/Solar01Docked.h"

#include <cmath>
#include <string>

#include "core/CampDateX.h"
#include "core/CaptainDateX.h"
#include "core/MissionDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "interface/GameUI.h"
#include "ships/ShipManager.h"
#include "station/AiattackNanmen.h"
#include "station/MissionManager.h"
#include "station/StationMission.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/office/ArmyInfoRows.h"
#include "station/office/ArmyInfoUI.h"
#include "world/StationContrl.h"

namespace {

using test_scene::Play;

// Walks through the office's rank requests, mission board, faction rows and return campaign,
// checking the player's record against the texts shown. Board rows follow the station's mission
// list by index, and a mission taken from a row becomes the single one held by the player manager.
// It ends by being paid, given up or cancelled by a board refresh. Payment happens outside the
// office, when a target dies or the flagship comes near, so those tests alter the scene and then
// let frames pass.
class Office : public Solar01Docked {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    office = screens->armyInfoUI.get();
    menu = screens->stationBannerUI.get();
    // Missions belong to the docked station, not to the office screen, so the board is taken from
    // the station's own object.
    board = screens->stationPlayerChoosStationContrl->GetComponent<StationMission>();
    ASSERT_TRUE(office && menu && board);
    menu->stationHeadBtnjunqing->set_isOn(true);
    Play(1.1f);
    panel = office->playerMissionUI.get();
    ASSERT_NE(panel, nullptr);
    office->OpenMissionBoard();  // the board's tab
    Play(0.5f);
  }
  MissionSlot* Row(size_t i) const { return office->MissionSlotList.at(i).get(); }
  // Null means that no mission is held. The pointer is not owned here and should be read again
  // after anything that may end the mission.
  MissionDateX* Held() const { return Singleton::playerManager->playerGetMission.get(); }

  ArmyInfoUI* office = nullptr;
  StationbannerUI* menu = nullptr;
  StationMission* board = nullptr;
  PlayerMissionUI* panel = nullptr;
};

TEST_F(Office, TheRankTableAndPromotionRequests) {
  EXPECT_EQ(office->armyJunxianNameTxtList.at(3)->text, "实习*中尉");
  EXPECT_EQ(office->armyJunxianExpTxtList.at(1)->text, "需要 500战绩");
  player->captainDateX_shipLevel = 0;
  // Promotion spends merit instead of merely requiring it: rank 1 costs 500, so 700 leaves 200.
  // That is too little for the next request, which is refused.
  player->captainDateX_Exp = 700;
  panel->juxianUpBtn->Press();
  EXPECT_EQ(player->captainDateX_shipLevel, 1);
  EXPECT_FLOAT_EQ(player->captainDateX_Exp, 200);
  EXPECT_EQ(panel->playerjunxianMisjunxianExpTxt->text, "当前军功200");
  EXPECT_EQ(Speech(), "军事部门同意了您的晋级申请，恭喜您获得晋升，您获得更高级别的舰船驾驶授权");
  panel->juxianUpBtn->Press();  // rank 2 needs 2000
  EXPECT_EQ(player->captainDateX_shipLevel, 1);
  EXPECT_EQ(Speech(), "您的军功不足，无法提出申请");

  player->captainDateX_shipLevel = 9;
  // Far more merit than a rank costs, so only the highest rank itself can be the reason for the
  // refusal.
  player->captainDateX_Exp = 1e9f;
  office->InitArymUIinfo();
  EXPECT_TRUE(panel->juxianUpBtn->gameObject()->activeSelf());
  panel->juxianUpBtn->Press();
  EXPECT_EQ(player->captainDateX_shipLevel, 9);
  EXPECT_EQ(Speech(), "将军，您已经是本政府最高军衔，无法再给您授予其他军衔");
  // Rank 9 keeps the button and gets an answer, while rank 10 loses the button. The screen has to
  // be filled again for that to show.
  player->captainDateX_shipLevel = 10;
  office->InitArymUIinfo();
  EXPECT_FALSE(panel->juxianUpBtn->gameObject()->activeSelf());
}

TEST_F(Office, TheBoardShowsItsMissionsAndTakesOneAtATime) {
  ASSERT_EQ(board->StationMissiondatList.size(), 3u);
  ASSERT_EQ(office->MissionSlotList.size(), 5u);
  // The office has five rows for three missions, so the last two rows must be hidden and not left
  // blank.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Row(i)->gameObject()->activeSelf(), i < 3) << i;
  MissionDateX* bounty = board->StationMissiondatList[0].get();
  const std::string target = bounty->missionTargetOb->GetComponent<ShipDateX>()->ShipDateX_captainer->captainDateX_name;
  // The row's text is put together from the name of the target's captain and the mission's own
  // description.
  EXPECT_EQ(Row(0)->missionDescTxt->text, target + bounty->missionDesc);
  EXPECT_EQ(Row(0)->missionMoneyTxt->text, "赏金 8000");
  EXPECT_EQ(Row(0)->missionStartTimeTxt->text, "6月1日结束");  // 6.5 months
  EXPECT_EQ(Row(2)->missionDescTxt->text, "我们需要将物资运送到指定目标，如果你愿意参与，我们将支付报酬");
  EXPECT_EQ(Row(2)->missionMoneyTxt->text, "报酬 5000");
  // The trailing space belongs to the text of a newly filled row; after giving up, the same word
  // appears without it, and the comparison is exact.
  EXPECT_EQ(Row(0)->missionIsgetTxt->text, "未领取 ");
  // The distance depends on where the ships are, so only the start of the text is fixed.
  EXPECT_EQ(Row(0)->missiondistanceTxt->text.rfind("距离：", 0), 0u);
  EXPECT_FALSE(panel->playerMissionUiOB->activeSelf());
  EXPECT_EQ(panel->playerhavemissTxt->text, "你当前没有任务");

  Row(0)->missionGetBtn->Press();
  EXPECT_EQ(Held(), bounty);
  EXPECT_EQ(Row(0)->missionIsgetTxt->text, "未完成");
  EXPECT_TRUE(Row(0)->missiongiveUpBtn->gameObject()->activeSelf());
  EXPECT_TRUE(panel->playerMissionUiOB->activeSelf());
  EXPECT_EQ(panel->playermissionnameTxt->text, target);
  EXPECT_EQ(Speech(), "希望你尽快完成任务");

  Row(1)->missionGetBtn->Press();
  EXPECT_EQ(Held(), bounty);
  EXPECT_EQ(Speech(), "你已经有一个任务了");
  office->InitArymUIinfo();  // opened again: every row says a mission is held
  EXPECT_EQ(Row(1)->missionIsgetTxt->text, "你已经有其他任务");
  EXPECT_FALSE(Row(1)->missionGetBtn->gameObject()->activeSelf());
  // Giving up works only from the row whose mission is held. Pressing it on another row must keep
  // the held one and answer that there is no mission.
  Row(1)->missiongiveUpBtn->Press();
  EXPECT_EQ(Held(), bounty);
  EXPECT_EQ(Speech(), "你没有任务");
  Row(0)->missiongiveUpBtn->Press();
  EXPECT_EQ(Held(), nullptr);
  EXPECT_EQ(Row(0)->missionIsgetTxt->text, "未领取");
}

TEST_F(Office, ABountyPaysWhenItsTargetDiesAndLeavesTheBoard) {
  Row(0)->missionGetBtn->Press();
  MissionDateX* bounty = Held();
  ASSERT_NE(bounty, nullptr);
  eng::GameObject* target = bounty->missionTargetOb.get();
  const float funds = player->captainDateX_money = 1000;
  // Another ship's death pays nothing.
  Singleton::missionManager->OverShangjinMission(board->StationMissiondatList[1]->missionTargetOb->GetComponent<ShipDateX>());
  // The bounty goes by its own target: the ship passed in is the second bounty's, so neither the
  // money nor the held mission may change.
  EXPECT_EQ(player->captainDateX_money, funds);
  Singleton::shipManager->Ship_Die(target->GetComponent<ShipDateX>(), target);
  // Payment and release of the mission are immediate, with no frame in between; the board drops
  // the entry only after the short wait below.
  EXPECT_FLOAT_EQ(player->captainDateX_money, funds + 8000);
  EXPECT_EQ(Held(), nullptr);
  Play(0.1f);
  EXPECT_EQ(board->StationMissiondatList.size(), 2u);

  // A refresh makes the board again, without the bounty whose target is gone.
  EventCenter::BroadWarcast(OneEventType::Event_Station_addMission, 1200.0f);
  Play(0.1f);
  // The new board again has two entries, the other bounty and the transport, where a bounty on a
  // living target would have made three.
  EXPECT_EQ(board->StationMissiondatList.size(), 2u);
}

TEST_F(Office, ATransportPaysWhenTheFlagshipReachesItsTarget) {
  Row(2)->missionGetBtn->Press();
  MissionDateX* transport = Held();
  ASSERT_NE(transport, nullptr);
  player->captainDateX_money = 0;
  // Reaching the target is a matter of distance: 400 units away is still too far and 100 is near
  // enough, so the limit lies between them. It is tested as frames run, hence the wait after each
  // move.
  flagship->transform()->set_position(transport->missionTargetOb->transform()->position() + eng::Vector3(400, 0, 0));
  Play(0.1f);
  EXPECT_EQ(player->captainDateX_money, 0);
  flagship->transform()->set_position(transport->missionTargetOb->transform()->position() + eng::Vector3(100, 0, 0));
  Play(0.1f);
  EXPECT_FLOAT_EQ(player->captainDateX_money, 5000);
  EXPECT_EQ(Held(), nullptr);
}

TEST_F(Office, ARefreshCancelsTheHeldMissionAndMakesTheBoardAgain) {
  Row(1)->missionGetBtn->Press();
  ASSERT_NE(Held(), nullptr);
  // Kept only to compare addresses. The refresh replaces the mission objects, so this pointer must
  // not be followed afterwards.
  MissionDateX* before = board->StationMissiondatList[0].get();
  EventCenter::BroadWarcast(OneEventType::Event_Station_addMission, 1200.0f);
  Play(0.1f);
  EXPECT_EQ(Held(), nullptr);
  ASSERT_EQ(board->StationMissiondatList.size(), 3u);
  EXPECT_NE(board->StationMissiondatList[0].get(), before);
  // The mission is a new object, yet it offers the same prize as the one it replaced.
  EXPECT_EQ(board->StationMissiondatList[0]->misssionPrizeMoney, 8000);
  EXPECT_EQ(panel->playerhavemissTxt->text, "你当前没有任务");
  EXPECT_TRUE(Row(1)->missionGetBtn->gameObject()->activeSelf());
}

TEST_F(Office, FactionRowsCountShipsByTheFirstClassTheirTitleNames) {
  auto& ships = Singleton::systemManager->_Basic_shipDateXArray;
  const int camp = player->captainDateX_CampId;
  // The title contains two class names, and the ship must be counted only under the one that comes
  // first: 1 for the first class and 0 for the second.
  flagship->ShipDateX_title = "龙鳞暴雨级";
  int mine = 0;
  // Empty entries and ships without a captain are skipped, since they belong to no camp that could
  // be counted.
  for (const auto& s : ships)
    if (s && s->ShipDateX_captainer && s->ShipDateX_captainer->captainDateX_CampId == camp) ++mine;
  office->SetArmyInfoList();
  const auto& camps = GameDateManager::Instance().campDataArray;
  size_t row = 0;
  while (row < camps.size() && camps[row].camp_id != camp) ++row;
  // The row is the faction's position in the camp list, not its camp id. If the camp is not found,
  // the index runs to the end of that list and this assertion stops the test before the row is
  // read.
  ASSERT_LT(row, office->ArmyInfoList.size());
  const auto& texts = office->ArmyInfoList[row]->armyInfoSoltList;
  EXPECT_EQ(texts.at(3)->text, "全部战舰数量：" + std::to_string(mine) + " 艘");
  EXPECT_EQ(texts.at(5)->text, "龙鳞级：1 艘");
  EXPECT_EQ(texts.at(7)->text, "暴雨级：0 艘");
  EXPECT_EQ(texts.at(1)->text, "空间站数量：1 座");
}

TEST_F(Office, TheReturnCampaignRecordsTheStationsCampAndItsPanelKeepsCurrent) {
  // A station of another faction, and an officer of it who may launch: the office opened again.
  // The camp recorded is the station's own (its CampDateX), which here differs from its master's.
  CaptainDateX* master = screens->stationPlayerChoosStationContrl->GetComponent<CaptainDateX>();
  CampDateX* faction = screens->stationPlayerChoosStationContrl->GetComponent<CampDateX>();
  ASSERT_NE(faction, nullptr) << "the scene gives the station its faction";
  EXPECT_EQ(faction->campDateX_id, master->captainDateX_CampId);
  // The station's camp becomes 3 and its master's 2, so a recorded 3 can only have come from the
  // station. The player shares the master's 2, which is what admits him to the office.
  faction->campDateX_id = 3;
  master->captainDateX_CampId = player->captainDateX_CampId = 2;
  player->captainDateX_shipLevel = 4;
  // Setup left this toggle on, so it has to go off first for switching it on to open the office
  // again.
  menu->stationHeadBtnjunqing->set_isOn(false);
  menu->stationHeadBtnjunqing->set_isOn(true);
  Play(1.1f);
  auto* campaign = office->chongfanNanmenInterface->GetComponent<AiattackNanmen>();
  ASSERT_NE(campaign, nullptr);
  ASSERT_TRUE(campaign->gameObject()->activeInHierarchy());
  MissionManager* missions = Singleton::missionManager.get();
  auto waitLine = [&] { return campaign->chongfantimeText->text; };
  // The wait is rounded up to whole seconds: 0.5 s left reads as 1, so the text does not reach 0
  // while the launch is still locked.
  auto shown = [](float wait) { return "距下次战役 " + std::to_string((int)std::ceil(wait)) + " 秒"; };

  // The wait counts down while the office stays open, and the launch waits for it.
  const std::string opened = waitLine();
  Play(5);
  EXPECT_NE(waitLine(), opened);
  EXPECT_EQ(waitLine(), shown(missions->chongfanNanMenDayTimer));
  EXPECT_FALSE(campaign->chongfanNanmenerBtn->interactable);
  // Shortened so that the following second runs it out while the panel is open, which must empty
  // the line and unlock the button without reopening.
  missions->chongfanNanMenDayTimer = 0.5f;
  Play(1);
  EXPECT_EQ(waitLine(), "");
  ASSERT_TRUE(campaign->chongfanNanmenerBtn->interactable) << "the wait ran out with the office open";

  // Set to a value no camp here has, so that the 3 found after the press was written by the
  // launch.
  missions->chongfanNanMenCampID = -1;
  EXPECT_EQ(campaign->chongfanText->text, "第1次重返南门二战役");
  campaign->chongfanNanmenerBtn->Press();
  EXPECT_EQ(missions->chongfanNanMenCampID, 3) << "the camp of the station it was launched from";
  EXPECT_EQ(missions->chongfanNanMenindex, 2);
  EXPECT_EQ(NewOrLoad::newOrloads, 3);
  Play(2);
  EXPECT_EQ(campaign->chongfanText->text, "第2次重返南门二战役");
  EXPECT_EQ(waitLine(), shown(missions->chongfanNanMenDayTimer));
  // Launching starts the wait over: about 2 s have gone from 300, which leaves some 298.
  EXPECT_GT(missions->chongfanNanMenDayTimer, 297);
  EXPECT_FALSE(campaign->chongfanNanmenerBtn->interactable);

  // A station without its faction (start-up refuses such a scene) launches nothing, and says so.
  eng::World::Destroy(faction);
  // Destruction takes effect as frames run, so the component is gone only after this wait.
  Play(0.1f);
  missions->chongfanNanMenDayTimer = 0;
  Play(0.1f);
  ASSERT_TRUE(campaign->chongfanNanmenerBtn->interactable);
  // The successful launch left 3 here; putting 1 back makes it visible if the failing launch
  // changes it.
  NewOrLoad::newOrloads = 1;
  eng::LogCapture log;
  campaign->chongfanNanmenerBtn->Press();
  EXPECT_TRUE(log.contains("the docked station \"Station\" has no CampDateX", eng::LogLevel::Error));
  EXPECT_EQ(missions->chongfanNanMenCampID, 3);
  EXPECT_EQ(missions->chongfanNanMenindex, 2);
  EXPECT_EQ(NewOrLoad::newOrloads, 1);
  // A launch that fails must not start the wait again, so the timer stays run out and the campaign
  // number remains 2.
  EXPECT_LE(missions->chongfanNanMenDayTimer, 0);
}

}  // namespace
