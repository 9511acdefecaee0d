/*
 * Splits marked-up text in a single left-to-right pass shared by parsing, stripping and counting.
 * Walk keeps the current style, hands each plain stretch to one callback and reports each
 * recognised tag to another; the public methods differ only in what those callbacks do. ReadTag
 * decides what counts as a tag, and whatever it refuses stays in the plain text. The views point
 * into the caller's string, and Parse copies the text into its runs.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

namespace eng {

namespace {

enum class TagKind { None, ColorOpen, ColorClose, BoldOpen, BoldClose, ItalicOpen, ItalicClose, SizeOpen, SizeClose };

struct Tag {
  TagKind kind = TagKind::None;
  // Bytes from '<' to '>' inclusive, which is how far Walk skips. It can be set even when kind is
  // None, so kind must be tested first.
  size_t length = 0;
  Color color;
  float size = 0;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Unquote(std::string_view v) {
  // Strips only a matching pair: a value with one quote missing keeps the other and then fails to
  // parse.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// A tag at the start of `s` (which begins with '<'), or kind None.
Tag ReadTag(std::string_view s) {
  Tag t;
  size_t close = s.find('>');
  if (close == std::string_view::npos) return t;
  // For "<b>" close is 2, so the body is one character long and the tag length is 3.
  std::string_view body = s.substr(1, close - 1);
  t.length = close + 1;
  if (body == "b") t.kind = TagKind::BoldOpen;
  else if (body == "/b") t.kind = TagKind::BoldClose;
  else if (body == "i") t.kind = TagKind::ItalicOpen;
  else if (body == "/i") t.kind = TagKind::ItalicClose;
  else if (body == "/color") t.kind = TagKind::ColorClose;
  else if (body == "/size") t.kind = TagKind::SizeClose;
  else if (body.substr(0, 6) == "color=") {
    // An unknown colour leaves kind at None, so the whole tag shows as typed.
    if (RichText::ParseColor(Unquote(body.substr(6)), t.color)) t.kind = TagKind::ColorOpen;
  } else if (body.substr(0, 5) == "size=") {
    // strtof needs a terminated string, which a view does not promise.
    std::string v(Unquote(body.substr(5)));
    char* end = nullptr;
    float n = std::strtof(v.c_str(), &end);
    // The number must use up the whole value: "12px" stops at 'p' and is refused, as are zero and
    // negative sizes.
    if (!v.empty() && end && *end == '\0' && n > 0) {
      t.kind = TagKind::SizeOpen;
      t.size = n;
    }
  }
  return t;
}

// Colours and sizes are stacks so that a closing tag brings back the enclosing value; bold and
// italic need only a nesting depth.
struct Style {
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0, italic = 0;
};

void Append(std::vector<TextRun>& runs, const Style& st, std::string_view text) {
  if (text.empty()) return;
  TextRun r;
  r.hasColor = !st.colors.empty();
  if (r.hasColor) r.color = st.colors.back();
  r.bold = st.bold > 0;
  r.italic = st.italic > 0;
  r.size = st.sizes.empty() ? 0 : st.sizes.back();
  if (!runs.empty()) {
    TextRun& last = runs.back();
    // Colour is compared only when both runs have one. Merging makes "a<b></b>b" come back as the
    // single run "ab".
    if (last.hasColor == r.hasColor && (!r.hasColor || last.color == r.color) && last.bold == r.bold &&
        last.italic == r.italic && last.size == r.size) {
      last.text.append(text);
      return;
    }
  }
  r.text = std::string(text);
  runs.push_back(std::move(r));
}

// Walks the text, calling `onText` for plain stretches and `onTag` for each tag that is not dropped.
template <class OnText, class OnTag>
void Walk(std::string_view s, OnText onText, OnTag onTag) {
  Style st;
  size_t plainStart = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    Tag tag = ReadTag(s.substr(i));
    if (tag.kind == TagKind::None) {
      // plainStart stays behind, so the '<' remains in the plain stretch. Stepping one byte lets a
      // real tag right after it be found, as in "<<b>".
      ++i;
      continue;
    }
    // Must come before the switch: this stretch belongs to the style in force before the tag.
    onText(st, s.substr(plainStart, i - plainStart));
    switch (tag.kind) {
      case TagKind::ColorOpen: st.colors.push_back(tag.color); break;
      // Each kind closes on its own, so overlapping tags such as "<b><i></b></i>" work. A close
      // with nothing open changes no style but is still cut from the text and reported to onTag.
      case TagKind::ColorClose: if (!st.colors.empty()) st.colors.pop_back(); break;
      case TagKind::SizeOpen: st.sizes.push_back(tag.size); break;
      case TagKind::SizeClose: if (!st.sizes.empty()) st.sizes.pop_back(); break;
      case TagKind::BoldOpen: ++st.bold; break;
      case TagKind::BoldClose: if (st.bold > 0) --st.bold; break;
      case TagKind::ItalicOpen: ++st.italic; break;
      case TagKind::ItalicClose: if (st.italic > 0) --st.italic; break;
      case TagKind::None: break;
    }
    onTag();
    i += tag.length;
    plainStart = i;
  }
  // Delivers the tail, or the whole text when it holds no tags.
  onText(st, s.substr(plainStart));
}

struct Named {
  const char* name;
  Color color;
};
const Named kNames[] = {
    {"aqua", {0, 1, 1}},        {"black", {0, 0, 0}},         {"blue", {0, 0, 1}},
    {"brown", {0.647f, 0.165f, 0.165f}}, {"cyan", {0, 1, 1}}, {"darkblue", {0, 0, 0.627f}},
    {"fuchsia", {1, 0, 1}},     {"green", {0, 0.502f, 0}},    {"grey", {0.502f, 0.502f, 0.502f}},
    {"gray", {0.502f, 0.502f, 0.502f}}, {"lightblue", {0.678f, 0.847f, 0.902f}}, {"lime", {0, 1, 0}},
    {"magenta", {1, 0, 1}},     {"maroon", {0.502f, 0, 0}},   {"navy", {0, 0, 0.502f}},
    {"olive", {0.502f, 0.502f, 0}}, {"orange", {1, 0.647f, 0}}, {"purple", {0.502f, 0, 0.502f}},
    {"red", {1, 0, 0}},         {"silver", {0.753f, 0.753f, 0.753f}}, {"teal", {0, 0.502f, 0.502f}},
    {"white", {1, 1, 1}},       {"yellow", {1, 1, 0}},
};

}  // namespace

// Names are matched exactly, in lower case. `out` is written only on success.
bool RichText::ParseColor(std::string_view v, Color& out) {
  if (!v.empty() && v[0] == '#') {
    std::string_view h = v.substr(1);
    int n = (int)h.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int digits[8] = {};
    for (int i = 0; i < n; ++i)
      if ((digits[i] = HexDigit(h[i])) < 0) return false;
    float c[4] = {1, 1, 1, 1};
    // Three or six digits carry no alpha, so c[3] keeps its 1.
    int channels = (n == 3 || n == 6) ? 3 : 4;
    for (int k = 0; k < channels; ++k) {
      // A single digit is doubled by multiplying by 17: 8 becomes 136, the same as "88". In the
      // long form "80" is 8 * 16 + 0 = 128.
      int value = n <= 4 ? digits[k] * 17 : digits[2 * k] * 16 + digits[2 * k + 1];
      c[k] = value / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  for (const Named& n : kNames)
    if (v == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
  std::vector<TextRun> runs;
  Walk(text, [&](const Style& st, std::string_view plain) { Append(runs, st, plain); }, [] {});
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  Walk(text, [&](const Style&, std::string_view plain) { out.append(plain); }, [] {});
  return out;
}

int RichText::CountUnits(std::string_view text) {
  int units = 0;
  Walk(
      text,
      [&](const Style&, std::string_view plain) {
        for (unsigned char c : plain)
          if ((c & 0xC0) != 0x80) ++units;
      },
      [&] { ++units; });
  return units;
}

}  // namespace eng
