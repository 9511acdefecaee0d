/*
 * Feeds the component's fields to TextLayout. The text becomes runs, Settings translates the
 * overflow modes and alignment, BestFit picks a font size, and LayoutIn joins the three. The
 * preferred sizes skip BestFit: they use fontSize and the current metrics.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(Text, Graphic) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("fontStyle", &Text::fontStyle)
      .enumNames({"Normal", "Bold", "Italic", "BoldAndItalic"})
      .field("alignment", &Text::alignment)
      .enumNames({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                  "LowerCenter", "LowerRight"})
      .field("lineSpacing", &Text::lineSpacing)
      .field("supportRichText", &Text::supportRichText)
      .field("horizontalOverflow", &Text::horizontalOverflow)
      .enumNames({"Wrap", "Overflow"})
      .field("verticalOverflow", &Text::verticalOverflow)
      .enumNames({"Truncate", "Overflow"})
      .field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .field("resizeTextMinSize", &Text::resizeTextMinSize)
      .field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

// The usual dark grey of a new text.
Text::Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

std::vector<TextRun> Text::runs() const {
  if (supportRichText) return RichText::Parse(text);
  std::vector<TextRun> one;
  // Empty text gives no runs, yet the layout still returns one empty line of normal height.
  if (!text.empty()) one.push_back({text, false, {}, false, false, 0});
  return one;
}

TextLayoutSettings Text::Settings(float size) const {
  TextLayoutSettings s;
  s.fontSize = size;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  return s;
}

float Text::BestFit(const std::vector<TextRun>& rs, const Rect& r, const TextMetrics& m) const {
  if (!resizeTextForBestFit) return (float)fontSize;
  // Tries sizes from the largest down, with a full layout for each, and returns the first that
  // fits. With limits 40 and 10 that is up to 30 layouts; 10 itself is returned without being
  // tried. Runs with a size of their own keep it, so they don't shrink.
  for (int size = resizeTextMaxSize; size > resizeTextMinSize; --size) {
    TextLayoutSettings s = Settings((float)size);
    s.truncate = false;
    TextLayoutResult res = TextLayout::Layout(rs, r, s, m);
    // The width matters when lines don't wrap, since they can then run past the rectangle.
    if (res.height <= r.height + 0.5f && res.width <= r.width + 0.5f) return (float)size;
  }
  return (float)resizeTextMinSize;
}

float Text::resolvedFontSize(const TextMetrics& m) const {
  if (!resizeTextForBestFit) return (float)fontSize;
  return BestFit(runs(), rectTransform()->rect(), m);
}

TextLayoutResult Text::Layout(const TextMetrics& m) const { return LayoutIn(rectTransform()->rect(), m); }

TextLayoutResult Text::LayoutIn(const Rect& r, const TextMetrics& m) const {
  auto rs = runs();
  // The runs are parsed once and shared by the fitting and the final layout.
  return TextLayout::Layout(rs, r, Settings(BestFit(rs, r, m)), m);
}

float Text::preferredWidth() const {
  return TextLayout::PreferredSize(runs(), Settings((float)fontSize), TextMetrics::Current()).x;
}

float Text::preferredHeight() const {
  // Wrapped at the current width: a text grows downwards.
  TextLayoutSettings s = Settings((float)fontSize);
  s.truncate = false;
  return TextLayout::Layout(runs(), rectTransform()->rect(), s, TextMetrics::Current()).height;
}

}  // namespace eng
