// Line breaking and alignment of text in a rectangle, with simple metrics: wide characters one em,
// others half, lines one em apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "ui_fixture.h"
#include "engine/ui/Text.h"

namespace eng::test {
namespace {

// Runs text through RichText parsing and TextLayout under fixed metrics, so that every expected
// width, break and position can be worked out by hand. Table-driven cases cover wrapping and
// anchors, and single tests cover truncation, coloured runs, UTF-8 decoding and the Text
// component's own sizes. Most tests pass the shared metrics object straight to the layout. The
// component test installs it globally instead, and has to take it out again at the end.
class EvenMetrics : public TextMetrics {
 public:
  float Advance(uint32_t cp, float px) const override { return IsWideCodepoint(cp) ? px : px * 0.5f; }
  float LineHeight(float px) const override { return px; }
};
const EvenMetrics kMetrics;

// Joins the pieces of each line back into one string, so a line split by colour compares as plain
// text. Trailing spaces are stripped, which lets a case ignore a space left at a break; leading
// ones stay and are compared.
std::vector<std::string> Lines(const TextLayoutResult& r) {
  std::vector<std::string> out;
  for (const TextLine& l : r.lines) {
    std::string s;
    for (const TextPiece& p : l.pieces) s += p.text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    out.push_back(s);
  }
  return out;
}

struct WrapCase {
  const char* name;
  const char* text;
  float width;  // at a font size of 10: a CJK character is 10 wide, a Latin one 5
  std::vector<std::string> lines;
};

class WrapTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTable, BreaksWhereItShould) {
  const WrapCase& c = GetParam();
  TextLayoutSettings s;
  s.fontSize = 10;
  s.truncate = false;
  // With truncation off and 1000 units of height, only the width can shape the result.
  auto r = TextLayout::Layout(RichText::Parse(c.text), Rect{0, 0, c.width, 1000}, s, kMetrics);
  EXPECT_EQ(Lines(r), c.lines);
}

// Widths decide each break. "press the" would take 9 × 5 = 45 of 40, so the break falls after
// "press", while "the key" takes 35. In the comma case three characters fill the 30, but the comma
// may not start a line, so 三 moves down with it. "按键 W 向" measures 45, and one more character
// would make 55 of 50.
INSTANTIATE_TEST_SUITE_P(
    Breaks, WrapTable,
    ::testing::Values(
        WrapCase{"fits", "舰长您好", 40, {"舰长您好"}},
        WrapCase{"cjk_anywhere", "很高兴指导你基础操作", 40, {"很高兴指", "导你基础", "操作"}},
        WrapCase{"newline", "长官您好\n请跟随我", 100, {"长官您好", "请跟随我"}},
        WrapCase{"latin_at_spaces", "press the key", 40, {"press", "the key"}},
        WrapCase{"long_word_is_cut", "abcdefghijkl", 30, {"abcdef", "ghijkl"}},
        WrapCase{"no_comma_at_line_start", "一二三，四五", 30, {"一二", "三，四", "五"}},
        WrapCase{"no_break_after_opening", "一二【三】", 30, {"一二", "【三】"}},
        WrapCase{"tags_do_not_count", "获得<color=#29FF00>钛合金</color>零件", 40, {"获得钛合", "金零件"}},
        WrapCase{"mixed_scripts", "按键 W 向前移动", 50, {"按键 W 向", "前移动"}},
        WrapCase{"leading_spaces_kept_after_newline", "a\n   b", 100, {"a", "   b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, NoWrapKeepsOneLine) {
  TextLayoutSettings s;
  s.fontSize = 10;
  s.wrap = false;
  auto r = TextLayout::Layout(RichText::Parse("很高兴指导你基础操作"), Rect{0, 0, 30, 100}, s, kMetrics);
  ASSERT_EQ(r.lines.size(), 1u);
  // Ten characters of 10 each: the reported width is that of the text, even though the rectangle
  // is only 30 wide.
  EXPECT_FLOAT_EQ(r.width, 100);
}

// Truncation is left at its default here, unlike in the wrap table. Lines are 10 apart, so a
// height of 25 holds two whole lines and the third would end at 30. A height of 3 holds none, yet
// the first line is still kept.
TEST(TextLayout, TruncationDropsLinesBelowButKeepsTheFirst) {
  TextLayoutSettings s;
  s.fontSize = 10;
  auto r = TextLayout::Layout(RichText::Parse("一\n二\n三\n四"), Rect{0, 0, 100, 25}, s, kMetrics);
  EXPECT_EQ(Lines(r), (std::vector<std::string>{"一", "二"}));
  EXPECT_TRUE(r.truncated);
  auto tiny = TextLayout::Layout(RichText::Parse("一\n二"), Rect{0, 0, 100, 3}, s, kMetrics);
  EXPECT_EQ(Lines(tiny), (std::vector<std::string>{"一"}));
}

struct AlignCase {
  TextAnchor anchor;
  float x, top;  // of the single line "一二" (20 wide, 10 tall) in the rectangle (0, 0, 100, 50)
};

class AlignTable : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTable, PlacesTheLine) {
  TextLayoutSettings s;
  s.fontSize = 10;
  s.alignment = GetParam().anchor;
  auto r = TextLayout::Layout(RichText::Parse("一二"), Rect{0, 0, 100, 50}, s, kMetrics);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_FLOAT_EQ(r.lines[0].pieces[0].x, GetParam().x);
  EXPECT_FLOAT_EQ(r.lines[0].top, GetParam().top);
}

// Heights count upward, so a line at the top of the rectangle has its top at 50 and one at the
// bottom has it at 10. Centred, it is (50 + 10) / 2 = 30. Across, the spare 100 - 20 = 80 goes
// wholly to the left, half and half, or not at all.
INSTANTIATE_TEST_SUITE_P(Anchors, AlignTable,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 50}, AlignCase{TextAnchor::UpperCenter, 40, 50},
                                           AlignCase{TextAnchor::UpperRight, 80, 50},
                                           AlignCase{TextAnchor::MiddleLeft, 0, 30},
                                           AlignCase{TextAnchor::MiddleCenter, 40, 30},
                                           AlignCase{TextAnchor::LowerRight, 80, 10}));

TEST(TextLayout, ColouredPiecesKeepTheirRunAndPosition) {
  TextLayoutSettings s;
  s.fontSize = 10;
  // The runs are kept in a variable because a piece refers to its run by index into this list.
  auto runs = RichText::Parse("ab<color=#FF0000>红</color>c");
  auto r = TextLayout::Layout(runs, Rect{0, 0, 100, 20}, s, kMetrics);
  ASSERT_EQ(r.lines.size(), 1u);
  ASSERT_EQ(r.lines[0].pieces.size(), 3u);
  EXPECT_EQ(r.lines[0].pieces[1].text, "红");
  EXPECT_TRUE(runs[r.lines[0].pieces[1].run].hasColor);
  // Two Latin letters take 2 × 5 = 10, and the wide character after them another 10, which puts
  // the last piece at 20.
  EXPECT_FLOAT_EQ(r.lines[0].pieces[1].x, 10);
  EXPECT_FLOAT_EQ(r.lines[0].pieces[2].x, 20);
}

TEST(TextLayout, MalformedUtf8ReadsAsReplacementCharacters) {
  // The lead byte E4 announces three bytes but only two are there. Each of the two leftover bytes
  // gives its own replacement character, so three calls bring the index exactly to the end.
  std::string bad = "a\xE4\xB8";  // a CJK character cut short
  size_t i = 0;
  EXPECT_EQ(DecodeUtf8(bad, i), 'a');
  EXPECT_EQ(DecodeUtf8(bad, i), 0xFFFDu);
  EXPECT_EQ(DecodeUtf8(bad, i), 0xFFFDu);
  EXPECT_EQ(i, bad.size());
}

TEST_F(UiTest, TextPreferredSizeAndBestFit) {
  // The preferred sizes take no metrics argument, so the metrics have to be installed before they
  // are read.
  TextMetrics::Install(&kMetrics);
  GameObject* canvas = MakeCanvas();
  auto* t = MakeRect(canvas, "label", {0, 0}, {100, 20})->AddComponent<Text>();
  t->fontSize = 20;
  t->text = "舰长<color=#FF0000>您好</color>";
  EXPECT_FLOAT_EQ(t->preferredWidth(), 80);
  EXPECT_FLOAT_EQ(t->preferredHeight(), 20);
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 8;
  t->resizeTextMaxSize = 40;
  // Height is the limit: at 21 the text would still fit across (84 of 100), but the line would be
  // taller than 20.
  EXPECT_FLOAT_EQ(t->resolvedFontSize(kMetrics), 20);  // four characters across 100, one line of 20
  // The checks above are all EXPECTs, so a failed one still reaches this line and the metrics do
  // not leak into later tests.
  TextMetrics::Install(nullptr);
}

}  // namespace
}  // namespace eng::test
