/*
 * Checks key codes and converts them to and from lower-case names. Digits and letters need no
 * table, because their code is the ASCII value of the character that names them; other keys are
 * looked up in kNamed. A key outside those two ranges therefore needs a row there to be valid, to
 * have a name and to be found by it.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {

namespace {

struct Named {
  KeyCode key;
  const char* name;
};

// Keys whose names are not a single letter or digit.
constexpr Named kNamed[] = {
    {KeyCode::Backspace, "backspace"}, {KeyCode::Tab, "tab"},          {KeyCode::Return, "return"},
    {KeyCode::Escape, "escape"},       {KeyCode::Space, "space"},      {KeyCode::Delete, "delete"},
    {KeyCode::UpArrow, "up"},          {KeyCode::DownArrow, "down"},   {KeyCode::RightArrow, "right"},
    {KeyCode::LeftArrow, "left"},      {KeyCode::Insert, "insert"},    {KeyCode::Home, "home"},
    {KeyCode::End, "end"},             {KeyCode::PageUp, "page up"},   {KeyCode::PageDown, "page down"},
    {KeyCode::F1, "f1"},               {KeyCode::F2, "f2"},            {KeyCode::F3, "f3"},
    {KeyCode::F4, "f4"},               {KeyCode::F5, "f5"},            {KeyCode::F6, "f6"},
    {KeyCode::F7, "f7"},               {KeyCode::F8, "f8"},            {KeyCode::F9, "f9"},
    {KeyCode::F10, "f10"},             {KeyCode::F11, "f11"},          {KeyCode::F12, "f12"},
    {KeyCode::RightShift, "right shift"}, {KeyCode::LeftShift, "left shift"},
    {KeyCode::RightControl, "right ctrl"}, {KeyCode::LeftControl, "left ctrl"},
    {KeyCode::RightAlt, "right alt"},  {KeyCode::LeftAlt, "left alt"},
    {KeyCode::Mouse0, "mouse 0"},      {KeyCode::Mouse1, "mouse 1"},   {KeyCode::Mouse2, "mouse 2"},
    {KeyCode::Mouse3, "mouse 3"},      {KeyCode::Mouse4, "mouse 4"},
};

// Single-character names live in one static table so the returned views stay valid.
const std::array<char, 2 * 128>& CharNames() {
  static const std::array<char, 2 * 128> table = [] {
    std::array<char, 2 * 128> t{};
    // Each character is followed by a zero: 'a' is 97, so its name starts at index 194.
    for (int c = 0; c < 128; ++c) t[2 * c] = static_cast<char>(c);
    return t;
  }();
  return table;
}

}  // namespace

// Accepts 0, the code for no key, although KeyCodeName gives an empty name for it.
bool IsValidKeyCode(int v) {
  if (v == 0) return true;
  if ((v >= '0' && v <= '9') || (v >= 'a' && v <= 'z')) return true;
  for (const Named& n : kNamed)
    if (static_cast<int>(n.key) == v) return true;
  return false;
}

std::string_view KeyCodeName(KeyCode key) {
  int v = static_cast<int>(key);
  if ((v >= '0' && v <= '9') || (v >= 'a' && v <= 'z')) return {&CharNames()[2 * v], 1};
  for (const Named& n : kNamed)
    if (n.key == key) return n.name;
  return {};
}

KeyCode KeyCodeFromName(std::string_view name) {
  std::string lower(name);
  // The cast matters because tolower is undefined for negative values, which a plain char may
  // hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Single characters are settled here without the table: "A" becomes 'a', code 97, while "+"
  // gives None. Empty and unknown names fall through to None below.
  if (lower.size() == 1) {
    char c = lower[0];
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) return static_cast<KeyCode>(c);
    return KeyCode::None;
  }
  for (const Named& n : kNamed)
    if (lower == n.name) return n.key;
  return KeyCode::None;
}

}  // namespace eng
