/*
 * Counts game time separately for each timed broadcast and calls the matching TimeManager method
 * whenever an interval is full. A table pairs each interval field with its call, and Update walks
 * it with one counter per row, so a row's position is what ties kBroadcasts to elapsed_.
 */
#include "core/WorldEventSchedule.h"

#include <iterator>

#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "engine/time/Time.h"

ENG_REGISTER(WorldEventSchedule, eng::MonoBehaviour) {
  t.field("priceChangeInterval", &WorldEventSchedule::priceChangeInterval)
      .field("itemRestockInterval", &WorldEventSchedule::itemRestockInterval)
      .field("weaponRestockInterval", &WorldEventSchedule::weaponRestockInterval)
      .field("fighterRestockInterval", &WorldEventSchedule::fighterRestockInterval)
      .field("missionRefreshInterval", &WorldEventSchedule::missionRefreshInterval)
      .field("rubishInterval", &WorldEventSchedule::rubishInterval)
      .field("distanceCheckInterval", &WorldEventSchedule::distanceCheckInterval)
      .field("bossFireCheckInterval", &WorldEventSchedule::bossFireCheckInterval)
      .field("sunDistanceInterval", &WorldEventSchedule::sunDistanceInterval);
}

namespace {

// Frame times do not add up exactly; without this slack a broadcast could land a frame late.
constexpr double kSlack = 1e-4;

// The interval is a pointer to member, read from the component in each Update, so a changed value
// counts from the next frame. send also receives it, which only the mission row uses.
struct Broadcast {
  float WorldEventSchedule::*interval;
  void (*send)(TimeManager& clock, float interval);
};

constexpr Broadcast kBroadcasts[] = {
    {&WorldEventSchedule::priceChangeInterval, [](TimeManager& c, float) { c.StationWujiaPriceBroad(); }},
    {&WorldEventSchedule::itemRestockInterval, [](TimeManager& c, float) { c.StationAddItemNumBroad(); }},
    {&WorldEventSchedule::weaponRestockInterval, [](TimeManager& c, float) { c.StationAddweaponNumBroad(); }},
    {&WorldEventSchedule::fighterRestockInterval, [](TimeManager& c, float) { c.StationAddfighterNumBroad(); }},
    {&WorldEventSchedule::missionRefreshInterval, [](TimeManager& c, float every) { c.StationAddMissionBroad(every); }},
    {&WorldEventSchedule::rubishInterval, [](TimeManager& c, float) { c.CreateRubishBroad(); }},
    {&WorldEventSchedule::distanceCheckInterval, [](TimeManager& c, float) { c.PlayerDistanceBroad(); }},
    {&WorldEventSchedule::bossFireCheckInterval, [](TimeManager& c, float) { c.BossStartFireBroad(); }},
    {&WorldEventSchedule::sunDistanceInterval, [](TimeManager& c, float) { c.SundistanceBroad(); }},
};

}  // namespace

void WorldEventSchedule::Update() {
  // A new row needs kBroadcastCount raised with it, or elapsed_ would have no counter for that
  // row.
  static_assert(std::size(kBroadcasts) == kBroadcastCount);
  // No time is counted while schedules are off or the clock is missing, so no burst of overdue
  // broadcasts follows.
  if (!allSchedulesOn) return;
  TimeManager* clock = Singleton::timeManager.get();
  if (clock == nullptr) return;
  const double step = eng::Time::deltaTime;
  for (int i = 0; i < kBroadcastCount; ++i) {
    const float interval = this->*kBroadcasts[i].interval;
    if (interval <= 0) continue;
    elapsed_[i] += step;
    // Catches up after a long frame and keeps the remainder: with an interval of 0.5 and 1.2 s
    // elapsed it sends twice and leaves 0.2.
    while (elapsed_[i] + kSlack >= interval) {
      elapsed_[i] -= interval;
      kBroadcasts[i].send(*clock, interval);
    }
  }
}
