// Prefs: the game's way to its settings and saved games, a static facade over the one open PrefStore
// of the process (see PrefStore.h for types, transactions and damaged files). The first call opens
// the default file, DefaultPath(); Open(path) or OpenMemory() switch to another store, closing the
// current one. Tests reach the fault hook and counters through Store().
//
// What is surprising: opening never fails. When no file can be opened at all (an unwritable folder,
// a locked or read-only file, a damaged file that another instance has open) the error is logged and
// the game runs on a memory store that keeps nothing; Open() then returns false and IsFallback() true.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace eng {

class Prefs {
 public:
  // $XDG_DATA_HOME/<product>/prefs.sqlite3, or ~/.local/share/<product>/prefs.sqlite3 when
  // XDG_DATA_HOME is unset, empty or relative.
  static std::string DefaultPath();
  static bool OpenDefault() { return Open(DefaultPath()); }
  // True when the store at `path` is open (possibly fresh, after moving a damaged file aside).
  // Throws PrefsError when called inside a transaction.
  static bool Open(const std::string& path);
  static void OpenMemory() { Open(PrefStore::kMemory); }
  static void Close();  // the next call opens the default file again
  static PrefStore& Store();
  // True while the store is the memory one that stands in for a file that could not be opened:
  // what is written now is gone when the game ends (a store opened with OpenMemory() is not one).
  static bool IsFallback();

  static int GetInt(const std::string& key, int def = 0) { return Store().GetInt(key, def); }
  static float GetFloat(const std::string& key, float def = 0.0f) { return Store().GetFloat(key, def); }
  static std::string GetString(const std::string& key, const std::string& def = "") {
    return Store().GetString(key, def);
  }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }

  static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
  static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
  static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }

  static std::vector<std::string> Keys() { return Store().Keys(); }
  static std::vector<std::string> KeysWithPrefix(const std::string& prefix) { return Store().KeysWithPrefix(prefix); }
  static std::map<std::string, PrefValue> Snapshot() { return Store().Snapshot(); }

  // All or nothing: see PrefStore::RunTransaction. The body's exception reaches the caller.
  static void RunTransaction(const std::function<void()>& body) { Store().RunTransaction(body); }
};

}  // namespace eng
