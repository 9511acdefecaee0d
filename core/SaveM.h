// The saved-game format: how every key of a slot is spelled, which literals exist and in which form,
// and a reader that tells an absent value from one of the wrong type. SystemManager's save and load
// (SystemManagerSave.cpp) are the only writers and readers of the fleet; the title screen and the
// save panel read the header and the date through HeaderKey and SlotKey.
//
// A key is a literal followed by numbers and the scene name, joined by "_" in one of six forms (see
// Form). The literals are a stored format: a slot written by one build is read by the next, so they
// never change spelling, including the ones that start with "_" and the ones that do not.
//
// Surprising: the weapon form puts its index after the scene name ("..._0_1_Solar01_3"), every
// other form puts its numbers before it.
#pragma once
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace savegame {

inline constexpr int kSlotCount = 3;

// Header and date.
inline constexpr const char* kHeader = "SceneManager";
inline constexpr const char* kYear = "timeYear_";
inline constexpr const char* kMonth = "timemoth_";
inline constexpr const char* kDay = "timeday_";
// Fleet, after the last captain, blueprint count.
inline constexpr const char* kCaptainCount = "_PlayerCaptainList_Count_";
inline constexpr const char* kLastStation = "_laststationID_";
inline constexpr const char* kWarNum = "_PlayergameTypewarNum_";
inline constexpr const char* kBlueprintCount = "NewitemDatex_count_";
// Hold entry k of captain c.
inline constexpr const char* kHoldNum = "_captainDateX_StoreItemNum";
inline constexpr const char* kHoldId = "_captainDateX_StoreId";
inline constexpr const char* kHoldCount = "captainDateX_StoreItemNumCount";
// Hangar bay b of captain c's ship.
inline constexpr const char* kBayMax = "ship_ShipDateX_fighterMaxNumList";
inline constexpr const char* kBayNum = "ship_ShipDateX_fighterNumList";
inline constexpr const char* kBayId = "ship_ShipDateX_fighterIDList";
// The captain values the load picks templates by.
inline constexpr const char* kCaptainId = "_captainDateX_Id";
inline constexpr const char* kShipObName = "ship_ShipDateX_ShipOBName";
inline constexpr const char* kShipId = "ship_ShipDateX_ShipID";
// Store slot w of the player's weapon store; mount m of a ship.
inline constexpr const char* kStoreHave = "playerStore_weapon_weapon_have";
inline constexpr const char* kStoreIndex = "playerStore_weapon_weapon_index";
inline constexpr const char* kStoreId = "playerStore_weapon_weapon_id";
inline constexpr const char* kMountIndex = "weapon_weapon_index";
inline constexpr const char* kMountMother = "weapon_weapon_Mother_index";
inline constexpr const char* kMountId = "weapon_weapon_id";
inline constexpr const char* kHaveMarker = "have";

enum class Form {
  Header,     // literal, s
  Slot,       // literal, s, "_", N
  Captain,    // literal, c, "_", s, "_", N
  Entry,      // literal, c, "_", k or b, "_", s, "_", N
  Weapon,     // literal, c, "_", s, "_", N, "_", w or m
  Blueprint,  // literal, d, "_", s, "_", N
};

struct Family {
  const char* literal;
  Form form;
};

// Every literal of the format with its form, in the order a save writes them.
const std::vector<Family>& Families();

std::string HeaderKey(int s);
std::string SlotKey(std::string_view literal, int s, std::string_view scene);
std::string CaptainKey(std::string_view literal, int c, int s, std::string_view scene);
std::string EntryKey(std::string_view literal, int c, int k, int s, std::string_view scene);
std::string WeaponKey(std::string_view literal, int c, int s, std::string_view scene, int w);
std::string BlueprintKey(std::string_view literal, int d, int s, std::string_view scene);

bool IsSlot(int s);
// "MainUI", "Solar01" or "SolarWargame": the only names a slot's header may carry into a load.
bool IsGameScene(std::string_view scene);
// The scene recorded in slot s's header when it is one of the game's scenes, else "".
std::string SlotScene(int s);

// Whether `key` is one of slot s's keys saved in one of `scenes`: some literal of the format in its
// own form, with s and that scene in their places. Keys of other slots, of other scenes and keys
// that are not the format's never match.
bool IsSlotKey(std::string_view key, int s, const std::vector<std::string>& scenes);

// IsSlotKey for one slot and set of scenes, made once to test many keys.
class SlotKeyMatcher {
 public:
  SlotKeyMatcher(int s, const std::vector<std::string>& scenes);
  bool operator()(std::string_view key) const;

 private:
  std::string slot_;
  std::string header_;
  std::vector<std::string> scenes_;
  std::vector<std::string> tails_;  // per scene: "_<s>_<scene>" and the same with "_" after it
};

// Reads the values of one slot from the preference store. An absent key reads as 0, 0.0 or "" without
// a word, as the store itself reads it. A key that holds another type, a malformed row (text in a
// number key, an int beyond 32 bits: see eng::PrefEntry), or a number outside the range the caller
// gives (NaN and infinities are outside every range), is std::nullopt with one error line naming it,
// and counts in `bad`. An absent key that the store may have lost when it repaired a damaged file
// (eng::PrefStore::MayHaveLost) is std::nullopt as well, so that its field keeps what it had: it goes
// into `lost`, and into the LostKeys gathering for the load under way, which names them all at once.
class SlotReader {
 public:
  std::optional<int> GetInt(const std::string& key, int lo = std::numeric_limits<int>::min(),
                            int hi = std::numeric_limits<int>::max());
  std::optional<float> GetFloat(const std::string& key, float lo = -std::numeric_limits<float>::max(),
                                float hi = std::numeric_limits<float>::max());
  // A float above `lo` and at most `hi`: for maxima, which no ship has at 0.
  std::optional<float> GetAbove(const std::string& key, float lo, float hi);
  std::optional<std::string> GetString(const std::string& key);
  // As above, but an absent key is std::nullopt: for keys whose presence itself tells something.
  std::optional<int> Int(const std::string& key, int lo = std::numeric_limits<int>::min(),
                         int hi = std::numeric_limits<int>::max());
  std::optional<std::string> String(const std::string& key);

  int bad = 0;                    // values skipped so far
  std::vector<std::string> lost;  // absent keys the store may have lost
};

// While it lives, gathers the keys that every SlotReader finds lost (see above), so that one load names
// them in one line. The innermost of nested ones gathers.
class LostKeys {
 public:
  LostKeys();
  ~LostKeys();
  LostKeys(const LostKeys&) = delete;
  LostKeys& operator=(const LostKeys&) = delete;
  const std::vector<std::string>& keys() const { return keys_; }
  static void Add(const std::string& key);

 private:
  std::vector<std::string> keys_;
  LostKeys* outer_;
};

}  // namespace savegame
