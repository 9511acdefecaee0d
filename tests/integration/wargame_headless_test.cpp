// The war game without a window: half an hour from seed 1 in which pursuits come and are fought,
// kills bring salvage and the fleet regroups; and a seed tells the same story line for line every
// time (and another seed another story).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "long_games.h"
#include "wargame_run.h"

namespace wargame_test {
namespace {

int Count(const std::vector<std::string>& lines, const std::string& fragment) {
  return (int)std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

std::string All(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(WargameHeadless, HalfAnHourOfPursuits) {
  SKIP_UNDER_SANITIZERS();
  const std::vector<std::string> lines = PlayWargame(1, 1800);
  ASSERT_FALSE(lines.empty()) << "the war-game scene did not load";
  EXPECT_GE(Count(lines, "] pursuit "), 10) << All(lines);
  EXPECT_GE(Count(lines, "] destroyed "), 5) << All(lines);
  EXPECT_GE(Count(lines, "] salvage "), 10) << All(lines);
  EXPECT_GE(Count(lines, "] fleet regrouped"), 5) << All(lines);
  EXPECT_EQ(lines.back().find("summary: pursuits"), 11u) << lines.back();
  // The first pursuit comes when the 99 s countdown runs out, not earlier.
  const auto first = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.find("] pursuit 1:") != std::string::npos; });
  ASSERT_NE(first, lines.end());
  const float at = std::stof(first->substr(1));
  EXPECT_GE(at, 99.0f);
  EXPECT_LT(at, 100.0f);
  // docs/war-game.md shows this run's summary: it must be the one the game prints.
  std::ifstream doc(std::string(ENG_CONTENT_DIR) + "/../docs/war-game.md");
  ASSERT_TRUE(doc) << "docs/war-game.md is missing";
  std::stringstream text;
  text << doc.rdbuf();
  EXPECT_NE(text.str().find(lines.back() + "\n"), std::string::npos)
      << "docs/war-game.md's seed-1 story does not end with the game's summary:\n" << lines.back();
}

TEST(WargameHeadless, TheSameSeedTellsTheSameStoryTwice) {
  SKIP_UNDER_SANITIZERS();
  const std::vector<std::string> first = PlayWargame(1, 600);
  ASSERT_GE(Count(first, "] destroyed "), 1) << All(first);
  EXPECT_EQ(PlayWargame(1, 600), first);
  EXPECT_NE(PlayWargame(2, 600), first);
}

}  // namespace
}  // namespace wargame_test
