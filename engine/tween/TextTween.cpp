#include "engine/tween/TextTween.h"

#include <cctype>
#include <cmath>

namespace eng {

namespace {

// Length of a tag starting at text[i] ('<'), or 0 when it is just a '<' character. A tag is
// <name>, <name=value> or </name>, with a name of letters.
size_t TagLength(const std::string& s, size_t i) {
  size_t j = i + 1;
  if (j < s.size() && s[j] == '/') ++j;
  size_t nameStart = j;
  while (j < s.size() && std::isalpha((unsigned char)s[j])) ++j;
  if (j == nameStart || j >= s.size()) return 0;
  if (s[j] == '=') {
    while (j < s.size() && s[j] != '>' && s[j] != '<') ++j;
    if (j >= s.size() || s[j] != '>') return 0;
  } else if (s[j] != '>') {
    return 0;
  }
  return j - i + 1;
}

size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte: keep it as its own unit rather than lose it
}

bool IsTag(const std::string& u) { return u.size() > 2 && u[0] == '<' && u.back() == '>'; }
bool IsClosing(const std::string& u) { return IsTag(u) && u[1] == '/'; }
std::string TagName(const std::string& u) {
  size_t b = IsClosing(u) ? 2 : 1, e = b;
  while (e < u.size() && std::isalpha((unsigned char)u[e])) ++e;
  return u.substr(b, e - b);
}

// Appends units [begin, end), dropping closing tags with no opener in the range and closing the
// openers the range leaves open.
void AppendBalanced(const std::vector<std::string>& units, size_t begin, size_t end, std::string& out) {
  std::vector<std::string> open;
  for (size_t i = begin; i < end; ++i) {
    const std::string& u = units[i];
    if (IsClosing(u)) {
      if (open.empty() || open.back() != TagName(u)) continue;
      open.pop_back();
    } else if (IsTag(u)) {
      open.push_back(TagName(u));
    }
    out += u;
  }
  for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + *it + ">";
}

}  // namespace

TextTween::TextTween(std::function<std::string()> get, std::function<void(const std::string&)> set,
                     std::string text, float duration)
    : TweenCore(duration), get_(std::move(get)), set_(std::move(set)), text_(std::move(text)), to_(Units(text_)) {}

std::vector<std::string> TextTween::Units(const std::string& text) {
  std::vector<std::string> units;
  size_t i = 0;
  while (i < text.size()) {
    size_t n = text[i] == '<' ? TagLength(text, i) : 0;
    if (n == 0) n = Utf8Length((unsigned char)text[i]);
    n = std::min(n, text.size() - i);
    units.push_back(text.substr(i, n));
    i += n;
  }
  return units;
}

std::string TextTween::Compose(const std::vector<std::string>& from, const std::vector<std::string>& to,
                               size_t shown) {
  shown = std::min(shown, to.size());
  std::string out;
  AppendBalanced(to, 0, shown, out);
  if (shown < from.size()) AppendBalanced(from, shown, from.size(), out);
  return out;
}

void TextTween::Begin() {
  start_ = get_ ? get_() : std::string();
  from_ = Units(start_);
}

void TextTween::Apply(float e) {
  size_t shown = e >= 1.0f ? to_.size() : size_t(std::floor(double(e) * to_.size()));
  // The end always lands, even when no unit changed on the way (an empty text replacing another).
  if (shown == lastShown_ && e < 1.0f) return;
  lastShown_ = shown;
  // The ends are the texts exactly as given, whatever markup they hold.
  if (e >= 1.0f) set_(text_);
  else if (e <= 0.0f) set_(start_);
  else set_(Compose(from_, to_, shown));
}

}  // namespace eng
