// What the title screen and the in-game save panel show of a saved slot: the scene it was saved in
// and its date, read from the slot's header and date keys (core/SaveM.h).
//
// Only a slot whose header names one of the game's playable scenes counts as saved; any other
// name, a value of the wrong type or a store that cannot be read gives an empty scene, so that
// slot is never loaded. A slot whose header or date is unreadable, or was lost with a damaged store,
// is `damaged`.
#pragma once
#include <string>

namespace saveslots {

struct Slot {
  std::string scene;    // "" when the slot holds no game to load
  std::string date;     // year "-" month "-" day; "0-0-0" for absent keys
  bool damaged = false;  // a key of the header or date held a value of the wrong type, or was lost
};

Slot Read(int s);

// The captions. A date of 5 characters or fewer (0-0-0: nothing saved) reads "空".
std::string TitleCaption(const Slot& slot);     // "无限战役\n 星际时间 -" + date
std::string PanelCaption(const Slot& slot);     // "无限战役\n 时间 -" + date
std::string SavedCaption(int s, const std::string& date);  // "存档1\n 星际时间 -" + date, right after a save

inline constexpr const char* kEmpty = "空";
inline constexpr const char* kDamaged = "存档损坏";
inline constexpr const char* kSaveFailed = "保存失败";

}  // namespace saveslots
