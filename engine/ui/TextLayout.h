// Lays styled runs out in a rectangle: breaks lines at '\n' and, when wrapping, where the next
// character would cross the right edge — after a space for Latin text, between any two CJK
// characters otherwise (never before closing punctuation such as "，" or "。", never after an
// opening one) and inside a word only when the word alone is wider than the line. Spaces at a break
// are dropped. Lines are aligned in the rectangle; with truncation, lines that do not fit below are
// dropped, but the first line always stays.
//
// Units are the text's own (reference pixels); positions are in the rectangle's space, y up.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMetrics.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextLayoutSettings {
  float fontSize = 14;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool truncate = true;
};

struct TextPiece {
  int run = 0;           // index into the runs
  std::string text;      // the characters of this piece
  float x = 0;           // left edge
  float width = 0;
  float size = 0;        // font size of the piece
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float top = 0;         // y of the line's top edge
  float height = 0;      // line height including spacing
  float width = 0;       // without trailing spaces
};

struct TextLayoutResult {
  std::vector<TextLine> lines;
  float width = 0;       // widest line
  float height = 0;      // all lines (before truncation)
  bool truncated = false;
};

class TextLayout {
 public:
  static TextLayoutResult Layout(const std::vector<TextRun>& runs, const Rect& rect, const TextLayoutSettings& s,
                                 const TextMetrics& metrics);
  // The size the runs take without wrapping or truncation.
  static Vector2 PreferredSize(const std::vector<TextRun>& runs, const TextLayoutSettings& s,
                               const TextMetrics& metrics);
};

// Decodes one UTF-8 code point at `i` and advances `i`; malformed bytes read as U+FFFD.
uint32_t DecodeUtf8(const std::string& s, size_t& i);

}  // namespace eng
