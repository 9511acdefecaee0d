// The docked-station menu in the campaign scene: the entries a station offers, the funds line, the
// speech line's reveal, the six services closing each other, the two that turn captains away, the
// warp button and leaving the station.
#include <gtest/gtest.h>

#include "support/Solar01Docked.h"

#include <string>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "station/AiattackNanmen.h"
#include "station/arms/EquipmentUI.h"
#include "station/hangar/StationFighterUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/office/ArmyInfoUI.h"
#include "station/shipyard/ShipUI.h"
#include "station/trade/StationBussinessUI.h"
#include "world/SolarManager.h"
#include "world/StationContrl.h"
#include "world/TunnelEngineCtrl.h"
#include "world/TunnelUI.h"

namespace {

using test_scene::Play;

// Operates the docked menu's toggles and buttons and checks which service panel is up and which
// sentence the speech line ends on. Switching a toggle on either opens a service, closing the one
// before it, or leaves the panels alone and speaks a refusal. Sentences are revealed over about a
// second, so the tests let time pass before comparing them. Admission to some services depends on
// the player's camp and rank against the camp in the station's own record, so tests that need
// entry or refusal set those values first.
class StationMenu : public Solar01Docked {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    menu = screens->stationBannerUI.get();
    ASSERT_NE(menu, nullptr);
    station = screens->stationPlayerChoosStationContrl.get();
    record = station->GetComponent<CaptainDateX>();
    ASSERT_NE(record, nullptr);
  }
  // A missing panel counts as not shown, and one still appearing counts as shown, so callers need
  // not wait for its animation to finish.
  static bool Shown(const eng::Ref<eng::AnimatedPanel>& p) { return p && p->isShownOrAppearing(); }
  // Switches a service toggle on as a click would, and lets the speech line finish.
  void Open(const eng::Ref<eng::Toggle>& toggle) {
    toggle->set_isOn(true);
    Play(1.1f);
  }
  // The speech line as it stands, its reveal maybe under way.
  std::string Line() const { return menu->stationbannerHeadTxt->text; }
  // Every service screen's shown panel, by name.
  std::vector<std::pair<std::string, bool>> Services() const {
    // One panel stands for each service. The living quarters have no entry, so opening them is
    // expected to look as if nothing were open.
    return {{"shipyard", Shown(screens->shipUI->shipCaptaininterface)},
            {"intelligence", Shown(screens->armyInfoUI->junxianInterface)},
            {"arms", Shown(screens->equipmentUI->equipShopInterface)},
            {"ai centre", Shown(screens->stationFighterUI->stationFighterUIInterfaceList.at(0))},
            {"trade", Shown(screens->stationBussinessUI->bussinessShopInterface)},
            {"warp", Shown(screens->tunnelUI->tunnelUIInterface)}};
  }
  // Only the named service is open.
  void ExpectOnly(const std::string& open) const {
    // An empty name matches no entry, so ExpectOnly("") means that each listed service is closed.
    for (const auto& [name, shown] : Services()) EXPECT_EQ(shown, name == open) << name;
  }

  StationbannerUI* menu = nullptr;
  StationContrl* station = nullptr;
  CaptainDateX* record = nullptr;
};

TEST_F(StationMenu, DockingShowsTheEntriesTheStationOffersAndItsFunds) {
  EXPECT_TRUE(Shown(menu->bannerInterface));
  for (const auto* t : {&menu->stationHeadBtnjiangang, &menu->stationHeadBtnjunqing, &menu->stationHeadBtnanju,
                        &menu->stationHeadBtnwuzhuang, &menu->stationHeadBtnfighter, &menu->stationHeadBtnbussiness})
    EXPECT_TRUE((*t)->gameObject()->activeSelf());
  ExpectOnly("");

  for (float money : {1234.56f, 500.0f}) {
    record->captainDateX_money = money;
    // The menu is not reopened here: a few frames are enough for the funds line to follow the
    // record. It keeps one decimal, so 1234.56 is shown as 1234.6.
    Play(0.1f);
    EXPECT_EQ(menu->stationMoneyTxt->text, money == 500 ? "资金 500.0" : "资金 1234.6");
  }

  station->isShowLeaveTunnelUI = false;
  // Changing a flag on the station does nothing visible until the menu is set up again. Warp and
  // leaving have separate flags, so only the warp button disappears here.
  screens->DoInitBanner();
  EXPECT_FALSE(menu->tunnelLeaveStationBtn->gameObject()->activeSelf());
  EXPECT_TRUE(menu->leaveStationBtn->gameObject()->activeSelf());

  station->isShowShipUI = station->isShowArmyInfoUI = station->isShowLiveUI = station->isShowEquipmentUI =
      station->isShowStationfighterUI = station->isShowBussinessUI = station->isShowLeaveStation = false;
  screens->DoInitBanner();
  for (eng::Component* c : std::initializer_list<eng::Component*>{
           menu->stationHeadBtnjiangang.get(), menu->stationHeadBtnjunqing.get(), menu->stationHeadBtnanju.get(),
           menu->stationHeadBtnwuzhuang.get(), menu->stationHeadBtnfighter.get(), menu->stationHeadBtnbussiness.get(),
           menu->leaveStationBtn.get(), menu->tunnelLeaveStationBtn.get()})
    EXPECT_FALSE(c->gameObject()->activeSelf()) << c->gameObject()->name;
  // The funds line depends on none of the flags, so it stays even when the station offers nothing.
  EXPECT_TRUE(menu->stationMoneyTxt->gameObject()->activeInHierarchy());
}

TEST_F(StationMenu, TheSpeechLineRevealsOverOneSecondCountingATagAsOneUnit) {
  screens->BannerText("");
  Play(1.1f);
  // The four units are the opening tag, two characters and the closing tag. Counting the tag's
  // letters one by one would put broken markup on the screen during the reveal.
  screens->BannerText("<color=#FF0000>一二</color>");
  Play(0.34f);  // two units of four: the tag and one character, the tag closed for the while
  EXPECT_EQ(Line(), "<color=#FF0000>一</color>");
  // Together with the 0.34 s above this makes 1.04 s, just past the end of the reveal.
  Play(0.7f);
  EXPECT_EQ(Line(), "<color=#FF0000>一二</color>");
  screens->BannerText("三四五六");
  Play(0.5f);
  // Searching backwards from position 0 is a starts-with test. Half a second is due two of the
  // four characters, and what follows them is left open.
  EXPECT_EQ(Line().rfind("三四", 0), 0u) << Line();
  screens->BannerText("七");  // takes over from what the line shows now
  Play(1.0f);
  EXPECT_EQ(Line(), "七");
}

TEST_F(StationMenu, EachServiceClosesTheOthersAndSpeaks) {
  // The intelligence office refuses other camps, so the player joins the station's camp to make
  // its case below open.
  player->captainDateX_CampId = record->captainDateX_CampId;
  struct Case {
    eng::Ref<eng::Toggle> StationbannerUI::*toggle;
    std::string open;
    std::string line;
  };
  // The order matters: each service is opened while the previous one is still up, which is what
  // shows that it closes the others. The living quarters come last and must leave nothing open.
  for (const Case& c : {Case{&StationbannerUI::stationHeadBtnbussiness, "trade", "欢迎来到贸易市，您可以出售多余的物资，或者购买我们的物资 "},
                        Case{&StationbannerUI::stationHeadBtnjiangang, "shipyard", "舰长，舰港可以为全人类提供维修，建设等舰船服务"},
                        Case{&StationbannerUI::stationHeadBtnwuzhuang, "arms",
                             "欢迎来到武装中心。武器星级能使武器部分性能翻倍；级别能提升武器部分性能"},
                        Case{&StationbannerUI::stationHeadBtnjunqing, "intelligence", "舰长，军情处提供军事信息和相关任务"},
                        Case{&StationbannerUI::stationHeadBtnanju, "", "生活区住居着各职业人士，目前没有特别人士值得拜访"}}) {
    SCOPED_TRACE(c.open);
    Open(menu->*c.toggle);
    ExpectOnly(c.open);
    EXPECT_EQ(Line(), c.line);
  }
}

TEST_F(StationMenu, SwitchingAServiceOffChangesNothing) {
  Open(menu->stationHeadBtnjiangang);
  const std::string line = Line();
  // This notifies the menu just as switching on does, so the check is that its handler acts on the
  // "on" state only; the shipyard and its sentence stay.
  menu->stationHeadBtnjiangang->set_isOn(false);
  Play(1.1f);
  ExpectOnly("shipyard");
  EXPECT_EQ(Line(), line);
}

TEST_F(StationMenu, TheAiCentreServesItsFactionAndJuniorOutsiders) {
  struct Case {
    bool sameCamp;
    int rank;
    bool opens;
    std::string line;
  };
  // A member is served even at rank 9, with the wider offer in the greeting. For outsiders the
  // border lies between 5, who still get drones, and 6, who are refused.
  for (const Case& c : {Case{true, 9, true,
                             "欢迎来到人工智能授权中心，这里生成和提供[无人战舰]，无人战舰战损惊人，维持无人战舰需要庞大的资金"},
                        Case{false, 5, true, "欢迎来到人工智能授权中心，这里生成和提供[无人机]"},
                        Case{false, 6, false, "你并非我们的成员，而且考虑到你的军衔级别，按照协议，我们有权拒绝为你提供授权"}}) {
    SCOPED_TRACE(c.rank);
    // The cases share one scene, so the centre is closed and its toggle put back silently; Open()
    // then switches it from off to on again.
    screens->DoInitStationPlayerFitghter();
    menu->stationHeadBtnfighter->SetIsOnWithoutNotify(false);
    Play(1.0f);
    // Any other number counts as a different camp, so adding 1 to the station's camp is enough to
    // make an outsider.
    player->captainDateX_CampId = c.sameCamp ? record->captainDateX_CampId : record->captainDateX_CampId + 1;
    player->captainDateX_shipLevel = c.rank;
    StationFighterUI* centre = screens->stationFighterUI.get();
    // Cleared beforehand so that a ship found here afterwards was chosen by this opening and not
    // left over from an earlier case.
    centre->stationPlayerShipFtdatex = nullptr;
    Open(menu->stationHeadBtnfighter);
    EXPECT_EQ(Shown(centre->stationFighterUIInterfaceList.at(0)), c.opens);
    EXPECT_EQ(Line(), c.line);
    // Opening chooses the ship of the first captain in the player's list, while a refusal must not
    // choose a ship at all.
    EXPECT_EQ(centre->stationPlayerShipFtdatex.get(),
              c.opens ? Singleton::playerManager->_PlayerCaptainList[0]->captainDateX_shipDatx.get() : nullptr);
  }
}

TEST_F(StationMenu, TheIntelligenceOfficeTurnsOutsidersAwayAndLeavesTheOpenScreen) {
  // Trade is opened first so that there is a screen for the refusal to leave alone.
  Open(menu->stationHeadBtnbussiness);
  player->captainDateX_CampId = record->captainDateX_CampId + 1;
  Open(menu->stationHeadBtnjunqing);
  EXPECT_EQ(Line(), "抱歉，除本军事组织人员，无关人员禁止进入");
  ExpectOnly("trade");

  // The refused attempt left the toggle on, so it is reset without notifying before the second
  // try.
  menu->stationHeadBtnjunqing->SetIsOnWithoutNotify(false);
  player->captainDateX_CampId = record->captainDateX_CampId;
  player->captainDateX_shipLevel = 4;
  Open(menu->stationHeadBtnjunqing);
  ExpectOnly("intelligence");
  ArmyInfoUI* office = screens->armyInfoUI.get();
  EXPECT_TRUE(Shown(office->chongfanNanmenInterface)) << "the return-campaign panel belongs to Solar01";
  auto* campaign = office->chongfanNanmenInterface->GetComponent<AiattackNanmen>();
  // The 300 s wait has only begun to run down.
  EXPECT_LE(campaign->chongfanTimer, 300);
  EXPECT_GT(campaign->chongfanTimer, 280);
  EXPECT_FALSE(campaign->chongfanNanmenerBtn->interactable) << "the campaign's days have not run out";

  NewOrLoad::nowSence = "SolarWargame";
  // The scene name is looked at when the office is set up, so it has to be closed and opened again
  // for the changed name to show.
  screens->DoDisInitArmyInfo();
  screens->DoInitArmyInfo();
  Play(1.0f);
  EXPECT_TRUE(Shown(office->junxianInterface));
  EXPECT_FALSE(Shown(office->chongfanNanmenInterface)) << "only in Solar01";
}

TEST_F(StationMenu, TheWarpButtonNeedsATunnelEngine) {
  station->station_TunnelEngineCtrl = nullptr;
  menu->tunnelLeaveStationBtn->Press();
  Play(1.1f);
  EXPECT_EQ(Line(), "本空间站没有迁跃系统");
  ExpectOnly("");

  // With trade open, the warp screen has to close it as well as open itself; in the refused case
  // above nothing was open.
  Open(menu->stationHeadBtnbussiness);
  // A bare component on an empty object will do, because the menu only asks whether the station
  // has an engine.
  station->station_TunnelEngineCtrl = eng::GameObject::Create("TunnelEngine")->AddComponent<TunnelEngineCtrl>();
  menu->tunnelLeaveStationBtn->Press();
  Play(1.1f);
  EXPECT_EQ(Line(), "迁跃系统系统，提供长距离空间旅行，但需要收取费用");
  ExpectOnly("warp");
  EXPECT_TRUE(Shown(menu->bannerInterface)) << "the menu stays up";
}

TEST_F(StationMenu, LeavingClosesEveryScreenAndHandsTheViewToTheHud) {
  player->captainDateX_CampId = record->captainDateX_CampId;
  Open(menu->stationHeadBtnbussiness);
  // The shipyard replaces trade, so the leave button below is pressed after two services have been
  // used in turn.
  Open(menu->stationHeadBtnjiangang);
  menu->leaveStationBtn->Press();  // the star map; the menu stays up
  Play(0.1f);
  EXPECT_TRUE(Shown(menu->bannerInterface));
  ExpectOnly("");

  Open(menu->stationHeadBtnwuzhuang);
  AudioManager* audio = Singleton::audioManager.get();
  const int cues = audio->AudioNorSourceplay->oneShotCount();
  // The volume is raised to a known level so that reaching 0 later proves a fade and not music
  // that was silent from the start.
  audio->musicplay->volume = 0.5f;
  // This event, with no payload, is what takes the player away from the station; pressing the
  // leave button above kept the menu up.
  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation, std::any());
  EXPECT_EQ(audio->AudioNorSourceplay->oneShotCount(), cues + 1) << "A离开空间站轨道";
  Play(1.1f);
  ExpectOnly("");
  EXPECT_FALSE(Shown(menu->bannerInterface));
  // Trade has a second panel for the player's goods that Services() does not list, so it is
  // checked separately.
  EXPECT_FALSE(Shown(screens->stationBussinessUI->bussinessPlayerInterface));
  EXPECT_EQ(Line(), "自动驾驶系统启动，舰长祝您好运");
  EXPECT_TRUE(Shown(Singleton::uIManager->gameUI->playerUI->playerUIshipandcangkuinterface));
  EXPECT_TRUE(Singleton::uIManager->gameUI->playerUI->menuBtn->gameObject()->activeSelf())
      << "docking hid the menu button; leaving brings it back";
  EXPECT_FLOAT_EQ(audio->musicplay->volume, 0) << "the station music fades out";
  EXPECT_FALSE(audio->musicplay->clip);
}

}  // namespace
