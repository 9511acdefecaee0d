// Rich-text markup of Text: <color=#RRGGBB>…</color> (also #RGB, #RRGGBBAA, #RGBA and colour names
// such as red or silver), <b>…</b>, <i>…</i> and <size=N>…</size>. Tags nest; a tag left open runs
// to the end of the text; a closing tag with nothing open is dropped; anything else between angle
// brackets is plain text. The parser only splits the text into styled runs; Text lays them out.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace eng {

struct TextRun {
  std::string text;      // UTF-8, no markup
  bool hasColor = false; // false: the Text's own colour
  Color color;
  bool bold = false;
  bool italic = false;
  float size = 0;        // 0: the Text's font size
};

class RichText {
 public:
  // Adjacent text of the same style comes back as one run; empty runs are left out.
  static std::vector<TextRun> Parse(std::string_view text);
  // The text without its markup.
  static std::string Strip(std::string_view text);
  // Visible characters (code points) plus one per tag: the units a text reveal steps through.
  static int CountUnits(std::string_view text);
  // "#RRGGBB", "#RGB", "#RRGGBBAA", "#RGBA" or a colour name; false when it is none of them.
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace eng
