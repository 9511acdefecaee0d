/*
 * Sorts code points into wide and narrow, and hands out the installed metrics or a fixed estimate.
 */
#include "engine/ui/TextMetrics.h"

namespace eng {

bool IsWideCodepoint(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

namespace {

class EstimateMetrics : public TextMetrics {
 public:
  // At 20 px a wide character takes 20, a space 6 and any other 11.
  float Advance(uint32_t cp, float px) const override {
    if (cp == '\n') return 0;
    if (IsWideCodepoint(cp)) return px;
    if (cp == ' ') return px * 0.3f;
    return px * 0.55f;
  }
  float LineHeight(float px) const override { return px * 1.2f; }
};

const EstimateMetrics kEstimate;
const TextMetrics* gInstalled = nullptr;

}  // namespace

const TextMetrics& TextMetrics::Estimate() { return kEstimate; }
const TextMetrics& TextMetrics::Current() { return gInstalled ? *gInstalled : kEstimate; }
// Only the pointer is kept, so the metrics must outlive their use here; install null before
// destroying them.
void TextMetrics::Install(const TextMetrics* m) { gInstalled = m; }

}  // namespace eng
