// The campaign played through its screens by the driver (campaign_driver.h): an hour of one seed
// with no state that lasts too long, a short game under every build, a driver whose limits are set
// tight enough to catch every fight or parked fleet (so its reports and its way back to a save are
// exercised), and the seed and length the soak script (scripts/campaign_soak) passes through the
// environment.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "integration/campaign_driver.h"
#include "integration/long_games.h"

namespace {

using long_games::GameTime;

std::string Lines(const campaign::Report& r, bool events) {
  std::string s;
  for (const std::string& l : campaign::Summary(r)) s += l + "\n";
  if (events)
    for (const std::string& l : r.events) s += l + "\n";
  return s;
}

void Print(const campaign::Report& r) {
  for (const std::string& l : campaign::Summary(r)) std::printf("%s\n", l.c_str());
}

TEST(CampaignDriver, AnHourOfOneSeedHasNoStuckState) {
  SKIP_UNDER_SANITIZERS();
  const campaign::Report r = campaign::Play(1, 3600);
  Print(r);
  EXPECT_GE(r.seconds, 3600);
  EXPECT_GE(r.fights, 10) << Lines(r, true);
  EXPECT_GE(r.moves, 5) << Lines(r, true);
  EXPECT_GE(r.jumps, 1) << Lines(r, true);
  EXPECT_GE(r.saves, 1) << Lines(r, true);
  EXPECT_GE(r.trades, 1) << Lines(r, true);
  EXPECT_TRUE(r.stuck.empty()) << Lines(r, true);
}

// The title, a docking, the station's screens and the first trips and fights.
TEST(CampaignDriver, ATenMinuteGamePlaysThroughTheScreens) {
  const campaign::Report r = campaign::Play(2, GameTime(600));
  Print(r);
  EXPECT_GE(r.docks, 1) << Lines(r, true);
  EXPECT_GE(r.moves, 1) << Lines(r, true);
  EXPECT_GE(r.fights, 1) << Lines(r, true);
  EXPECT_TRUE(r.stuck.empty()) << Lines(r, true);
}

// With a fight limit of a second every fight is reported, with its first line, and the driver goes
// back to its last save (or a new campaign) and plays on (the first reports and fights come within
// the first minute and a half).
TEST(CampaignDriver, ReportsAStateOverItsLimitAndPlaysOn) {
  campaign::Limits tight;
  tight.fight = 1;
  const campaign::Report r = campaign::Play(3, GameTime(400, 90), tight);
  ASSERT_FALSE(r.stuck.empty()) << Lines(r, true);
  EXPECT_EQ(r.stuck[0].kind, "fight");
  EXPECT_EQ(r.stuck[0].line.rfind("fight in ", 0), 0u) << r.stuck[0].line;
  EXPECT_GT(r.stuck[0].lasted, 1);
  EXPECT_GE(r.fights, 2) << "no fight after the first report: " << Lines(r, true);
  EXPECT_GE(r.seconds, GameTime(400, 90));
}

// A fleet the game leaves with nothing to do for good (out of the station and the fight, no target,
// the countdown parked) is reported as parked. With a limit of a second, the moments in which the
// game parks it briefly (a return set down at the arrival point until the orbit scan, a jump's end
// until the driver's next order) are reported too, with their first line, and the driver plays on.
TEST(CampaignDriver, ReportsAParkedFleetAndPlaysOn) {
  campaign::Limits tight;
  tight.parked = 1;
  const campaign::Report r = campaign::Play(4, GameTime(300), tight);
  ASSERT_FALSE(r.stuck.empty()) << Lines(r, true);
  EXPECT_EQ(r.stuck[0].kind, "parked") << r.stuck[0].line;
  EXPECT_EQ(r.stuck[0].line.rfind("parked in ", 0), 0u) << r.stuck[0].line;
  EXPECT_GT(r.stuck[0].lasted, 1);
  EXPECT_EQ(r.parked, (int)r.stuck.size()) << Lines(r, true);
  EXPECT_NE(Lines(r, false).find(" parked=" + std::to_string(r.parked) + " "), std::string::npos) << Lines(r, false);
  EXPECT_GE(r.seconds, GameTime(300));
}

// scripts/campaign_soak runs this with CAMPAIGN_SEED and CAMPAIGN_SECONDS set.
TEST(CampaignDriver, SeedFromTheEnvironment) {
  const char* seed = std::getenv("CAMPAIGN_SEED");
  if (!seed) GTEST_SKIP() << "CAMPAIGN_SEED is not set (scripts/campaign_soak sets it)";
  const char* seconds = std::getenv("CAMPAIGN_SECONDS");
  const campaign::Report r =
      campaign::Play(std::strtoull(seed, nullptr, 10), seconds ? std::strtof(seconds, nullptr) : 3600);
  Print(r);
  if (std::getenv("CAMPAIGN_EVENTS"))
    for (const std::string& l : r.events) std::printf("%s\n", l.c_str());
  EXPECT_TRUE(r.stuck.empty());
}

}  // namespace
