/*
 * Plays a schedule loaded from its template through simulated time and checks when its broadcasts
 * go out. A listener on each scheduled event records the time and payload in maps keyed by event,
 * which the tests compare with the intervals held by the loaded schedule. The listeners are bound
 * and the clock is created before the schedule, so no early broadcast is missed. The event centre
 * and the global switch are static state, so both are reset around each test.
 */
#include "core/WorldEventSchedule.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "engine/assets/Resources.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using eng::GameObject;

namespace {

constexpr double kHalfHour = 30 * 60;
constexpr double kFrame = 0.1;  // coarse frames keep half an hour quick

// Each scheduled broadcast: the authored interval that drives it and the event it sends.
struct Scheduled {
  const char* name;
  // A pointer to member lets one test body read any interval from the live schedule, so the
  // expected times follow the template and are not copied here.
  float WorldEventSchedule::*interval;
  OneEventType event;
};

const std::vector<Scheduled>& AllScheduled() {
  // Built on first call, so the table is ready when the suite's parameters are generated, whatever
  // the order of static initialisation.
  static const std::vector<Scheduled> all = {
      {"price", &WorldEventSchedule::priceChangeInterval, OneEventType::Event_Station_wujiaPrice},
      {"goods", &WorldEventSchedule::itemRestockInterval, OneEventType::Event_Station_itemAddNum},
      {"weapons", &WorldEventSchedule::weaponRestockInterval, OneEventType::Event_Station_weaponAddNum},
      {"drones", &WorldEventSchedule::fighterRestockInterval, OneEventType::Event_Station_fighterAddNum},
      {"missions", &WorldEventSchedule::missionRefreshInterval, OneEventType::Event_Station_addMission},
      {"debris", &WorldEventSchedule::rubishInterval, OneEventType::Event_Rubish_create},
      {"proximity", &WorldEventSchedule::distanceCheckInterval, OneEventType::Event_Player_distance},
      {"boss", &WorldEventSchedule::bossFireCheckInterval, OneEventType::Event_Boss_StartFire},
      {"sun", &WorldEventSchedule::sunDistanceInterval, OneEventType::Event_Planet_sunDistance},
  };
  return all;
}

class ScheduleTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    EventCenter::ResetForTests();
    WorldEventSchedule::allSchedulesOn = true;
    for (const Scheduled& s : AllScheduled()) {
      const OneEventType event = s.event;
      EventCenter::AddListener(event, OneCallBack::Bind(this, s.name, [this, event](const std::any& data) {
        // The time comes from the fixture's own frame count and not from the engine clock, so a
        // drifting clock cannot hide a late broadcast.
        times[event].push_back(static_cast<double>(frames) * kFrame);
        payloads[event].push_back(data);
      }));
    }
    Singleton::timeManager = GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    GameObject* made = eng::Resources::Instantiate("schedule/WorldEventSchedule");
    // A fatal failure here also keeps the test body from running, so schedule is never used while
    // null.
    ASSERT_NE(made, nullptr);
    schedule = made->GetComponent<WorldEventSchedule>();
  }
  void TearDown() override {
    WorldEventSchedule::allSchedulesOn = true;
    // The listeners capture this fixture and write into its maps, so they must be gone before it
    // is destroyed.
    EventCenter::ResetForTests();
    EngineFixture::TearDown();
    eng::Resources::UnloadAll();  // a template cached until exit outlives the engine's object table
  }

  // Half an hour and a second, so that the broadcasts due at exactly 30 minutes are in.
  void PlayHalfAnHour() { Play(kHalfHour + 1); }
  void Play(double seconds) {
    // Adding 0.5 rounds to the nearest frame. A quotient that lands just under 901 for 90.1
    // seconds would otherwise be cut to 900.
    const int n = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < n; ++i) {
      // Counted before the frame runs, so a broadcast in the first frame is recorded at 0.1 and
      // not at 0.
      ++frames;
      Frames(1, static_cast<float>(kFrame));
    }
  }

  WorldEventSchedule* schedule = nullptr;
  int frames = 0;  // frames run so far; the listener reads the time from it, exact to the frame
  std::map<OneEventType, std::vector<double>> times;
  std::map<OneEventType, std::vector<std::any>> payloads;
};

class ScheduledTable : public ScheduleTest, public ::testing::WithParamInterface<Scheduled> {};

TEST_P(ScheduledTable, OverHalfAnHourEachBroadcastArrivesAtItsAuthoredInterval) {
  const Scheduled& s = GetParam();
  const float interval = schedule->*s.interval;
  // Fatal because the interval is a divisor below.
  ASSERT_GT(interval, 0) << "the scene content leaves it off";
  PlayHalfAnHour();
  const std::vector<double>& seen = times[s.event];
  // An interval of 60 gives 1800 / 60 = 30 broadcasts. The small tolerance keeps an exact multiple
  // from being floored to one less.
  ASSERT_EQ(seen.size(), static_cast<size_t>(std::floor(kHalfHour / interval + 1e-6)));
  // Each lands in the first frame at or after its time.
  for (size_t i = 0; i < seen.size(); ++i) {
    // Due times are multiples of the interval, so lateness may not build up. With an interval of
    // 60 the third broadcast, i = 2, must be seen from 180 up to but not including 180.1.
    const double due = interval * static_cast<double>(i + 1);
    EXPECT_GE(seen[i], due - 1e-6) << "broadcast " << i;
    EXPECT_LT(seen[i], due + kFrame) << "broadcast " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Broadcasts, ScheduledTable, ::testing::ValuesIn(AllScheduled()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduleTest, TheMissionRefreshIsGivenItsIntervalAsItsTimer) {
  // Set after the template is loaded but before the first frame, so the first wait already uses
  // it. The 901 frames played then hold exactly one broadcast.
  schedule->missionRefreshInterval = 90;
  Play(90.1);
  ASSERT_EQ(payloads[OneEventType::Event_Station_addMission].size(), 1u);
  // The cast throws unless the payload holds a float, so the type is checked as well as the value.
  EXPECT_EQ(std::any_cast<float>(payloads[OneEventType::Event_Station_addMission][0]), 90);
}

TEST_F(ScheduleTest, AnIntervalOfZeroLeavesThatBroadcastOff) {
  schedule->rubishInterval = 0;
  PlayHalfAnHour();
  EXPECT_TRUE(times[OneEventType::Event_Rubish_create].empty());
  // Another broadcast still arriving shows that the silence comes from the zero interval and not
  // from a schedule that never ran.
  EXPECT_FALSE(times[OneEventType::Event_Player_distance].empty());
}

TEST_F(ScheduleTest, APausedGameHoldsEverySchedule) {
  // The 600 frames below still run, but scaled time stands still.
  eng::Time::timeScale = 0;
  Play(60);
  for (const Scheduled& s : AllScheduled()) EXPECT_TRUE(times[s.event].empty()) << s.name;
}

struct Switch {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*off)(WorldEventSchedule&);
};

class SwitchTable : public ScheduleTest, public ::testing::WithParamInterface<Switch> {};

TEST_P(SwitchTable, NoBroadcastGoesOutWhileSwitchedOff) {
  GetParam().off(*schedule);
  PlayHalfAnHour();
  for (const Scheduled& s : AllScheduled()) EXPECT_TRUE(times[s.event].empty()) << s.name;
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTable,
    ::testing::Values(Switch{"thisSchedule", [](WorldEventSchedule& w) { w.set_enabled(false); }},
                      Switch{"everySchedule", [](WorldEventSchedule&) { WorldEventSchedule::allSchedulesOn = false; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduleTest, WithoutAClockNothingIsSentAndNothingFails) {
  // The clock is destroyed after SetUp, so the schedule has to cope with losing it and not just
  // with starting without it.
  eng::Destroy(Singleton::timeManager->gameObject());
  Frames(1);
  PlayHalfAnHour();
  for (const Scheduled& s : AllScheduled()) EXPECT_TRUE(times[s.event].empty()) << s.name;
}

}  // namespace
