/*
 * Checks how a text tween cuts a string into units and reveals them over time. A table feeds
 * strings to TextTween::Units, and the remaining tests run Tweens::Text through whole frames of
 * 1/60 s with a linear ease, so the number of units shown follows directly from the frame count.
 * Setters store or record what they are given, which lets a test compare the intermediate texts as
 * well as the final one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TextTween.h"
#include "tween_fixture.h"

using namespace eng;

namespace {

struct UnitCase {
  const char* text;
  std::vector<std::string> units;
};

class TextUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(TextUnits, SplitsIntoCharactersAndWholeTags) {
  const UnitCase& c = GetParam();
  std::vector<std::string> units = TextTween::Units(c.text);
  EXPECT_EQ(units, c.units);
  // Joining the units must give back the input byte for byte, so a split may not drop or alter
  // anything, stray angle brackets included.
  std::string joined;
  for (auto& u : units) joined += u;
  EXPECT_EQ(joined, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextUnits,
    ::testing::Values(UnitCase{"ab", {"a", "b"}}, UnitCase{"舰长资金", {"舰", "长", "资", "金"}},
                      UnitCase{"<color=#FF0000>红</color>色", {"<color=#FF0000>", "红", "</color>", "色"}},
                      UnitCase{"<b>x</b>", {"<b>", "x", "</b>"}},
                      UnitCase{"1 < 2 > 0", {"1", " ", "<", " ", "2", " ", ">", " ", "0"}},
                      UnitCase{"a<", {"a", "<"}}, UnitCase{"", {}}));

using TextReveal = test::TweenFixture;

TEST_F(TextReveal, AColourTagIsOneUnitAndPartialTextsStayBalanced) {
  std::vector<std::string> seen;
  Tweens::Text(
      [&](const std::string& s) {
        // Repeats are skipped because the third of the four units is the closing tag, which the
        // balanced partial text already shows, so that step leaves the string unchanged.
        if (seen.empty() || seen.back() != s) seen.push_back(s);
      },
      "<color=#FF0000>红</color>色", 1.0f)
      .SetEase(Ease::Linear);
  Frames(60);
  EXPECT_EQ(seen, (std::vector<std::string>{"", "<color=#FF0000></color>", "<color=#FF0000>红</color>",
                                            "<color=#FF0000>红</color>色"}));
}

TEST_F(TextReveal, OneChineseCharacterIsOneUnit) {
  std::string shown;
  Tweens::Text([&](const std::string& s) { shown = s; }, "舰长资金不足", 0.6f).SetEase(Ease::Linear);
  const char* expected[] = {"舰", "舰长", "舰长资", "舰长资金", "舰长资金不", "舰长资金不足"};
  for (const char* e : expected) {
    Frames(6);  // 0.1 s: one more character
    EXPECT_EQ(shown, e);
  }
}

TEST_F(TextReveal, NewTextReplacesTheOldFromTheFront) {
  std::string line = "<color=#00FF00>欢迎</color>光临";
  std::vector<std::string> seen;
  // With a getter, the old line is the starting text. Its first unit is the opening tag, so the
  // first new character replaces that tag and the orphaned closing tag disappears as well.
  Tweens::Text([&] { return line; },
               [&](const std::string& s) {
                 line = s;
                 if (seen.empty() || seen.back() != s) seen.push_back(s);
               },
               "资金不足", 0.4f)
      .SetEase(Ease::Linear);
  Frames(24);
  // The old line's tags lose their partner as it is overwritten; what is left stays well formed.
  EXPECT_EQ(seen, (std::vector<std::string>{"<color=#00FF00>欢迎</color>光临", "资欢迎光临", "资金迎光临",
                                            "资金不光临", "资金不足"}));
  EXPECT_EQ(line, "资金不足");
}

TEST_F(TextReveal, AnEmptyTextClearsTheOldOneAtTheEnd) {
  std::string line = "欢迎来到";
  Tweens::Text([&] { return line; }, [&](const std::string& s) { line = s; }, "", 0.4f).SetEase(Ease::Linear);
  // Half of the 24 frames. An empty target has no units to put over the old ones, so the line
  // stays whole until the tween ends.
  Frames(12);
  EXPECT_EQ(line, "欢迎来到");
  Frames(14);
  EXPECT_EQ(line, "");
}

}  // namespace
