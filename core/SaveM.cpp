/*
 * Spells and recognises the keys of a saved game in the preference store, and reads their values
 * back with checks. Families lists each key literal with the form of what follows it; the key
 * functions build those forms and Matches takes them apart, so a change to one side needs the same
 * change on the other. The SlotReader getters all end in Read, which tells absent, possibly lost,
 * malformed, mistyped and out-of-range values apart. Keys that may be lost are also gathered by
 * the innermost LostKeys object alive.
 */
#include "core/SaveM.h"

#include <cctype>
#include <type_traits>

#include "core/SystemManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace savegame {

// A key whose literal is not listed here is not recognised as part of a slot. One literal may
// begin another, as "ship_ShipDateX_MaxHP" begins "ship_ShipDateX_MaxHP_LV"; that does no harm,
// because Matches wants a digit straight after the literal and so turns down the shorter one.
const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {kHeader, Form::Header},
      {kYear, Form::Slot},
      {kMonth, Form::Slot},
      {kDay, Form::Slot},
      {kCaptainCount, Form::Slot},
      {kHoldNum, Form::Entry},
      {kHoldId, Form::Entry},
      {kHoldCount, Form::Captain},
      {"_captainDateX_shipLevel", Form::Captain},
      {"_captainDateX_shipPoint", Form::Captain},
      {"_captainDateX_MaxshipPoint", Form::Captain},
      {"_captainDateX_money", Form::Captain},
      {"_captainDateX_CampId", Form::Captain},
      {"_captainDateX_shipMaxNum", Form::Captain},
      {"_captainDateX_solarID", Form::Captain},
      {kCaptainId, Form::Captain},
      {"_captainDateX_playerLike", Form::Captain},
      {"_captainDateX_Exp", Form::Captain},
      {"_captainDateX_belonePlayer", Form::Captain},
      {kShipObName, Form::Captain},
      {kShipId, Form::Captain},
      {"ship_ShipDateX_MaxHP", Form::Captain},
      {"ship_ShipDateX_NowHP", Form::Captain},
      {"ship_ShipDateX_MaxEnergy", Form::Captain},
      {"ship_ShipDateX_NowEnergy", Form::Captain},
      {"ship_ShipDateX_shieldNum", Form::Captain},
      {"ship_ShipDateX_captainer", Form::Captain},
      {"ship_ShipDateX_MaxHP_LV", Form::Captain},
      {"ship_ShipDateX_MaxEnergy_LV", Form::Captain},
      {"ship_ShipDateX_energyReback_LV", Form::Captain},
      {"ship_ShipDateX_shieldMaxNum_LV", Form::Captain},
      {"ship_ShipDateX_shieldBackNum_LV", Form::Captain},
      {"ship_ShipDateX_name", Form::Captain},
      {"ship_ShipDateX_enname", Form::Captain},
      {kBayMax, Form::Entry},
      {kBayNum, Form::Entry},
      {kBayId, Form::Entry},
      {kStoreHave, Form::Weapon},
      {kStoreIndex, Form::Weapon},
      {kStoreId, Form::Weapon},
      {"playerStore_weapon_weapon_star", Form::Weapon},
      {"playerStore_weapon_weapon_lvNum", Form::Weapon},
      {"playerStore_weapon_weapon_weight", Form::Weapon},
      {"playerStore_weapon_shield_damge", Form::Weapon},
      {"playerStore_weapon_shipArmo_damge", Form::Weapon},
      {"playerStore_weapon_enrgy_need", Form::Weapon},
      {"playerStore_weapon_missileNum", Form::Weapon},
      {kMountIndex, Form::Weapon},
      {kMountMother, Form::Weapon},
      {kMountId, Form::Weapon},
      {"weapon_weapon_star", Form::Weapon},
      {"weapon_weapon_lvNum", Form::Weapon},
      {"weapon_weapon_weight", Form::Weapon},
      {"weapon_shield_damge", Form::Weapon},
      {"weapon_shipArmo_damge", Form::Weapon},
      {"weapon_enrgy_need", Form::Weapon},
      {"weapon_missileNum", Form::Weapon},
      {kLastStation, Form::Slot},
      {kWarNum, Form::Slot},
      {"itemDatex_id", Form::Blueprint},
      {"itemDatex_second_id", Form::Blueprint},
      {"itemDatex_DesignShipIdRungs", Form::Blueprint},
      {"itemDatex_DesignShipId", Form::Blueprint},
      {"itemDatex_price", Form::Blueprint},
      {kBlueprintCount, Form::Slot},
  };
  return families;
}

namespace {

// The first part follows the literal directly and only later parts get an underscore:
// "_captainDateX_money" with captain 2, slot 1 and scene "Solar01" gives
// "_captainDateX_money2_1_Solar01".
std::string Join(std::string_view literal, std::initializer_list<std::string_view> parts) {
  std::string key(literal);
  bool first = true;
  for (std::string_view p : parts) {
    if (!first) key += '_';
    key += p;
    first = false;
  }
  return key;
}

std::string N(int v) { return std::to_string(v); }

// Takes a plain decimal number (no sign, no leading zero unless it is 0) off the front of `rest`.
bool TakeNumber(std::string_view& rest) {
  size_t n = 0;
  while (n < rest.size() && std::isdigit(static_cast<unsigned char>(rest[n]))) ++n;
  // These are the spellings std::to_string gives for numbers from 0 up, so "0" and "10" pass,
  // while "07" was not written by the key functions.
  if (n == 0 || (n > 1 && rest[0] == '0')) return false;
  rest.remove_prefix(n);
  return true;
}

bool TakeText(std::string_view& rest, std::string_view text) {
  if (rest.substr(0, text.size()) != text) return false;
  rest.remove_prefix(text.size());
  return true;
}

// Each step takes its piece off the front of `rest`, and && stops at the first that fails. Every
// form must use up the whole key, so trailing text makes it fail.
bool Matches(std::string_view key, const Family& f, const std::string& slot, const std::string& scene) {
  std::string_view rest = key;
  if (!TakeText(rest, f.literal)) return false;
  switch (f.form) {
    case Form::Header: return rest == slot;
    // The underscore after the slot keeps slot 1 from claiming the keys of slot 12: after "1" is
    // taken, the next character is "2" and the match fails.
    case Form::Slot: return TakeText(rest, slot) && TakeText(rest, "_") && rest == scene;
    case Form::Captain:
    case Form::Blueprint:
      return TakeNumber(rest) && TakeText(rest, "_") && TakeText(rest, slot) && TakeText(rest, "_") && rest == scene;
    case Form::Entry:
      return TakeNumber(rest) && TakeText(rest, "_") && TakeNumber(rest) && TakeText(rest, "_") &&
             TakeText(rest, slot) && TakeText(rest, "_") && rest == scene;
    case Form::Weapon:
      // Here the scene is not last: the weapon index follows it, so the scene is taken as a prefix
      // and the key must end after the number.
      return TakeNumber(rest) && TakeText(rest, "_") && TakeText(rest, slot) && TakeText(rest, "_") &&
             TakeText(rest, scene) && TakeText(rest, "_") && TakeNumber(rest) && rest.empty();
  }
  return false;
}

const char* TypeName(const eng::PrefValue& v) {
  // The cases follow the order of the alternatives in PrefValue and must change with it.
  switch (v.index()) {
    case 0: return "an integer";
    case 1: return "a float";
    default: return "a string";
  }
}

std::string Shown(int v) { return std::to_string(v); }
std::string Shown(float v) { return eng::Format("%g", static_cast<double>(v)); }
std::string Shown(const std::string& v) { return v; }

template <class T>
bool InRange(const T& v, const T& lo, const T& hi, bool above) {
  // Strings have no range; the bounds passed for them are ignored.
  if constexpr (std::is_same_v<T, std::string>) {
    return true;
  } else {
    return (above ? v > lo : v >= lo) && v <= hi;  // false for NaN
  }
}

// The innermost LostKeys object alive, or null when nobody is gathering.
LostKeys* gathering = nullptr;

// The value of `key` if it holds a T within its range; an absent key gives `absent` (nullopt: absent
// is reported to the caller as such), unless the store may have lost it; anything else, a malformed
// row included, is logged once and counted, and the caller keeps its own value.
template <class T>
std::optional<T> Read(const std::string& key, std::optional<T> absent, const T& lo, const T& hi, bool above,
                      SlotReader& in) {
  const eng::PrefEntry e = eng::Prefs::Store().Find(key);
  if (e.state == eng::PrefEntry::State::kAbsent) {
    // An absent key is normal unless the store may have lost it. A lost key gives no default,
    // since that would pass for a real value; it is recorded but not counted in `bad`.
    if (!eng::Prefs::Store().MayHaveLost(key)) return absent;
    in.lost.push_back(key);
    LostKeys::Add(key);
    return std::nullopt;
  }
  if (e.state == eng::PrefEntry::State::kMalformed) {
    ++in.bad;
    eng::Log::Error(eng::Format("Saved game: \"%s\" holds a malformed value (%s); the value is skipped", key.c_str(),
                                e.stored.c_str()));
    return std::nullopt;
  }
  // The stored type must be exactly T. An integer stored where a float is expected is refused, not
  // converted.
  const T* t = std::get_if<T>(&e.value);
  if (!t) {
    ++in.bad;
    // The empty T is wrapped only to get the name of the expected type.
    eng::Log::Error(eng::Format("Saved game: \"%s\" holds %s, not %s; the value is skipped", key.c_str(),
                                TypeName(e.value), TypeName(eng::PrefValue(T{}))));
    return std::nullopt;
  }
  if (!InRange(*t, lo, hi, above)) {
    ++in.bad;
    if (above)
      eng::Log::Error(
          eng::Format("Saved game: \"%s\" holds %s; it must be above %s and at most %s; the value is "
                      "skipped",
                      key.c_str(), Shown(*t).c_str(), Shown(lo).c_str(), Shown(hi).c_str()));
    else
      eng::Log::Error(eng::Format("Saved game: \"%s\" holds %s, outside %s to %s; the value is skipped", key.c_str(),
                                  Shown(*t).c_str(), Shown(lo).c_str(), Shown(hi).c_str()));
    return std::nullopt;
  }
  return *t;
}

}  // namespace

std::string HeaderKey(int s) { return kHeader + N(s); }
std::string SlotKey(std::string_view literal, int s, std::string_view scene) {
  return Join(literal, {N(s), scene});
}
std::string CaptainKey(std::string_view literal, int c, int s, std::string_view scene) {
  return Join(literal, {N(c), N(s), scene});
}
std::string EntryKey(std::string_view literal, int c, int k, int s, std::string_view scene) {
  return Join(literal, {N(c), N(k), N(s), scene});
}
// The weapon index comes last, behind the scene, unlike the numbers in the other keys.
std::string WeaponKey(std::string_view literal, int c, int s, std::string_view scene, int w) {
  return Join(literal, {N(c), N(s), scene, N(w)});
}
std::string BlueprintKey(std::string_view literal, int d, int s, std::string_view scene) {
  return Join(literal, {N(d), N(s), scene});
}

bool IsSlot(int s) { return s >= 0 && s < kSlotCount; }

// A new scene that can be saved must be added here, or SlotScene treats its saves as empty slots.
bool IsGameScene(std::string_view scene) {
  return scene == "MainUI" || scene == "Solar01" || scene == "SolarWargame";
}

// Returns an empty string for a slot out of range, a header that is absent, empty or unreadable,
// and a scene the game does not have. The local reader's counts are dropped, but a header that may
// be lost still reaches LostKeys.
std::string SlotScene(int s) {
  if (!IsSlot(s)) return "";
  SlotReader in;
  std::optional<std::string> scene = in.String(HeaderKey(s));
  if (!scene || scene->empty()) return "";
  if (!IsGameScene(*scene)) {
    eng::Log::Error(eng::Format("Saved game: slot %d names the scene \"%s\", which the game does not have", s,
                                scene->c_str()));
    return "";
  }
  return *scene;
}

SlotKeyMatcher::SlotKeyMatcher(int s, const std::vector<std::string>& scenes)
    : slot_(N(s)), header_(HeaderKey(s)), scenes_(scenes) {
  // Each scene adds two tails, so even entries are for keys that end with the scene and odd ones
  // for keys where a weapon index follows.
  for (const std::string& scene : scenes) {
    tails_.push_back("_" + slot_ + "_" + scene);
    tails_.push_back("_" + slot_ + "_" + scene + "_");
  }
}

bool SlotKeyMatcher::operator()(std::string_view key) const {
  if (key == header_) return true;
  // Every other key of the slot ends with "_<s>_<scene>", or has it just before the weapon index.
  bool tail = false;
  // A cheap filter that spares most foreign keys the walk through the families. For slot 1 and
  // "Solar01", "weapon_weapon_star0_1_Solar01_4" passes because it contains "_1_Solar01_". A pass
  // proves nothing yet, since that text could stand anywhere in the key; Matches decides.
  for (size_t i = 0; i < tails_.size() && !tail; i += 2)
    tail = key.ends_with(tails_[i]) || key.find(tails_[i + 1]) != std::string_view::npos;
  if (!tail) return false;
  for (const Family& f : Families()) {
    // The header key was already compared in full above.
    if (f.form == Form::Header || !key.starts_with(f.literal)) continue;
    for (const std::string& scene : scenes_)
      if (Matches(key, f, slot_, scene)) return true;
  }
  return false;
}

// Builds a matcher for a single question. To test many keys, make one SlotKeyMatcher and reuse it.
bool IsSlotKey(std::string_view key, int s, const std::vector<std::string>& scenes) {
  return SlotKeyMatcher(s, scenes)(key);
}

// The default for an absent key is not checked against the range: with lo = 1 an absent key still
// gives 0.
std::optional<int> SlotReader::GetInt(const std::string& key, int lo, int hi) {
  return Read<int>(key, 0, lo, hi, false, *this);
}
std::optional<float> SlotReader::GetFloat(const std::string& key, float lo, float hi) {
  return Read<float>(key, 0.0f, lo, hi, false, *this);
}
// Like GetFloat, but `lo` itself is refused: with lo = 0, a stored 0 is an error while 0.1 is
// accepted. An absent key still gives 0.
std::optional<float> SlotReader::GetAbove(const std::string& key, float lo, float hi) {
  return Read<float>(key, 0.0f, lo, hi, true, *this);
}
std::optional<std::string> SlotReader::GetString(const std::string& key) {
  return Read<std::string>(key, std::string(), {}, {}, false, *this);
}
// Here an absent key gives nullopt, as a bad or lost one does; only the reader's `bad` and `lost`
// tell these apart.
std::optional<int> SlotReader::Int(const std::string& key, int lo, int hi) {
  return Read<int>(key, std::nullopt, lo, hi, false, *this);
}
std::optional<std::string> SlotReader::String(const std::string& key) {
  return Read<std::string>(key, std::nullopt, {}, {}, false, *this);
}

// Objects nest like a stack: each remembers the one before it and puts it back when destroyed, so
// they must die in reverse order of creation, as local variables do.
LostKeys::LostKeys() : outer_(gathering) { gathering = this; }
LostKeys::~LostKeys() { gathering = outer_; }
void LostKeys::Add(const std::string& key) {
  // Only the innermost object receives the key; outer ones are not told.
  if (gathering) gathering->keys_.push_back(key);
}

}  // namespace savegame

// Kept for the menu flows that wait a moment before saving; it writes nothing itself.
eng::Routine SystemManager::SaveM(int index, std::string senname) {
  (void)index;
  (void)senname;
  // Without a co_await the function would not be a coroutine and would have to return a Routine
  // itself.
  co_await eng::WaitSeconds{0.1f};
}
