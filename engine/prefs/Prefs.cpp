#include "engine/prefs/Prefs.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/log/UserDirs.h"

namespace eng {

namespace {
std::unique_ptr<PrefStore>& Current() {
  static std::unique_ptr<PrefStore> store;
  return store;
}
bool fallback = false;  // the current store is the memory one that stands in for a file
}  // namespace

std::string Prefs::DefaultPath() {
  return (UserDir("XDG_DATA_HOME", ".local/share") / Log::productName() / "prefs.sqlite3").string();
}

bool Prefs::Open(const std::string& path) {
  std::unique_ptr<PrefStore>& store = Current();
  if (store && store->InTransaction())
    throw PrefsError("prefs: cannot switch stores inside a transaction");
  store.reset();  // closed before opening, so that reopening the same file sees all of it
  fallback = false;
  try {
    store = std::make_unique<PrefStore>(path);
    return true;
  } catch (const PrefsError& e) {
    Log::Error(Format("%s; settings and saved games are kept in memory only until the game ends", e.what()));
    store = std::make_unique<PrefStore>(PrefStore::kMemory);
    fallback = true;
    return false;
  }
}

void Prefs::Close() {
  std::unique_ptr<PrefStore>& store = Current();
  if (store && store->InTransaction()) throw PrefsError("prefs: cannot close the store inside a transaction");
  store.reset();
  fallback = false;
}

bool Prefs::IsFallback() { return Current() && fallback; }

PrefStore& Prefs::Store() {
  if (!Current()) OpenDefault();
  return *Current();
}

}  // namespace eng
