/*
 * Works in three steps. Flatten decodes the runs into one list of measured glyphs, BreakLines cuts
 * that list into index spans, and Layout measures the spans, drops those that don't fit and places
 * the rest. Breaking ignores run borders, so a word that changes colour halfway still stays
 * together. Each glyph remembers its run and byte range, from which Layout copies the original
 * text into pieces.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng {

// `i` must be below s.size(). For the bytes E4 BD A0 the lead byte gives 4, and each following
// byte adds six bits: 0x13D, then 0x4F60. On a malformed sequence `i` moves by one byte only, so
// decoding resumes at the very next byte and a caller's loop still ends.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return (unsigned char)s[k]; };
  unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  // The second test catches a sequence cut off by the end of the string, before its missing bytes
  // are read.
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

namespace {

struct Glyph {
  int run;
  size_t begin, end;  // bytes in the run's text
  uint32_t cp;
  float advance;
  float size;
};

bool IsClosingPunct(uint32_t cp) {
  static const uint32_t k[] = {',', '.', '!', '?', ';', ':', ')', ']', '}', '%', 0x3001, 0x3002, 0xFF0C, 0xFF0E,
                               0xFF01, 0xFF1F, 0xFF1B, 0xFF1A, 0xFF09, 0x300D, 0x300F, 0x3011, 0x300B, 0x3009,
                               0x2026, 0x201D, 0x2019, 0xFF3D, 0x3015, 0x30FC};
  return std::find(std::begin(k), std::end(k), cp) != std::end(k);
}

bool IsOpeningPunct(uint32_t cp) {
  static const uint32_t k[] = {'(', '[', '{', 0xFF08, 0x300C, 0x300E, 0x3010, 0x300A, 0x3008, 0x201C, 0x2018,
                               0xFF3B, 0x3014};
  return std::find(std::begin(k), std::end(k), cp) != std::end(k);
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

std::vector<Glyph> Flatten(const std::vector<TextRun>& runs, float baseSize, const TextMetrics& m) {
  std::vector<Glyph> out;
  for (int r = 0; r < (int)runs.size(); ++r) {
    const std::string& t = runs[r].text;
    // A run's own size wins over the base size; zero means it has none.
    float size = runs[r].size > 0 ? runs[r].size : baseSize;
    for (size_t i = 0; i < t.size();) {
      size_t b = i;
      uint32_t cp = DecodeUtf8(t, i);
      float adv = cp == '\n' ? 0 : cp == '\t' ? m.Advance(' ', size) * 4 : m.Advance(cp, size);
      out.push_back({r, b, i, cp, adv, size});
    }
  }
  return out;
}

// Break opportunity before glyph k (k > 0).
bool CanBreakBefore(const std::vector<Glyph>& g, size_t k) {
  uint32_t prev = g[k - 1].cp, cur = g[k].cp;
  if (IsSpace(cur)) return false;  // the break goes after the spaces
  // Tested before the space rule, so a comma is kept off the start of a line even when a space
  // precedes it.
  if (IsClosingPunct(cur)) return false;
  if (IsSpace(prev)) return true;
  if (IsOpeningPunct(prev)) return false;
  return IsWideCodepoint(cur) || IsWideCodepoint(prev);
}

struct Span {
  size_t begin, end;  // glyph indices, end exclusive
};

// Fills each line greedily and remembers the last place it may break. On overflow it cuts there
// and measures again from the cut. For "ab cd" with advances of 5 and a width of 22, the d would
// reach 25, so the line is cut before c and "cd" starts the next one. With no break place in the
// line, it cuts before the overflowing glyph.
std::vector<Span> BreakLines(const std::vector<Glyph>& g, float maxWidth, bool wrap) {
  std::vector<Span> lines;
  size_t start = 0, lastBreak = 0;
  float width = 0;
  // Absorbs rounding, so a line exactly as wide as the rectangle does not wrap.
  const float slack = 0.01f;
  size_t k = 0;
  while (k < g.size()) {
    if (g[k].cp == '\n') {
      lines.push_back({start, k});
      // Skips the newline, which belongs to no span. A text ending in one therefore gets a last
      // empty line from the push after the loop.
      start = lastBreak = ++k;
      width = 0;
      continue;
    }
    if (k > start && CanBreakBefore(g, k)) lastBreak = k;
    float w = width + g[k].advance;
    // `k > start` lets a first glyph wider than the line stay; cutting there would make an empty
    // line and never advance. Spaces may hang over the edge, as LineWidth leaves them out.
    if (wrap && w > maxWidth + slack && k > start && !IsSpace(g[k].cp)) {
      size_t cut = lastBreak > start ? lastBreak : k;
      lines.push_back({start, cut});
      start = lastBreak = cut;
      while (start < g.size() && IsSpace(g[start].cp)) ++start;
      lastBreak = start;
      width = 0;
      k = start;
      continue;
    }
    width = w;
    ++k;
  }
  lines.push_back({start, g.size()});
  return lines;
}

float LineWidth(const std::vector<Glyph>& g, Span s) {
  size_t end = s.end;
  while (end > s.begin && IsSpace(g[end - 1].cp)) --end;
  float w = 0;
  for (size_t k = s.begin; k < end; ++k) w += g[k].advance;
  return w;
}

float LineHeightOf(const std::vector<Glyph>& g, Span s, const TextLayoutSettings& st, const TextMetrics& m) {
  float px = 0;
  for (size_t k = s.begin; k < s.end; ++k) px = std::max(px, g[k].size);
  // An empty line has no glyphs to take a height from, so it uses the base font size.
  if (px <= 0) px = st.fontSize;
  return m.LineHeight(px) * st.lineSpacing;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, const Rect& rect, const TextLayoutSettings& s,
                                    const TextMetrics& m) {
  TextLayoutResult res;
  std::vector<Glyph> g = Flatten(runs, s.fontSize, m);
  std::vector<Span> spans = BreakLines(g, rect.width, s.wrap);

  std::vector<float> heights;
  for (Span sp : spans) {
    heights.push_back(LineHeightOf(g, sp, s, m));
    res.height += heights.back();
  }
  size_t keep = spans.size();
  if (s.truncate) {
    float used = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
      used += heights[i];
      // With three lines of 12 in a height of 30, the sums are 12, 24 and 36; the third passes
      // 30.5, so two are kept.
      if (used > rect.height + 0.5f && i > 0) {
        keep = i;
        res.truncated = true;
        break;
      }
    }
  }
  float shown = 0;
  for (size_t i = 0; i < keep; ++i) shown += heights[i];

  // Relies on TextAnchor listing three columns per row: LowerCenter is 7, giving row 2 and column
  // 1.
  int row = (int)s.alignment / 3, col = (int)s.alignment % 3;
  // Uses the height of the kept lines only, so a truncated block is still centred or set on the
  // bottom edge by what it shows.
  float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + shown * 0.5f : rect.yMin() + shown;
  for (size_t i = 0; i < keep; ++i) {
    TextLine line;
    line.top = top;
    line.height = heights[i];
    line.width = LineWidth(g, spans[i]);
    res.width = std::max(res.width, line.width);
    float x = col == 0 ? rect.xMin() : col == 1 ? rect.center().x - line.width * 0.5f : rect.xMax() - line.width;
    for (size_t k = spans[i].begin; k < spans[i].end; ++k) {
      const Glyph& gl = g[k];
      if (gl.cp == '\n') continue;
      // A run that wraps gets a separate piece on each line, with its own left edge.
      if (line.pieces.empty() || line.pieces.back().run != gl.run || line.pieces.back().size != gl.size) {
        TextPiece p;
        p.run = gl.run;
        p.x = x;
        p.size = gl.size;
        line.pieces.push_back(std::move(p));
      }
      TextPiece& p = line.pieces.back();
      p.text.append(runs[gl.run].text, gl.begin, gl.end - gl.begin);
      p.width += gl.advance;
      x += gl.advance;
    }
    top -= heights[i];
    res.lines.push_back(std::move(line));
  }
  // Dropped lines count towards the width too, as they do towards the height, so both describe the
  // whole text.
  for (size_t i = keep; i < spans.size(); ++i) res.width = std::max(res.width, LineWidth(g, spans[i]));
  return res;
}

Vector2 TextLayout::PreferredSize(const std::vector<TextRun>& runs, const TextLayoutSettings& s,
                                  const TextMetrics& m) {
  TextLayoutSettings free = s;
  free.wrap = false;
  free.truncate = false;
  // The empty rectangle affects only positions, which are discarded: with wrapping and truncation
  // off, the sizes don't depend on it.
  TextLayoutResult r = Layout(runs, Rect{0, 0, 0, 0}, free, m);
  return {r.width, r.height};
}

}  // namespace eng
