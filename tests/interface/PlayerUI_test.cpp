// The flight HUD in the campaign scene: the funds line, the rank line with its tint, promotion on
// the clock's broadcast, return to the last station with its refusals, fast move with its item and
// countdown, the mission guide line, and the four views with the close button.
#include <gtest/gtest.h>

#include "support/GameSceneReset.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/MissionDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/StringManager.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "interface/FastMoveSlider.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/MuenUI.h"
#include "interface/PlayerUI.h"
#include "interface/UIdestroy.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "station/ShopManager.h"
#include "station/arms/EquipmentUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/shipyard/ShipUI.h"
#include "station/trade/StationBussinessUI.h"
#include "world/BezierLine.h"
#include "world/MiniMap.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace {

using eng::GameObject;
using test_scene::Play;

// Store id the fast-move toggle spends. The fast-move test counts this id in the captain's store
// before and after each switch-on.
constexpr int kFastMoveItem = 34;

// Each test gets a freshly loaded campaign scene. The raw pointers below point into that scene, so
// they are valid between SetUp and TearDown and must not be kept beyond one test.
class FlightHud : public ::testing::Test {
 protected:
  // The reset comes first and the two NewOrLoad fields are set before the load, so the scene
  // starts with them in place. The object pointers are fetched after the load, because the objects
  // do not exist earlier.
  void SetUp() override {
    test_scene::ResetForGameScene();
    NewOrLoad::newOrloads = 1;
    NewOrLoad::newgame = 1;
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
    Play(1.2f);  // docked at the first station
    game = Singleton::uIManager->gameUI.get();
    hud = game->playerUI.get();
    captain = Singleton::playerManager->_PlayerCaptainList.at(0).get();
    flagship = captain->captainDateX_shipDatx.get();
    move = flagship->GetComponent<ShipMove>();
    ASSERT_TRUE(hud && captain && flagship && move);
    // Subscribed last, so the messages of loading and docking stay out of the list and a test
    // begins with it empty. The handler captures this, so TearDown has to remove it before the
    // fixture is destroyed.
    feed = WarInfoFeed::Add([this](WarInfoFeed::Kind, const std::string& text) { messages.push_back(text); });
  }
  // GoogleTest runs this even when SetUp stops at a failed assertion; feed is then still 0. The
  // listener goes before the scene ends, so messages sent during the teardown are not recorded.
  void TearDown() override {
    WarInfoFeed::Remove(feed);
    test_scene::EndGameScene();
    NewOrLoad::newgame = 0;
  }
  // Out of the station toward the second system, as the star map's go button sends the fleet, with
  // the pursuit countdown held off.
  void Undock() {
    // The event carries the transform of the destination, here the entry at index 1 of the system
    // list. Parking follows the 1.1 s of play, so it overrides whatever the departure left in the
    // countdown.
    eng::Transform* point = Singleton::solarManager->solarMList.at(1)->transform();
    EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation, eng::Ref<eng::Transform>(point));
    Play(1.1f);
    Park();
  }
  // A billion seconds is far beyond what any test here plays. A later write to the timer undoes
  // it, so the return test parks again before each second of flight.
  static void Park() { Singleton::timeManager->gameTypeWarTimer = 1e9f; }
  // A null panel counts as not shown, and one still fading in counts as shown.
  static bool Shown(const eng::Ref<eng::AnimatedPanel>& p) { return p && p->isShownOrAppearing(); }
  static bool Active(const eng::Ref<eng::Button>& b) { return b && b->gameObject()->activeSelf(); }
  int Said(const std::string& text) const { return (int)std::count(messages.begin(), messages.end(), text); }
  // The store is two parallel lists, ids and amounts, and one id may fill several slots. Two slots
  // of id 34 holding 1 and 3 therefore count as 4.
  int Items(int id) const {
    int n = 0;
    for (size_t i = 0; i < captain->captainDateX_StoreId.size(); ++i)
      if (captain->captainDateX_StoreId[i] == id) n += captain->captainDateX_StoreItemNum[i];
    return n;
  }
  // Sets the stock of one id to exactly n: slots already holding the id are emptied, both id and
  // amount going to 0, and n are then added through the shop. An ASSERT in here leaves this helper
  // alone, not the calling test.
  void GiveItems(int id, int n) {
    for (size_t i = 0; i < captain->captainDateX_StoreId.size(); ++i)
      if (captain->captainDateX_StoreId[i] == id)
        captain->captainDateX_StoreId[i] = captain->captainDateX_StoreItemNum[i] = 0;
    if (n > 0) {
      ASSERT_TRUE(Singleton::shopManager->GetAddItem(captain, id, n));
    }
    // The total is checked as well as the shop's answer, so a partial addition stops here instead
    // of misleading a later count.
    ASSERT_EQ(Items(id), n);
  }
  // The floating messages now standing, newest last.
  std::vector<UIdestroy*> Floating() const {
    return game->fighterCotrlUI->warInfoFathterT->gameObject()->GetComponentsInChildren<UIdestroy>();
  }
  // The interface clicks played since the last call (the source is cut short each time).
  static int Clicks() {
    // The count is read before Stop, since stopping starts it again from zero. Tests also call
    // this and drop the result, to discard clicks made while preparing a step.
    eng::AudioSource* ui = Singleton::audioManager->AudioUISourceplay.get();
    const int n = ui->oneShotCount();
    ui->Stop();
    return n;
  }
  void Broadcast() { EventCenter::BroadWarcast(OneEventType::Event_palyerLV_up, "玩家晋级等级"); }
  std::string ExpLine() const { return hud->_junxianLevelTxt->text; }

  GameUI* game = nullptr;
  PlayerUI* hud = nullptr;
  CaptainDateX* captain = nullptr;
  ShipDateX* flagship = nullptr;
  ShipMove* move = nullptr;
  int feed = 0;
  // Kept in order of arrival. Tests clear it just before the step under test and then compare the
  // whole list, so an unexpected extra message fails too.
  std::vector<std::string> messages;
};

TEST_F(FlightHud, StartUpBindsThePlayerAndTheFundsLineFollowsEveryFrame) {
  EXPECT_EQ(hud->palyercapdx.get(), captain);
  EXPECT_EQ(hud->_playerHeadimage->sprite, captain->captainDateX_sprite);
  ASSERT_NE(captain->captainDateX_sprite, nullptr);
  EXPECT_EQ(hud->_playerLvNameTxt->text, Singleton::stringManager->junXianLvStringList.at(0));
  EXPECT_EQ(hud->_junxianLevelImage->sprite, game->junxianLevelImggList.at(0));
  // The line shows whole units, rounded to the nearest: 12345.6 gives 12346 and 0.4 gives 0.
  captain->captainDateX_money = 12345.6f;
  Play(0.02f);
  EXPECT_EQ(hud->_playerMoneyTxt->text, "资金 12346");
  captain->captainDateX_money = 0.4f;
  Play(0.02f);
  EXPECT_EQ(hud->_playerMoneyTxt->text, "资金 0");
  // Unchanged funds keep the line; a line written over by something else is written again.
  hud->_playerMoneyTxt->text = "x";
  Play(0.02f);
  EXPECT_EQ(hud->_playerMoneyTxt->text, "资金 0");
  captain->captainDateX_money = 7;
  Play(0.02f);
  EXPECT_EQ(hud->_playerMoneyTxt->text, "资金 7");
}

// A promotion compares the experience with the list entry of the next rank, raises the rank by one
// and sets the experience to 0. The line is rewritten on a broadcast without promotion too, as the
// cases that stay at their rank show.
TEST_F(FlightHud, PromotionRaisesAtMostOneRankPerBroadcastAndDropsTheExcess) {
  struct Case {
    int rank;
    float exp;
    int broadcasts;
    int wantRank;
    float wantExp;
    const char* wantLine;
  };
  // In the fourth case 7500 points meet three broadcasts: the first passes 500 and leaves rank 1
  // with 0 points, and the other two compare 0 with 2000 and change nothing. In the last case 5e9
  // is more than a 32-bit int holds, so the line must not be formatted through one.
  const Case cases[] = {
      {0, 600, 1, 1, 0, "0/2000"},                     // threshold 500: the excess 100 is lost
      {0, 499, 1, 0, 499, "499/500"},                  // short by one
      {0, 500, 1, 1, 0, "0/2000"},                     // exactly enough
      {0, 500 + 2000 + 5000, 3, 1, 0, "0/2000"},       // three ranks' worth: one rank, then nothing
      {32, 5e8f, 1, 32, 5e8f, "500000000/999999999"},  // the bar before the last rank
      {33, 5e9f, 2, 33, 5e9f, "5000000000"},           // the last rank: no next threshold, no promotion
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rank " << c.rank << ", experience " << c.exp);
    // Rank and experience are both overwritten for each case, so no case depends on the result of
    // the one before.
    captain->captainDateX_shipLevel = c.rank;
    captain->captainDateX_Exp = c.exp;
    for (int i = 0; i < c.broadcasts; ++i) Broadcast();
    EXPECT_EQ(captain->captainDateX_shipLevel, c.wantRank);
    EXPECT_FLOAT_EQ(captain->captainDateX_Exp, c.wantExp);
    EXPECT_EQ(ExpLine(), c.wantLine);
  }

  // The clock's own tick promotes, and a HUD enabled twice still promotes once per broadcast and
  // shows a tip once.
  hud->set_enabled(false);
  hud->set_enabled(true);
  // The rank cannot reveal a doubled listener: the second call would find the experience already
  // at 0 and promote nothing. Hence the listeners are counted directly.
  EXPECT_EQ(EventCenter::ListenerCount(OneEventType::Event_palyerLV_up), 1u);
  const int tips = hud->playerUItipsOB->childCount();
  // The explicit types fix the event's payload, so the literal travels as a std::string rather
  // than as a character pointer. A doubled tip listener would add two children here instead of
  // one.
  EventCenter::BroadCast<std::shared_ptr<eng::Sprite>, std::string, eng::Color>(MoreEventType::Event_UI_PlayerWarTips,
                                                                                game->gameUIinfoAiruqinImg,
                                                                                "第 1 次追击", eng::Color::yellow());
  EXPECT_EQ(hud->playerUItipsOB->childCount(), tips + 1);
  captain->captainDateX_shipLevel = 0;
  captain->captainDateX_Exp = 1e6f;
  // No broadcast is made by hand here, so the promotion has to come from the clock. A million
  // points still give a single rank, because the first promotion drops the rest.
  Play(2.1f);
  EXPECT_EQ(captain->captainDateX_shipLevel, 1);
  EXPECT_EQ(hud->_playerLvNameTxt->text, "精英*少尉");
  EXPECT_EQ(hud->_junxianLevelImage->sprite, game->junxianLevelImggList.at(1));
}

TEST_F(FlightHud, TheInsigniaTintFollowsTheStepNamedInTheTitle) {
  // The yellow is 235/255 and 4/255 in green and blue, about 0.92 and 0.016, which sets it apart
  // from pure green in the checks further down.
  const eng::Color green{0, 1, 0, 1}, yellow{1, 235 / 255.0f, 4 / 255.0f, 1}, blue{0, 0, 1, 1};
  struct Step {
    int rank;
    const char* name;
    eng::Color tint;
  };
  // In order: a title naming no step keeps the colour of the rank before it.
  const Step steps[] = {
      {9, "实习*少校", green},   {10, "精英*少校", yellow}, {11, "荣耀*少校", blue}, {12, "中校", blue},
      {13, "精英*中校", yellow}, {14, "荣耀*中校", blue},   {32, "荣耀*统帅", blue}, {31, "精英*统帅", yellow},
      {33, "银河统帅", yellow},  {0, "实习*少尉", green},
  };
  // The rows share the image's colour, so their order matters. Rank 12 is blue because rank 11
  // was, and rank 33 is yellow because rank 31 stands before it; directly after rank 32 it would
  // be blue. Rank 0 comes last and leaves green for the check after the loop.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    captain->captainDateX_shipLevel = s.rank;
    captain->captainDateX_Exp = 7;
    hud->SetRankDisplay();
    EXPECT_EQ(hud->_playerLvNameTxt->text, s.name);
    EXPECT_EQ(hud->_junxianLevelImage->sprite, game->junxianLevelImggList.at((size_t)s.rank));
    const eng::Color c = hud->_junxianLevelImage->color;
    EXPECT_FLOAT_EQ(c.r, s.tint.r);
    EXPECT_FLOAT_EQ(c.g, s.tint.g);
    EXPECT_FLOAT_EQ(c.b, s.tint.b);
    EXPECT_FLOAT_EQ(c.a, 1);
    // The threshold shown belongs to the next rank, so rank 0 reads the entry at 1 and shows
    // 7/500. For rank 33 the next index is past the end of the list, and the line is the bare
    // experience.
    const int next = s.rank + 1;
    EXPECT_EQ(ExpLine(), next < PlayerManager::kRankCount
                             ? "7/" + std::to_string(Singleton::playerManager->_playerShipLvExpList.at((size_t)next))
                             : "7");
  }
  // The ship view shows the rank but leaves the tint alone.
  captain->captainDateX_shipLevel = 13;  // "精英*中校" would be yellow
  // The title must change while the colour stays. Green would drop to about 0.92 and blue rise to
  // about 0.016 if the tint were applied.
  hud->SetRankDisplay(false);
  EXPECT_EQ(hud->_playerLvNameTxt->text, "精英*中校");
  EXPECT_FLOAT_EQ(hud->_junxianLevelImage->color.g, 1) << "still the green of rank 0";
  EXPECT_FLOAT_EQ(hud->_junxianLevelImage->color.b, 0) << "still the green of rank 0";

  // A short insignia list is not read past: the rank shows the stand-in.
  game->junxianLevelImggList.resize(10);
  // The list now ends at index 9, so rank 20 has no insignia. The title has its own list and must
  // still be right.
  captain->captainDateX_shipLevel = 20;
  hud->SetRankDisplay();
  EXPECT_EQ(hud->_junxianLevelImage->sprite, nullptr);
  EXPECT_EQ(hud->_playerLvNameTxt->text, "荣耀*尉将");
}

TEST_F(FlightHud, ReturnToStationRefusesInFlagOrderAndOtherwiseParksTheCountdownAndBringsTheFleetBack) {
  Undock();
  hud->playerMiniMapInfoTog->set_isOn(true);  // the return button is shown with the star map
  ASSERT_TRUE(Active(hud->backSationBtn));
  struct Refusal {
    bool war, docked, leaving;
    const char* message;
  };
  // The flags are tested in the order war, docked, leaving, and the first one set decides the
  // message. The first row sets all three and gets the war message; the third sets docked and
  // leaving and gets the docked one.
  const Refusal refusals[] = {
      {true, true, true, "<color=#FF0000>战斗种无法返航</color>"},
      {true, false, false, "<color=#FF0000>战斗种无法返航</color>"},
      {false, true, true, "<color=#FF0000>已在空间站</color>"},
      {false, false, true, "<color=#FF0000>请稍后尝试</color>"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.message);
    move->isWar = r.war;
    move->isInStation = r.docked;
    move->isLeaveStation = r.leaving;
    // 50 is a marker: a refusal must leave it alone, while an accepted return overwrites it.
    Singleton::timeManager->gameTypeWarTimer = 50;
    messages.clear();
    Clicks();
    // The same button serves each row without reopening the map, which works because a refusal
    // leaves the view and its buttons up.
    hud->backSationBtn->Press();
    EXPECT_EQ(messages, std::vector<std::string>{r.message});
    EXPECT_EQ(Clicks(), 0) << "a refusal is its message alone";
    EXPECT_FLOAT_EQ(Singleton::timeManager->gameTypeWarTimer, 50);
    EXPECT_TRUE(hud->playerMiniMapInfoTog->isOn()) << "a refusal leaves the view open";
    EXPECT_TRUE(hud->minimap->min3dmpaF);
  }

  // War and docked are cleared and the departure is left running, so the ship finishes it by
  // itself. The leaving flag has to drop before the return is pressed, or the third refusal would
  // answer.
  move->isWar = move->isInStation = false;
  move->isLeaveStation = true;
  for (int i = 0; i < 9; ++i) {  // the turn and the run out of the station: then the autopilot flies on
    Park();
    Play(1);
  }
  ASSERT_FALSE(move->isLeaveStation);
  // 20000 units away, so neither of the distance checks at the end can pass by the fleet merely
  // being near the station already.
  const eng::Vector3 away = flagship->transform()->position() + eng::Vector3(20000, 0, 0);
  ShipManager::PlaceShip(flagship->gameObject(), away);
  Singleton::timeManager->gameTypeWarTimer = 50;
  // The return clicks only as it closes the views: what the close button plays (its own click and
  // the star map's toggle switching off), nothing of its own.
  Clicks();
  // Measures the sound of a plain close, to compare with the return press below. The close
  // switched the map off, so it is opened again, and the click of opening is discarded before the
  // count.
  hud->closePlayerUIbtn->Press();
  const int closing = Clicks();
  EXPECT_EQ(closing, 2);
  hud->playerMiniMapInfoTog->set_isOn(true);
  ASSERT_TRUE(Active(hud->backSationBtn));
  messages.clear();
  Clicks();
  hud->backSationBtn->Press();
  EXPECT_EQ(Clicks(), closing);
  EXPECT_EQ(messages, std::vector<std::string>{"<color=#FF0000>正在返回空间站</color>"});
  // The 50 set above is replaced by a value so large that the pursuit countdown cannot run out
  // during the return.
  EXPECT_FLOAT_EQ(Singleton::timeManager->gameTypeWarTimer, 9999999);
  EXPECT_FALSE(hud->playerMiniMapInfoTog->isOn());
  EXPECT_FALSE(Active(hud->backSationBtn));
  EXPECT_FALSE(Active(hud->closePlayerUIbtn));
  EXPECT_FALSE(hud->minimap->min3dmpaF) << "the star map is closed";
  EXPECT_TRUE(game->fadeImage->gameObject()->activeSelf()) << "the screen fades";

  // Two seconds on, the fleet stands at the last station's arrival point.
  SolarSolt* last = nullptr;
  // Finds the slot whose id equals the last station's, passing over null entries and objects
  // without the component. The loop does not stop at a match, so with duplicates the later one
  // counts.
  for (const auto& ob : Singleton::solarManager->endOblist)
    if (auto* s = ob ? ob->GetComponent<SolarSolt>() : nullptr;
        s && s->solarHell.solarMID == Singleton::shipManager->laststationID)
      last = s;
  ASSERT_NE(last, nullptr);
  // The arrival point is the slot's own end position object when it has one, otherwise the slot
  // itself.
  const eng::Vector3 place =
      last->solarHell.endPosOb ? last->solarHell.endPosOb->transform()->position() : last->transform()->position();
  // No time is played between the press and this line, so 1.9 s and then 2.1 s enclose the
  // two-second delay. The 50 units leave room for movement in the last fraction of a second.
  Play(1.9f);
  EXPECT_GT(eng::Vector3::Distance(flagship->transform()->position(), place), 1000) << "not before 2 s";
  Play(0.2f);
  EXPECT_LT(eng::Vector3::Distance(flagship->transform()->position(), place), 50);
}

TEST_F(FlightHud, FastMoveSpendsOneItemRunsFiftySecondsAndSwitchesItselfOff) {
  GiveItems(kFastMoveItem, 2);
  FastMoveSlider* bar = hud->fastMoveSlider.get();
  ASSERT_FALSE(bar->gameObject()->activeSelf());
  AudioManager* audio = Singleton::audioManager.get();
  audio->AudioNorSourceplay->Stop();
  const int cues = audio->AudioNorSourceplay->oneShotCount();

  hud->fastMovetog->set_isOn(true);
  EXPECT_EQ(Items(kFastMoveItem), 1);
  EXPECT_EQ(audio->AudioNorSourceplay->oneShotCount(), cues + 1) << "engine启动";
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bar->fastMoveSlider_->maxValue(), 50);
  EXPECT_TRUE(messages.empty());
  // 50 less 0.1 leaves 49.9, which the text shows with one decimal.
  Play(0.1f);
  EXPECT_NEAR(bar->secondsLeft(), 49.9f, 0.05f);
  EXPECT_EQ(bar->FastMoveSliderTxt->text, "49.9");

  // Brings the time since the start to about 49.9 s, just short of the 50, so the toggle must
  // still be on. The half second after it crosses the end.
  Play(49.8f, 0.25f);
  EXPECT_TRUE(hud->fastMovetog->isOn());
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  Play(0.5f, 0.25f);
  EXPECT_FALSE(hud->fastMovetog->isOn()) << "the countdown switches the toggle off";
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_EQ(Said("关闭引擎负载"), 2) << "the countdown's end and the toggle's";
  EXPECT_EQ(Items(kFastMoveItem), 1);
  for (UIdestroy* m : Floating()) {
    if (m->destroyText->text != "关闭引擎负载") continue;
    // These are 235/255 and 4/255, the same yellow as the insignia tint.
    EXPECT_FLOAT_EQ(m->destroyText->color.g, 0.92156863f) << "yellow";
    EXPECT_FLOAT_EQ(m->destroyText->color.b, 0.015686275f) << "yellow";
  }

  // The last item, switched off by the player: one message, the bar hidden at once.
  messages.clear();
  // The stock is checked before the item is taken, so a single item is enough to start and leaves
  // 0.
  hud->fastMovetog->set_isOn(true);
  EXPECT_EQ(Items(kFastMoveItem), 0);
  Play(5);
  // Switched off with about 45 s left, so the countdown never reports its own end and the toggle's
  // message stands alone.
  hud->fastMovetog->set_isOn(false);
  EXPECT_EQ(messages, std::vector<std::string>{"关闭引擎负载"});
  EXPECT_FALSE(bar->gameObject()->activeSelf());

  // None left: refused, and the toggle goes back off (which says the engine is off too).
  messages.clear();
  // The refusal switches the toggle off from within its own change handler, and that second change
  // adds the engine message. So the refusal comes first in the list.
  hud->fastMovetog->set_isOn(true);
  EXPECT_FALSE(hud->fastMovetog->isOn());
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_EQ(messages, (std::vector<std::string>{"货舱没有分压中子源，无法启动", "关闭引擎负载"}));
  EXPECT_EQ(Items(kFastMoveItem), 0);
}

TEST_F(FlightHud, TheMissionLineNeedsAnAcceptedMission) {
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  Singleton::playerManager->playerGetMission = nullptr;
  hud->lookmissiontog->set_isOn(true);
  EXPECT_EQ(messages, std::vector<std::string>{"没有任务，无法核对目标"});
  EXPECT_TRUE(hud->lookmissiontog->isOn()) << "the toggle stays on";
  EXPECT_FALSE(prefabs->bezierLine);
  EXPECT_FALSE(hud->lookmissionTxt->activeSelf());
  // The refused toggle stayed on, so it is switched off here to make the next switch-on a real
  // change.
  hud->lookmissiontog->set_isOn(false);

  GameObject* target = Singleton::solarManager->solarSatationDateX->gameObject();
  auto* mission = GameObject::Create("mission")->AddComponent<MissionDateX>();
  // The guide line runs from the flagship to this object, so a mission needs no other field for
  // the check.
  mission->missionTargetOb = target;
  Singleton::playerManager->playerGetMission = mission;
  messages.clear();
  hud->lookmissiontog->set_isOn(true);
  EXPECT_TRUE(messages.empty());
  ASSERT_TRUE(prefabs->bezierLine);
  auto* line = prefabs->bezierLine->GetComponent<BezierLine>();
  EXPECT_EQ(line->startGameobBezier.get(), flagship->transform());
  EXPECT_EQ(line->endGameobBezier.get(), target->transform());
  EXPECT_TRUE(hud->lookmissionTxt->activeSelf());
  hud->lookmissiontog->set_isOn(false);
  // The frame gives the line's removal time to take effect before the reference is tested.
  Play(0.02f);
  EXPECT_FALSE(prefabs->bezierLine);
  EXPECT_FALSE(hud->lookmissionTxt->activeSelf());
}

TEST_F(FlightHud, EachViewOpensItsPanelsAndTheCloseButtonHidesThemAll) {
  Undock();
  ShipStationUI* screens = game->shipStationUI.get();
  EquipmentUI* arms = screens->equipmentUI.get();
  StationBussinessUI* trade = screens->stationBussinessUI.get();
  ShipUI* yard = screens->shipUI.get();
  MuenUI* menu = game->muenUI.get();
  ASSERT_TRUE(arms && trade && yard && menu);
  // The state expected of the panels after a view opens. The ship view owns two panels, which
  // share one flag.
  struct Panels {
    bool weapons, cargo, ship, map, back;
  };
  // Compares the whole set each time, so a panel left open by the previous view fails as surely as
  // one that did not open. The two tips panels must be closed in every state.
  auto expect = [&](const Panels& want) {
    EXPECT_EQ(Shown(arms->equipPlayerInterface), want.weapons);
    EXPECT_EQ(Shown(trade->bussinessPlayerInterface), want.cargo);
    EXPECT_EQ(Shown(yard->shipTipsInfointerface), want.ship);
    EXPECT_EQ(Shown(yard->shipCaptaininterface), want.ship);
    EXPECT_EQ((bool)hud->minimap->min3dmpaF, want.map);
    EXPECT_EQ(Active(hud->backSationBtn), want.back);
    EXPECT_FALSE(Shown(arms->equipTipsUIInterface));
    EXPECT_FALSE(Shown(trade->bussinessTipsUIInterface));
  };
  struct View {
    const char* name;
    eng::Toggle* toggle;
    Panels want;
  };
  // Each view opens straight from the one before, without a close between them. The star map comes
  // twice, so it is reached both from no view and from another one.
  const View views[] = {
      {"star map", hud->playerMiniMapInfoTog.get(), {false, false, false, true, true}},
      {"weapons", hud->playerwearponInfoTog.get(), {true, false, false, false, false}},
      {"cargo", hud->playerBussineesInfoTog.get(), {false, true, false, false, false}},
      {"ship", hud->playershipInfoTog.get(), {false, false, true, false, false}},
      {"star map again", hud->playerMiniMapInfoTog.get(), {false, false, false, true, true}},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    // The menu is put up again before each view; otherwise the check that the view hides it would
    // prove nothing after the first round.
    MuenUI::Show(menu->muenUIInterface);
    v.toggle->set_isOn(true);
    Play(0.5f);
    expect(v.want);
    EXPECT_TRUE(Active(hud->closePlayerUIbtn));
    EXPECT_FALSE(Shown(menu->muenUIInterface)) << "a view puts the menu away";
    int on = 0;
    for (eng::Toggle* t : {hud->playerMiniMapInfoTog.get(), hud->playerwearponInfoTog.get(),
                           hud->playerBussineesInfoTog.get(), hud->playershipInfoTog.get()})
      on += t->isOn();
    EXPECT_EQ(on, 1) << "one view at a time";
  }
  // Set when the weapon and cargo views opened, and still set with the star map showing last.
  EXPECT_TRUE(arms->isPlyaerequipinfo) << "the weapon view discards only";
  EXPECT_TRUE(trade->isplayerBussinessTipsUI) << "the cargo view discards only";

  hud->closePlayerUIbtn->Press();
  Play(0.5f);
  expect({false, false, false, false, false});
  EXPECT_FALSE(Active(hud->closePlayerUIbtn));
  EXPECT_FALSE(hud->playerMiniMapInfoTog->isOn());

  // The departure and the station's leave switch the toggles off from outside.
  hud->playershipInfoTog->set_isOn(true);
  hud->lookquanxiTog->set_isOn(true);
  ASSERT_TRUE(game->islookquanxi);
  // A toggle despite its name, so it is switched rather than pressed.
  hud->lookShipDistanceBtn->set_isOn(true);
  ASSERT_TRUE(hud->lookShipDistanceTxt->activeSelf()) << "the marker toggle runs the markers' handler";
  // The checks follow both calls, so they hold for the pair in this order and not for either one
  // alone.
  hud->OffAlltoggle();
  hud->InitPlayerUIbtn();
  EXPECT_FALSE(hud->playershipInfoTog->isOn());
  EXPECT_FALSE(hud->lookquanxiTog->isOn());
  EXPECT_FALSE(game->islookquanxi);
  EXPECT_FALSE(hud->lookShipDistanceBtn->isOn());
  EXPECT_FALSE(hud->lookShipDistanceTxt->activeSelf());
}

}  // namespace
