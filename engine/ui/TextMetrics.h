// How wide characters are and how tall a line is, for laying text out. The drawing side installs
// the metrics of the loaded font; without one (headless, or before the first frame is drawn) an
// estimate stands in: CJK and other wide characters one em, Latin about half, so layout, wrapping
// and preferred sizes work headless and come out close to what the window shows.
#pragma once
#include <cstdint>

namespace eng {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Pixels the pen moves for this code point at a font size of `px`.
  virtual float Advance(uint32_t codepoint, float px) const = 0;
  // Pixels from one line to the next at a font size of `px` (before line spacing).
  virtual float LineHeight(float px) const = 0;

  // The installed metrics, or the estimate.
  static const TextMetrics& Current();
  static const TextMetrics& Estimate();
  // The drawing side installs the font's metrics; null goes back to the estimate.
  static void Install(const TextMetrics* metrics);
};

// Wide characters for layout: CJK ideographs and punctuation, kana, hangul and full-width forms.
bool IsWideCodepoint(uint32_t cp);

}  // namespace eng
