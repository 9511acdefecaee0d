#include "engine/ui/UIFonts.h"

#include <imgui.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/log/Log.h"
#include "engine/ui/TextMetrics.h"

namespace eng {

extern const char* const kInterfaceGlyphText;  // generated at build time

namespace {

class FontMetrics : public TextMetrics {
 public:
  explicit FontMetrics(ImFont* f) : font_(f) {}
  float Advance(uint32_t cp, float px) const override {
    if (cp == '\n') return 0;
    if (cp > 0xFFFF) cp = 0xFFFD;  // ImGui 1.86 holds the basic plane only
    return font_->GetCharAdvance((ImWchar)cp) * px / font_->FontSize;
  }
  float LineHeight(float px) const override { return px * 1.2f; }

 private:
  ImFont* font_;
};

struct State {
  std::vector<char> fontData;  // the file, shared by every size (the atlas does not own it)
  std::vector<char> extraData; // a Latin/Greek font merged in for what the CJK font lacks
  ImVector<ImWchar> ranges;
  bool rangesBuilt = false;
  std::vector<ImFont*> fonts;
  std::vector<float> pixelSizes;
  std::map<ImFont*, std::unique_ptr<FontMetrics>> metrics;
  float scale = 0;
  bool reported = false;
};
State& S() {
  static State s;
  return s;
}

bool ReadFile(const std::string& path, std::vector<char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

}  // namespace

const std::vector<float>& UIFonts::baseSizes() {
  static const std::vector<float> sizes{18, 24, 32};
  return sizes;
}

std::string UIFonts::FindFontFile() {
  if (const char* env = std::getenv("ENG_UI_FONT"); env && *env) return std::filesystem::exists(env) ? env : "";
  static const char* const known[] = {
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
      "/usr/local/share/fonts/wqy-microhei.ttc",
  };
  for (const char* p : known)
    if (std::filesystem::exists(p)) return p;
  return "";
}

const unsigned short* UIFonts::GlyphRanges() {
  State& s = S();
  if (!s.rangesBuilt) {
    // The builder needs an atlas only for the built-in tables, which are static data.
    ImFontAtlas scratch;
    ImFontGlyphRangesBuilder b;
    b.AddRanges(scratch.GetGlyphRangesDefault());
    b.AddRanges(scratch.GetGlyphRangesChineseSimplifiedCommon());
    b.AddText(kInterfaceGlyphText);
    b.AddText("…—“”‘’·×÷°±①②③④⑤");
    b.AddChar(0xFFFD);  // the stand-in for anything still missing, so it is recognisable
    b.BuildRanges(&s.ranges);
    s.rangesBuilt = true;
  }
  return s.ranges.Data;
}

namespace {
// Greek letters in object names (ͷ, ϟ) and a few symbols are not in the CJK font.
std::string FindExtraFontFile() {
  static const char* const known[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
  };
  for (const char* p : known)
    if (std::filesystem::exists(p)) return p;
  return "";
}
}  // namespace

bool UIFonts::Build(ImFontAtlas* atlas, float scale) {
  State& s = S();
  Forget();
  atlas->Clear();
  atlas->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  atlas->TexDesiredWidth = 4096;
  s.scale = scale;
  std::string path = FindFontFile();
  bool haveFile = !path.empty() && (!s.fontData.empty() || ReadFile(path, s.fontData));
  if (!haveFile && !s.reported) {
    Log::Warning("interface font: fonts-wqy-microhei is not installed (set ENG_UI_FONT to a CJK font file); "
                 "Chinese text will show as '?'");
    s.reported = true;
  }
  std::string extraPath = FindExtraFontFile();
  bool haveExtra = haveFile && !extraPath.empty() && (!s.extraData.empty() || ReadFile(extraPath, s.extraData));
  for (float base : baseSizes()) {
    float px = std::max(8.0f, std::round(base * scale));
    ImFontConfig cfg;
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = false;
    cfg.SizePixels = px;
    ImFont* f = nullptr;
    if (haveFile) {
      cfg.FontDataOwnedByAtlas = false;
      f = atlas->AddFontFromMemoryTTF(s.fontData.data(), (int)s.fontData.size(), px, &cfg, GlyphRanges());
    } else {
      f = atlas->AddFontDefault(&cfg);
    }
    if (!f) continue;
    if (haveExtra) {
      // Merged: only characters the CJK font does not have are taken from it.
      ImFontConfig merge = cfg;
      merge.MergeMode = true;
      merge.FontDataOwnedByAtlas = false;
      atlas->AddFontFromMemoryTTF(s.extraData.data(), (int)s.extraData.size(), px, &merge, GlyphRanges());
    }
    s.fonts.push_back(f);
    s.pixelSizes.push_back(px);
  }
  if (!atlas->Build()) {
    Log::Error("interface font: the glyph atlas could not be built");
    Forget();
    return false;
  }
  return haveFile;
}

ImFont* UIFonts::Pick(float screenPx) {
  State& s = S();
  ImFont* best = nullptr;
  float bestDiff = 1e30f;
  for (size_t i = 0; i < s.fonts.size(); ++i) {
    // Compared by ratio: a 20 px text is nearer 18 than 24.
    float d = std::fabs(std::log(screenPx / s.pixelSizes[i]));
    if (d < bestDiff) {
      bestDiff = d;
      best = s.fonts[i];
    }
  }
  return best;
}

const TextMetrics& UIFonts::MetricsFor(ImFont* font) {
  if (!font) return TextMetrics::Estimate();
  auto& m = S().metrics[font];
  if (!m) m = std::make_unique<FontMetrics>(font);
  return *m;
}

float UIFonts::builtScale() { return S().scale; }

void UIFonts::Forget() {
  State& s = S();
  TextMetrics::Install(nullptr);
  s.fonts.clear();
  s.pixelSizes.clear();
  s.metrics.clear();
  s.scale = 0;
}

}  // namespace eng
