// A text in a rectangle: UTF-8, with rich-text colour tags (see RichText) unless supportRichText is
// off, wrapped within the rectangle's width, aligned, and cut below when it does not fit (unless the
// vertical overflow is Overflow). The font is the interface's one CJK font; fontSize is in the
// canvas's reference pixels and the drawing picks the nearest loaded size and scales it.
//
// A tag's colour replaces the text colour's red, green and blue but multiplies its alpha, so a
// fading text fades its coloured words too.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
  ENG_COMPONENT(Text)
 public:
  Text();
  std::string text;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // Shrinks the font (down to resizeTextMinSize) until the text fits; fontSize is then the largest.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // The runs to draw: the markup parsed, or the whole text as one run.
  std::vector<TextRun> runs() const;
  // Lines in the rectangle's own space, with the given metrics (the current ones by default).
  TextLayoutResult Layout(const TextMetrics& metrics = TextMetrics::Current()) const;
  // The same in a rectangle already known (the drawing pass).
  TextLayoutResult LayoutIn(const Rect& rect, const TextMetrics& metrics) const;
  // The size the text wants unwrapped, in reference pixels.
  float preferredWidth() const;
  float preferredHeight() const;
  // The font size drawn (fontSize, or the best fit).
  float resolvedFontSize(const TextMetrics& metrics = TextMetrics::Current()) const;

 private:
  float BestFit(const std::vector<TextRun>& runs, const Rect& r, const TextMetrics& m) const;
  TextLayoutSettings Settings(float size) const;
};

}  // namespace eng
