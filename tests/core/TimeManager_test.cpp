/*
 * Drives a TimeManager through simulated frames and checks what it sends through the EventCenter,
 * when, and with which payload. ClockTest puts together a small fleet by hand and listens to the
 * events, writing them to one time-stamped list in order of arrival. The tests set the clock's
 * timers or the flagship's state, run frames or single physics steps, and compare that list. They
 * cover the regular tick, the countdown to a pursuit with the drone launch that follows, and the
 * broadcasts that can be called directly.
 */
#include "core/TimeManager.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "support/EngineFixture.h"

using eng::Color;
using eng::GameObject;
using eng::Vector3;

namespace {

// Everything the clock sends, in order, with the game time it went out.
struct Heard {
  std::string what;  // the event member's name
  // Kept in its original type. any_cast throws unless the test names exactly that type, so reading
  // it also checks what a listener would have to unbox.
  std::any payload;
  float time;
};

// The arguments of a war tip. `heard` gets an entry for the same event, but with the text alone,
// so the colour is read from here.
struct Tip {
  std::string text;
  Color color;
  float time;
};

// The full arguments of a pursuit order; the matching entry in `heard` carries only the level as
// its payload.
struct Attack {
  int level;
  int count;
  CaptainM captain;
  Vector3 at;
  float time;
};

class ClockTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    EventCenter::ResetForTests();
    // Subscribes to each single-payload event instead of those a test expects, so an unwanted
    // event shows up as an extra name in the exact list comparisons.
    for (int i = 0; i < OneEventTypeCount; ++i) {
      const auto type = static_cast<OneEventType>(i);
      EventCenter::AddListener(type, OneCallBack::Bind(this, ToString(type), [this, type](const std::any& data) {
        heard.push_back({ToString(type), data, eng::Time::time});
      }));
    }
    // Events with several arguments have their own listener types and need separate subscriptions.
    // They go into `heard` as well, which keeps their place in the overall order.
    EventCenter::AddListen(MoreEventType::Event_UI_PlayerWarTips,
                           WarTipsCallBack::Bind(this, "tips", [this](const std::shared_ptr<eng::Sprite>&,
                                                                      const std::string& text, const Color& color) {
                             heard.push_back({"Event_UI_PlayerWarTips", text, eng::Time::time});
                             tips.push_back({text, color, eng::Time::time});
                           }));
    EventCenter::AddListen(MoreEventType::Event_gameWarType_CreateCaptain,
                           CreateCaptainCallBack::Bind(this, "create", [this](const int& level, const int& count,
                                                                              const CaptainM& captain,
                                                                              const Vector3& at) {
                             heard.push_back({"Event_gameWarType_CreateCaptain", level, eng::Time::time});
                             attacks.push_back({level, count, captain, at, eng::Time::time});
                           }));

    player = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    // There is no registry component in this scene, so the static fields the clock reads are
    // filled by hand.
    Singleton::playerManager = player;
    // Asleep, so that nothing of the battle work answers the clock here.
    GameObject* ships = GameObject::Create("ShipManager");
    // Deactivated before the component is added, so the component has no active moment in between.
    ships->SetActive(false);
    Singleton::shipManager = ships->AddComponent<ShipManager>();
    clock = GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    Singleton::timeManager = clock;

    // The rank 7 comes back as the level of the pursuit order.
    captain = AddFleetShip(7);
    flagship = captain->captainDateX_shipDatx.get();
  }
  void TearDown() override {
    // The listeners hold a pointer to this fixture, so they are removed before anything else is
    // taken down.
    EventCenter::ResetForTests();
    GameDateManager::Unload();
    EngineFixture::TearDown();
    eng::Resources::UnloadAll();  // the design data's templates, cached until exit otherwise
  }

  // A captain object with its ship under it, appended to the fleet lists.
  CaptainDateX* AddFleetShip(int rank) {
    GameObject* holder = GameObject::Create("canptan");
    auto* cap = holder->AddComponent<CaptainDateX>();
    cap->captainDateX_shipLevel = rank;
    GameObject* ship = GameObject::Create("ship");
    ship->transform()->SetParent(holder->transform());
    auto* record = ship->AddComponent<ShipDateX>();
    ship->AddComponent<ShipMove>();
    // Only the maximum values are set; the current ones keep their defaults, so full values seen
    // after an attack must come from the refill.
    record->ShipDateX_MaxHP = 1500;
    record->ShipDateX_MaxEnergy = 800;
    record->ShipDateX_shieldMaxNum = 300;
    cap->captainDateX_shipDatx = record;
    // Captain and ship refer to each other, and both are appended to the fleet lists together, so
    // one index means the same pair in both.
    record->ShipDateX_captainer = cap;
    player->_PlayerCaptainList.emplace_back(cap);
    player->_PlayerShipList.emplace_back(ship);
    return cap;
  }

  ShipMove& Move() { return *flagship->GetComponent<ShipMove>(); }

  // Returns the event names in order of arrival; an empty `only` means no filter.
  std::vector<std::string> Names(const std::string& only = "") const {
    std::vector<std::string> out;
    for (const Heard& h : heard)
      if (only.empty() || h.what == only) out.push_back(h.what);
    return out;
  }
  std::vector<float> Times(const std::string& what) const {
    std::vector<float> out;
    for (const Heard& h : heard)
      if (h.what == what) out.push_back(h.time);
    return out;
  }
  // Runs simulated seconds in frames of 1/60 s.
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // One physics step and nothing else.
  static void Step() { Frames(1, eng::Time::fixedDeltaTime); }

  PlayerManager* player = nullptr;
  TimeManager* clock = nullptr;
  CaptainDateX* captain = nullptr;
  ShipDateX* flagship = nullptr;
  std::vector<Heard> heard;
  std::vector<Tip> tips;
  std::vector<Attack> attacks;
};

// ---- the tick ----

struct Speed {
  float gameSpeed;
  float first;  // game seconds to the first tick
  float every;  // game seconds between ticks after it
};

class TickTable : public ClockTest, public ::testing::WithParamInterface<Speed> {};

TEST_P(TickTable, TicksComeAfterOneScaledSecondThenEveryTwo) {
  const Speed& c = GetParam();
  player->gameSpeed = c.gameSpeed;
  // Ends half an interval after the fifth tick. At speed 1 that is 1 + 8 + 1 = 10 s, with ticks at
  // 1, 3, 5, 7 and 9 s, so small rounding cannot add or lose one.
  Seconds(c.first + 4 * c.every + 0.5f * c.every);
  const std::vector<float> ticks = Times("Event_palyerLV_up");
  ASSERT_EQ(ticks.size(), 5u);
  EXPECT_NEAR(ticks[0], c.first, 1e-3f);
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], c.every, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TickTable,
                         ::testing::Values(Speed{1, 1, 2}, Speed{2, 0.5f, 1}, Speed{0.5f, 2, 4}));

struct Attackers {
  const char* name;
  int live;  // live ships in the pursuit list
  int gone;  // entries whose ships were destroyed
  // Expected when at least one live ship is in the list; wrecks do not count.
  bool fightOrder;
};

class TickAttackersTable : public ClockTest, public ::testing::WithParamInterface<Attackers> {};

TEST_P(TickAttackersTable, ATickSendsArrivalFightWhileAttackersRemainPromotionAndRetargeting) {
  const Attackers& c = GetParam();
  auto& pursuit = Singleton::shipManager->attackTOplayerlist;
  for (int i = 0; i < c.live; ++i) pursuit.emplace_back(GameObject::Create("attacker")->AddComponent<ShipDateX>());
  for (int i = 0; i < c.gone; ++i) {
    GameObject* wreck = GameObject::Create("wreck");
    pursuit.emplace_back(wreck->AddComponent<ShipDateX>());
    // The entry stays in the pursuit list after its ship is destroyed, so the size of the list
    // alone does not show whether anyone is still attacking.
    eng::Destroy(wreck);
  }
  // 61 frames, just past the first tick at 1 s and far from the second at 3 s.
  Seconds(1.01f);
  std::vector<std::string> want = {"Event_ship_SolarIner", "Event_palyerLV_up", "Event_Fighter_ChangerAtcShip"};
  // The fight order belongs between the arrival check and the promotion, hence position 1.
  if (c.fightOrder) want.insert(want.begin() + 1, "Event_ShipAI_AicampsmallFight");
  EXPECT_EQ(Names(), want);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(std::any_cast<eng::Ref<CaptainDateX>>(heard[0].payload), captain);
  // Exact equality is meant: the tick sets a full interval, and the run ends before anything is
  // taken off it.
  EXPECT_EQ(clock->timer, TimeManager::kTickInterval);
}

INSTANTIATE_TEST_SUITE_P(Pursuit, TickAttackersTable,
                         ::testing::Values(Attackers{"none", 0, 0, false}, Attackers{"two", 2, 0, true},
                                           Attackers{"onlyWrecks", 0, 2, false}, Attackers{"wreckAndOne", 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockTest, TheTickPayloadsAreTheOnesTheListenersUnbox) {
  // One live attacker makes the tick send the fight order too, so that all four payloads can be
  // looked at.
  Singleton::shipManager->attackTOplayerlist.emplace_back(GameObject::Create("attacker")->AddComponent<ShipDateX>());
  Seconds(1.01f);
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(std::any_cast<std::string>(heard[1].payload), "进入副本 ai宣战");
  EXPECT_EQ(std::any_cast<std::string>(heard[2].payload), "玩家晋级等级");
  EXPECT_EQ(std::any_cast<std::string>(heard[3].payload), "");
}

TEST_F(ClockTest, WithoutAPlayerTheTickSendsNoArrivalCheck) {
  // With the fleet lists empty there is no captain to send along. The arrival check drops out, but
  // the rest of the tick has to go on.
  player->_PlayerCaptainList.clear();
  player->_PlayerShipList.clear();
  Seconds(1.01f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Event_palyerLV_up", "Event_Fighter_ChangerAtcShip"}));
}

TEST_F(ClockTest, NothingAdvancesTheDate) {
  // Lets a pursuit start within the two minutes as well, so the date is checked against the ticks
  // and against an attack.
  clock->gameTypeWarTimer = 5;
  Seconds(120);
  EXPECT_EQ(clock->timeYear, 2620);
  EXPECT_EQ(clock->timemoth, 1);
  EXPECT_EQ(clock->timeday, 1);
}

// ---- the pursuit countdown ----

TEST_F(ClockTest, TheCountdownStartsParkedAndRunsDownOncePerPhysicsStep) {
  EXPECT_EQ(clock->gameTypeWarTimer, TimeManager::kParked);
  clock->gameTypeWarTimer = 99;
  Frames(1, 0.1f);  // five physics steps
  // Five steps of 0.02 s take off 0.1 in total: 99 - 0.1 = 98.9.
  EXPECT_NEAR(clock->gameTypeWarTimer, 98.9f, 1e-4f);
  EXPECT_TRUE(attacks.empty());
}

TEST_F(ClockTest, AnAttackSendsItsStepsInOrderAndParksTheCountdown) {
  // Less than one physics step of 0.02 s, so the single Step below is enough to run it out.
  clock->gameTypeWarTimer = 0.01f;
  Step();
  // The whole list can be compared because 0.02 s is too short for the regular tick, which first
  // comes after a second.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Event_gameWarType_CreateCaptain", "Event_ShipAI_AicampsmallFight",
                                               "Event_UI_PlayerWarTips"}));
  EXPECT_EQ(std::any_cast<std::string>(heard[1].payload), "进入副本 ai宣战");
  EXPECT_EQ(player->gameTypewarNum, 1);
  EXPECT_EQ(clock->gameTypeWarTimer, TimeManager::kWarRunning);

  ASSERT_EQ(attacks.size(), 1u);
  const CaptainM& pursuer = GameDateManager::Instance().CaptainDataArray.at(TimeManager::kPursuitCaptain);
  // The level is the rank SetUp gave the player's captain.
  EXPECT_EQ(attacks[0].level, 7);
  EXPECT_EQ(attacks[0].count, 2);
  EXPECT_EQ(attacks[0].captain.captainM_Id, pursuer.captainM_Id);
  EXPECT_EQ(attacks[0].captain.captainM_name, pursuer.captainM_name);
  EXPECT_EQ(attacks[0].at, Vector3(0, 0, 0));

  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0].text, "第 1 次追击");
  // The tip is yellow; the components are compared loosely because they are fractions.
  EXPECT_NEAR(tips[0].color.r, 1, 1e-3f);
  EXPECT_NEAR(tips[0].color.g, 0.922f, 1e-3f);
  EXPECT_NEAR(tips[0].color.b, 0.016f, 1e-3f);
  EXPECT_EQ(tips[0].color.a, 1);
}

TEST_F(ClockTest, AnAttackRefillsEveryFleetShipAndClearsItsDeathMark) {
  CaptainDateX* escort = AddFleetShip(0);
  ShipDateX* hurt = escort->captainDateX_shipDatx.get();
  hurt->ShipDateX_NowHP = 10;
  hurt->ShipDateX_NowEnergy = 0;
  hurt->ShipDateX_shieldNowNum = 5;
  hurt->isShipdie = true;
  // One ship already at full health beside a badly hurt one: the refill must leave the first at
  // its maximum and bring the second up to it.
  flagship->ShipDateX_NowHP = 1500;
  GameObject* lost = GameObject::Create("lost ship");
  // Leaves a dead entry in the fleet list, which the refill has to step over to finish its work.
  player->_PlayerShipList.emplace_back(lost);
  eng::Destroy(lost);
  // Lets the destruction take effect. The countdown is set only afterwards, so the attack meets
  // the entry already dead.
  Frames(1);

  clock->gameTypeWarTimer = 0.01f;
  Step();
  for (ShipDateX* ship : {flagship, hurt}) {
    EXPECT_EQ(ship->ShipDateX_NowHP, 1500);
    EXPECT_EQ(ship->ShipDateX_NowEnergy, 800);
    EXPECT_EQ(ship->ShipDateX_shieldNowNum, 300);
    EXPECT_FALSE(ship->isShipdie);
  }
}

TEST_F(ClockTest, TheFifthAttackOfAGameShowsItsNumber) {
  for (int i = 0; i < 5; ++i) {
    // Each attack parks the countdown, so it has to be set again for the next one. The five
    // attacks take 0.1 s of game time together; no pause between them is required.
    clock->gameTypeWarTimer = 0.01f;
    Step();
  }
  ASSERT_EQ(tips.size(), 5u);
  EXPECT_EQ(tips[4].text, "第 5 次追击");
  EXPECT_EQ(player->gameTypewarNum, 5);
}

struct Busy {
  const char* name;
  // A pointer to member, so one test body can set and clear whichever flag the table row names.
  bool ShipMove::*flag;
};

class BusyTable : public ClockTest, public ::testing::WithParamInterface<Busy> {};

TEST_P(BusyTable, ABusyFlagshipHoldsTheAttackUntilTheFirstFreeStep) {
  Move().*GetParam().flag = true;
  clock->gameTypeWarTimer = 0.5f;
  // The countdown runs out after half a second, which leaves about 4.5 s in which the attack is
  // due but held back.
  Seconds(5);
  EXPECT_TRUE(attacks.empty());
  EXPECT_TRUE(tips.empty());
  EXPECT_EQ(player->gameTypewarNum, 0);
  // While held, the countdown stays at or below zero instead of being parked; that is what lets
  // the attack start as soon as the flagship is free.
  EXPECT_LE(clock->gameTypeWarTimer, 0);
  // Only a fight holding the flagship (an encounter) books its carriers' launch.
  EXPECT_EQ(clock->IsInvoking("FihgerCreateBroad"), GetParam().flag == &ShipMove::isWar);

  Move().*GetParam().flag = false;
  // Worked out before the step, as the time that step will carry.
  const float freeAt = eng::Time::fixedTime + eng::Time::fixedDeltaTime;
  Step();
  ASSERT_EQ(attacks.size(), 1u);
  EXPECT_NEAR(attacks[0].time, freeAt, 1e-4f);
  EXPECT_EQ(player->gameTypewarNum, 1);
}

INSTANTIATE_TEST_SUITE_P(Flags, BusyTable,
                         ::testing::Values(Busy{"isWar", &ShipMove::isWar}, Busy{"isInStation", &ShipMove::isInStation},
                                           Busy{"isLeaveStation", &ShipMove::isLeaveStation}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockTest, EachAttackAndEachEncounterWaitLaunchTheDronesOnceEightAndAHalfSecondsLater) {
  Move().isWar = true;  // a long encounter fight while the countdown is out
  clock->gameTypeWarTimer = 0.02f;
  // The countdown equals one physics step, so it is out at the very next step, and the encounter's
  // launch is booked from there.
  const float outAt = eng::Time::fixedTime + eng::Time::fixedDeltaTime;
  // The encounter holds the attack for 30 s, but its launch at about 8.5 s must not repeat. Freed
  // at 30 s, the first attack starts and launches at about 38.5 s. The countdown set at 50 s
  // brings the second, with its launch at about 58.5 s, inside the 70 s simulated.
  Seconds(30);
  Move().isWar = false;
  Seconds(20);
  clock->gameTypeWarTimer = 0.02f;  // the next pursuit, straight away
  Seconds(20);

  ASSERT_EQ(attacks.size(), 2u);
  const std::vector<float> launches = Times("Event_Fighter_StartCreate");
  ASSERT_EQ(launches.size(), 3u) << "one for the encounter's wait, one per attack";
  const float booked[] = {outAt, attacks[0].time, attacks[1].time};
  for (size_t i = 0; i < 3; ++i) {
    // A launch may come no earlier than the delay after its booking, give or take rounding, and
    // less than one frame later than that.
    EXPECT_GE(launches[i], booked[i] + TimeManager::kDroneLaunchDelay - 1e-4f) << i;
    EXPECT_LT(launches[i], booked[i] + TimeManager::kDroneLaunchDelay + 1.0f / 60) << i;
  }
}

TEST_F(ClockTest, WithoutAPlayerCaptainNoAttackStarts) {
  // The level of an attack comes from the captain, so without one the countdown may run out but
  // nothing may start or be counted.
  player->_PlayerCaptainList.clear();
  clock->gameTypeWarTimer = 0.01f;
  Seconds(2);
  EXPECT_TRUE(attacks.empty());
  EXPECT_EQ(player->gameTypewarNum, 0);
}

TEST_F(ClockTest, WithoutThePursuitCaptainTemplateNoAttackStartsAndThatIsLoggedOnce) {
  // A new instance with nothing loaded into it takes the place of the design data. TearDown
  // unloads it, so later tests read the real data again.
  GameDateManager::mInstance = std::make_unique<GameDateManager>();
  eng::LogCapture log;
  clock->gameTypeWarTimer = 0.01f;
  Seconds(2);
  EXPECT_TRUE(attacks.empty());
  EXPECT_EQ(player->gameTypewarNum, 0);
  // Two seconds are about 100 physics steps with the countdown out, so an error on each step would
  // show as a far higher count.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
}

TEST_F(ClockTest, AFailingListenerDoesNotRestartTheSameAttack) {
  // Added beside the recording listener, which still notes the event, so the exception strikes in
  // the middle of the attack's steps.
  EventCenter::AddListener(OneEventType::Event_ShipAI_AicampsmallFight,
                           OneCallBack::Bind(this, "broken", [](const std::any&) { throw std::runtime_error("broken"); }));
  clock->gameTypeWarTimer = 0.01f;
  eng::LogCapture log;
  Seconds(1);
  // If the exception left the countdown at zero, the attack would start again on the next step, up
  // to 50 times in this second.
  EXPECT_EQ(attacks.size(), 1u);
  EXPECT_EQ(player->gameTypewarNum, 1);
  // The drone launch has to be booked even though a listener threw.
  EXPECT_TRUE(clock->IsInvoking("FihgerCreateBroad"));
}

// ---- the world broadcasts ----

struct BroadcastCase {
  // Serves as the name of the test case, so it has to be unique within the table and made of
  // letters, digits or underscores.
  const char* op;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*call)(TimeManager&);
  const char* event;
  const char* payload;  // text payload; null for the mission broadcast's float
  const char* tip;      // null: no war tip
};

// The text that most of the broadcasts share as their payload, whatever their event is.
const char* const kText = "AI是否进入传送离开";

class BroadcastTable : public ClockTest, public ::testing::WithParamInterface<BroadcastCase> {};

TEST_P(BroadcastTable, EachBroadcastSendsItsEventPayloadAndTip) {
  const BroadcastCase& c = GetParam();
  c.call(*clock);
  std::vector<std::string> want = {c.event};
  if (c.tip) want.push_back("Event_UI_PlayerWarTips");
  // Compares the whole list, so a tip sent by a broadcast with no tip in its row fails here,
  // before the payload is read.
  ASSERT_EQ(Names(), want);
  if (c.payload) {
    EXPECT_EQ(std::any_cast<std::string>(heard[0].payload), c.payload);
  } else {
    // 45.5 is the argument the table passes to StationAddMissionBroad. It must arrive unchanged
    // and as a float, and it is exact in binary, so plain equality works.
    EXPECT_EQ(std::any_cast<float>(heard[0].payload), 45.5f);
  }
  if (c.tip) {
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].text, c.tip);
    // These tips are green, unlike the yellow one that announces a pursuit.
    EXPECT_EQ(tips[0].color, Color(0, 1, 0, 1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, BroadcastTable,
    ::testing::Values(
        BroadcastCase{"PlayerLvUpBroad", [](TimeManager& t) { t.PlayerLvUpBroad(); }, "Event_palyerLV_up",
                      "玩家晋级等级", nullptr},
        BroadcastCase{"FihgerCreateBroad", [](TimeManager& t) { t.FihgerCreateBroad(); },
                      "Event_Fighter_StartCreate", "", nullptr},
        BroadcastCase{"AIshipMoveBroad", [](TimeManager& t) { t.AIshipMoveBroad(); }, "Event_ShipAI_Move", kText,
                      nullptr},
        BroadcastCase{"SetShipleaveStationBroad", [](TimeManager& t) { t.SetShipleaveStationBroad(); },
                      "Event_ShipAI_leaveStates", kText, nullptr},
        BroadcastCase{"BossStartFireBroad", [](TimeManager& t) { t.BossStartFireBroad(); }, "Event_Boss_StartFire",
                      "BOss", nullptr},
        BroadcastCase{"AIshipsmallwarBroad", [](TimeManager& t) { t.AIshipsmallwarBroad(); },
                      "Event_ShipAI_smallFight", kText, nullptr},
        BroadcastCase{"StationWujiaPriceBroad", [](TimeManager& t) { t.StationWujiaPriceBroad(); },
                      "Event_Station_wujiaPrice", kText, "各空间站物价\n已变动"},
        BroadcastCase{"StationAddItemNumBroad", [](TimeManager& t) { t.StationAddItemNumBroad(); },
                      "Event_Station_itemAddNum", kText, nullptr},
        BroadcastCase{"StationAddweaponNumBroad", [](TimeManager& t) { t.StationAddweaponNumBroad(); },
                      "Event_Station_weaponAddNum", kText, "各空间站备用武器,无人机\n已补给"},
        BroadcastCase{"StationAddfighterNumBroad", [](TimeManager& t) { t.StationAddfighterNumBroad(); },
                      "Event_Station_fighterAddNum", kText, nullptr},
        BroadcastCase{"StationAddMissionBroad", [](TimeManager& t) { t.StationAddMissionBroad(45.5f); },
                      "Event_Station_addMission", nullptr, "任务更新，\n您的未完成任务取消"},
        BroadcastCase{"PlayerTeamFollowBroad", [](TimeManager& t) { t.PlayerTeamFollowBroad(); },
                      "Event_Ship_playerTeamfollow", kText, nullptr},
        BroadcastCase{"SundistanceBroad", [](TimeManager& t) { t.SundistanceBroad(); }, "Event_Planet_sunDistance",
                      kText, nullptr},
        BroadcastCase{"CreateRubishBroad", [](TimeManager& t) { t.CreateRubishBroad(); }, "Event_Rubish_create",
                      kText, nullptr},
        BroadcastCase{"PlayerDistanceBroad", [](TimeManager& t) { t.PlayerDistanceBroad(); },
                      "Event_Player_distance", kText, nullptr}),
    [](const auto& info) { return std::string(info.param.op); });

}  // namespace
