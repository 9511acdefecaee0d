// The interface's font: the Debian CJK font (fonts-wqy-microhei) at three sizes — 18, 24 and 32
// reference pixels times the canvas scale — in one ImGui atlas, each Text drawn with the nearest
// size scaled to its own. The glyph ranges are the common simplified-Chinese set plus every
// character found in content and in the game's string literals (gathered at build time into
// kInterfaceGlyphText), so a rare character such as 帧 still has a glyph; DejaVu Sans is merged in
// for the few the CJK font lacks (Greek letters in names). Without the CJK font file the build
// says so once and falls back to ImGui's own font (Latin only).
//
// CPU only: building needs no GL context, so tests can check glyph coverage headless. The GL side
// uploads the atlas (UIRenderer).
#pragma once
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace eng {

class TextMetrics;

class UIFonts {
 public:
  // Sizes in reference pixels.
  static const std::vector<float>& baseSizes();
  // Adds the fonts for a canvas scale to `atlas` (cleared first) and builds it; false when the CJK
  // font was missing and the fallback was used.
  static bool Build(ImFontAtlas* atlas, float scale);
  // The loaded font nearest a size in screen pixels; null before Build.
  static ImFont* Pick(float screenPx);
  // Metrics of a loaded font for layout (TextMetrics over that font, scaled linearly).
  static const TextMetrics& MetricsFor(ImFont* font);
  // The scale the atlas was built for (0 before Build).
  static float builtScale();
  // The font file: $ENG_UI_FONT when set, else the first installed path known; empty when none.
  static std::string FindFontFile();
  // The ranges the atlas is built with (kept alive for the atlas).
  static const unsigned short* GlyphRanges();
  // Forget the fonts (the atlas is gone).
  static void Forget();
};

}  // namespace eng
