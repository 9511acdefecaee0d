// Rich-text markup: which stretches of text come out in which colour and style.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace eng {
namespace {

// A run written as "text" (no colour) or "text@RRGGBB" (colour, opaque), with "+b"/"+i" for style.
std::string Describe(const TextRun& r) {
  std::string s = r.text;
  if (r.hasColor) {
    char hex[16];
    // Rounding matters, since a channel such as 192 / 255 may come back just under 192 and a plain
    // cast would print one less.
    std::snprintf(hex, sizeof hex, "@%02X%02X%02X", (int)std::lround(r.color.r * 255), (int)std::lround(r.color.g * 255),
                  (int)std::lround(r.color.b * 255));
    s += hex;
  }
  if (r.bold) s += "+b";
  if (r.italic) s += "+i";
  // A size of 0 means the run sets none, so nothing is added. The suffixes have a fixed order,
  // colour, b, i, size, which the expected strings must follow.
  if (r.size > 0) s += "+" + std::to_string((int)r.size);
  return s;
}

struct MarkupCase {
  const char* name;
  const char* markup;
  // In text order; an empty list means that no run at all comes out.
  std::vector<std::string> runs;
  const char* stripped;
};

class MarkupTable : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTable, SplitsIntoStyledRuns) {
  const MarkupCase& c = GetParam();
  std::vector<std::string> got;
  for (const TextRun& r : RichText::Parse(c.markup)) got.push_back(Describe(r));
  EXPECT_EQ(got, c.runs);
  EXPECT_EQ(RichText::Strip(c.markup), c.stripped);
}

// Closing a tag returns to the style round it, so in "nested" the text after the green is red
// again. A rejected opening tag stays as text, yet its closing tag is then a stray and disappears,
// as in "bad_colour_is_text". Short hex doubles each digit, f00 to FF0000, and neighbouring runs
// of equal style become one.
INSTANTIATE_TEST_SUITE_P(
    Tags, MarkupTable,
    ::testing::Values(
        MarkupCase{"plain", "获得残余物资", {"获得残余物资"}, "获得残余物资"},
        MarkupCase{"one_colour", "获得残余物资<color=#29FF00>钛合金</color>", {"获得残余物资", "钛合金@29FF00"},
                   "获得残余物资钛合金"},
        MarkupCase{"nested", "<color=#FF0000>红<color=#00FF00>绿</color>又红</color>白",
                   {"红@FF0000", "绿@00FF00", "又红@FF0000", "白"}, "红绿又红白"},
        MarkupCase{"unclosed_runs_to_the_end", "前<color=#FF0000>遭遇敌方旗舰", {"前", "遭遇敌方旗舰@FF0000"},
                   "前遭遇敌方旗舰"},
        MarkupCase{"stray_closing_dropped", "舰长</color>您好", {"舰长您好"}, "舰长您好"},
        MarkupCase{"stray_after_closed", "<color=#FFF300>型号</color></color>：A", {"型号@FFF300", "：A"},
                   "型号：A"},
        MarkupCase{"short_hex_and_names", "<color=#f00>a</color><color=silver>b</color><color=red>c</color>",
                   {"a@FF0000", "b@C0C0C0", "c@FF0000"}, "abc"},
        MarkupCase{"quoted_value", "<color=\"#0000FF\">蓝</color>", {"蓝@0000FF"}, "蓝"},
        MarkupCase{"not_tags_stay_text", "按 [<color=#29FF00>W</color>] <b 键> a<b <colour=red>x",
                   {"按 [", "W@29FF00", "] <b 键> a<b <colour=red>x"}, "按 [W] <b 键> a<b <colour=red>x"},
        MarkupCase{"bad_colour_is_text", "<color=#GG0000>x</color>", {"<color=#GG0000>x"}, "<color=#GG0000>x"},
        MarkupCase{"styles", "<b>粗<i>斜</i></b><size=30>大</size>", {"粗+b", "斜+b+i", "大+30"}, "粗斜大"},
        MarkupCase{"same_style_merges", "<color=#FF0000>a</color><color=#FF0000>b</color>", {"ab@FF0000"}, "ab"},
        MarkupCase{"empty_tags_vanish", "<color=#FF0000></color>", {}, ""},
        MarkupCase{"unclosed_bracket", "a < b <color=#FF0000", {"a < b <color=#FF0000"}, "a < b <color=#FF0000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tested apart from the table because Describe leaves alpha out; hexadecimal 80 is 128 of 255.
TEST(RichText, TagColoursKeepTheirAlpha) {
  auto runs = RichText::Parse("<color=#FF000080>半</color>");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0].color.a, 128 / 255.0f, 1e-3f);
}

TEST(RichText, ARevealCountsEachTagAsOneUnit) {
  // Two characters, the opening tag, one character and the closing tag make 5; characters count,
  // not their UTF-8 bytes.
  EXPECT_EQ(RichText::CountUnits("获得<color=#29FF00>钛</color>"), 5);
  EXPECT_EQ(RichText::CountUnits("abc"), 3);
  EXPECT_EQ(RichText::CountUnits("a<x>b"), 5);  // not a tag: five characters
}

}  // namespace
}  // namespace eng
