// Half an hour of the war game without a window, seed 1: pursuits come and are fought, kills bring
// salvage, the fleet regroups; and the same seed tells the same story line for line (a second,
// shorter run must repeat the first one's opening).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

TEST(WargameHeadless, HalfAnHourOfPursuitsIsTheSameStoryTwice) {
  const std::vector<std::string> first = PlayWargame(1, 1800);
  ASSERT_FALSE(first.empty()) << "the war-game scene did not load";
  EXPECT_GE(Count(first, "] pursuit "), 10) << All(first);
  EXPECT_GE(Count(first, "] destroyed "), 5) << All(first);
  EXPECT_GE(Count(first, "] salvage "), 10) << All(first);
  EXPECT_GE(Count(first, "] fleet regrouped"), 5) << All(first);
  EXPECT_EQ(first.back().find("summary: pursuits"), 11u) << first.back();
  // The first pursuit comes when the 99 s countdown runs out, not earlier.
  const auto firstPursuit = std::find_if(first.begin(), first.end(),
                                         [](const std::string& l) { return l.find("] pursuit 1:") != std::string::npos; });
  ASSERT_NE(firstPursuit, first.end());
  const float at = std::stof(firstPursuit->substr(1));
  EXPECT_GE(at, 99.0f);
  EXPECT_LT(at, 100.0f);

  const std::vector<std::string> second = PlayWargame(1, 600);
  ASSERT_GE(second.size(), 2u);
  const std::vector<std::string> opening(second.begin(), second.end() - 1);  // without the summary
  ASSERT_LE(opening.size(), first.size());
  EXPECT_EQ(opening, std::vector<std::string>(first.begin(), first.begin() + (long)opening.size()));
  EXPECT_GE(std::stof(first[opening.size()].substr(1)), 600.0f) << "the shorter run missed a line";
}

}  // namespace
}  // namespace wargame_test
