#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/log/Log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// The one table. A file whose `prefs` table was made by anything else is not ours.
constexpr const char* kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID";

// Statement texts, indexed by PrefStore::Sql. Keys and values are always bound, never put in the text.
constexpr const char* kSqlText[] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key FROM prefs WHERE key >= ?1 ORDER BY key",
    "SELECT key, type, value FROM prefs ORDER BY key",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SAVEPOINT nested",
    "RELEASE nested",
    "ROLLBACK TO nested",
};

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets a statement (and drops its bindings) when a read leaves scope, so that no statement keeps a
// read transaction open.
struct ResetOnExit {
  sqlite3_stmt* s;
  ~ResetOnExit() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

std::string ColumnString(sqlite3_stmt* s, int col) {
  const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// The value in columns (type, value), or nullopt when the row does not hold a value we could store.
std::optional<PrefValue> Decode(sqlite3_stmt* s, int typeCol, int valueCol) {
  const std::string type = ColumnString(s, typeCol);
  const int storage = sqlite3_column_type(s, valueCol);
  if (type == "int" && storage == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(s, valueCol);
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return PrefValue(int(v));
  } else if (type == "float") {
    if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
    if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
      return PrefValue(static_cast<float>(sqlite3_column_double(s, valueCol)));
  } else if (type == "string" && storage == SQLITE_TEXT) {
    return PrefValue(ColumnString(s, valueCol));
  }
  return std::nullopt;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%SZ", &tm);
  return buf;
}

// Moves a damaged database and its journals out of the way; returns the new name of the file.
std::string MoveAside(const std::string& path) {
  std::error_code ec;
  std::string backup = path + ".damaged-" + UtcStamp();
  for (int n = 2; fs::exists(backup, ec); ++n) backup = path + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
  fs::rename(path, backup, ec);
  if (ec) throw PrefsError(Format("prefs: %s is damaged and cannot be moved aside: %s", path.c_str(),
                                  ec.message().c_str()));
  for (const char* journal : {"-wal", "-journal"}) {
    if (fs::exists(path + journal, ec)) fs::rename(path + journal, backup + journal, ec);
  }
  fs::remove(path + "-shm", ec);
  return backup;
}

}  // namespace

PrefStore::PrefStore(const std::string& path) : path_(path) {
  if (path_ != kMemory) {
    std::error_code ec;
    fs::path dir = fs::path(path_).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
  }
  try {
    std::string problem = Connect();
    if (problem.empty()) return;
    Disconnect();
    damagedBackup_ = MoveAside(path_);
    Log::Error(Format("prefs: %s is damaged (%s); moved it to %s and started an empty store", path_.c_str(),
                      problem.c_str(), damagedBackup_.c_str()));
    problem = Connect();
    if (!problem.empty()) Fail("cannot start a fresh store", problem);
  } catch (...) {
    Disconnect();  // the destructor does not run for a constructor that throws
    throw;
  }
}

PrefStore::~PrefStore() { Disconnect(); }

std::string PrefStore::Connect() {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Disconnect();
    throw PrefsError(Format("prefs: cannot open %s: %s", path_.c_str(), why.c_str()));
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    Disconnect();
    throw PrefsError(Format("prefs: %s is read-only", path_.c_str()));
  }
  sqlite3_busy_timeout(db_, 2000);  // ms; another instance of the game may be writing

  // One-row queries; a damaged file shows up on the first one that reads it.
  auto query = [this](const char* sql, std::string* out, std::string* problem) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) *out = ColumnString(s, 0);
      if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    std::string err = rc == SQLITE_OK ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(s);
    if (rc == SQLITE_OK) return true;
    if (!IsDamage(rc)) Fail(Format("cannot read %s", path_.c_str()), err);
    *problem = err;
    return false;
  };
  std::string problem, check, sql, tables;
  if (!query("PRAGMA quick_check", &check, &problem)) return problem;
  if (check != "ok") {  // one line of SQLite's report is enough for the log
    std::replace(check.begin(), check.end(), '\n', ' ');
    return "integrity check: " + check.substr(0, 120);
  }
  if (!query("SELECT sql FROM sqlite_master WHERE name = 'prefs'", &sql, &problem)) return problem;
  if (!query("SELECT count(*) FROM sqlite_master", &tables, &problem)) return problem;
  if (sql.empty() && tables != "0") return "it holds other tables and no preference table";
  if (!sql.empty() && sql != kSchema) return "its prefs table has another layout";

  // WAL: a commit is atomic and a crash leaves the old or the new content. NORMAL: a commit does
  // not wait for the disk (a process kill loses nothing; Save() checkpoints for power cuts).
  std::string mode;
  if (!query("PRAGMA journal_mode=WAL", &mode, &problem)) return problem;
  if (path_ != kMemory && mode != "wal")
    Log::Warning(Format("prefs: %s runs in journal mode %s, not WAL", path_.c_str(), mode.c_str()));
  if (!query("PRAGMA synchronous=NORMAL", &mode, &problem)) return problem;
  if (sql.empty()) {
    char* err = nullptr;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
      std::string why = err ? err : "";
      sqlite3_free(err);
      Fail("cannot create the preference table", why);
    }
  }
  Prepare();
  auto countCommit = [](void* self) {
    ++static_cast<PrefStore*>(self)->commits_;
    return 0;  // 0: let the commit go ahead
  };
  sqlite3_commit_hook(db_, countCommit, this);
  return "";
}

void PrefStore::Prepare() {
  static_assert(sizeof kSqlText / sizeof kSqlText[0] == kSqlCount);
  for (int i = 0; i < kSqlCount; ++i) {
    if (sqlite3_prepare_v3(db_, kSqlText[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr) != SQLITE_OK)
      Fail(Format("cannot prepare \"%s\"", kSqlText[i]), sqlite3_errmsg(db_));
  }
}

void PrefStore::Disconnect() {
  for (sqlite3_stmt*& s : stmts_) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  sqlite3_close_v2(db_);  // rolls back an unfinished transaction
  db_ = nullptr;
}

void PrefStore::Fail(const std::string& what, const std::string& detail) const {
  throw PrefsError(Format("prefs %s: %s: %s", path_.c_str(), what.c_str(), detail.c_str()));
}

void PrefStore::Run(Sql which, const char* what, const std::string* key) {
  sqlite3_stmt* s = stmts_[which];
  int rc = sqlite3_step(s);
  std::string err = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc != SQLITE_DONE) Fail(key ? Format("%s \"%s\"", what, key->c_str()) : std::string(what), err);
}

// --- reads ---

std::optional<PrefValue> PrefStore::Get(const std::string& key) const {
  sqlite3_stmt* s = stmts_[kGet];
  ResetOnExit reset{s};
  sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    std::optional<PrefValue> v = Decode(s, 0, 1);
    if (!v) Log::Warning(Format("prefs %s: key \"%s\" holds a malformed value", path_.c_str(), key.c_str()));
    return v;
  }
  if (rc != SQLITE_DONE)
    Log::Error(Format("prefs %s: cannot read \"%s\": %s", path_.c_str(), key.c_str(), sqlite3_errmsg(db_)));
  return std::nullopt;
}

int PrefStore::GetInt(const std::string& key, int def) const {
  std::optional<PrefValue> v = Get(key);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : def;
}

float PrefStore::GetFloat(const std::string& key, float def) const {
  std::optional<PrefValue> v = Get(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : def;
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
  std::optional<PrefValue> v = Get(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(std::move(*v)) : def;
}

bool PrefStore::HasKey(const std::string& key) const {
  sqlite3_stmt* s = stmts_[kGet];
  ResetOnExit reset{s};
  sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    Log::Error(Format("prefs %s: cannot read \"%s\": %s", path_.c_str(), key.c_str(), sqlite3_errmsg(db_)));
  return rc == SQLITE_ROW;
}

std::vector<std::string> PrefStore::KeysWithPrefix(const std::string& prefix) const {
  // Keys sort bytewise, so those with the prefix are the run that starts at the prefix itself.
  std::vector<std::string> keys;
  sqlite3_stmt* s = stmts_[kKeysFrom];
  ResetOnExit reset{s};
  sqlite3_bind_text(s, 1, prefix.data(), int(prefix.size()), SQLITE_STATIC);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::string key = ColumnString(s, 0);
    if (key.compare(0, prefix.size(), prefix) != 0) return keys;
    keys.push_back(std::move(key));
  }
  if (rc != SQLITE_DONE) Log::Error(Format("prefs %s: cannot list keys: %s", path_.c_str(), sqlite3_errmsg(db_)));
  return keys;
}

std::map<std::string, PrefValue> PrefStore::Snapshot() const {
  std::map<std::string, PrefValue> all;
  sqlite3_stmt* s = stmts_[kAll];
  ResetOnExit reset{s};
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (std::optional<PrefValue> v = Decode(s, 1, 2)) all.emplace(ColumnString(s, 0), std::move(*v));
  }
  if (rc != SQLITE_DONE) Log::Error(Format("prefs %s: cannot list keys: %s", path_.c_str(), sqlite3_errmsg(db_)));
  return all;
}

// --- writes ---

void PrefStore::BeforeWrite(const char* what, const std::string& key) {
  ++writes_;
  if (failAt_ != 0 && writes_ == failAt_) {
    failAt_ = 0;
    Fail(Format("%s \"%s\"", what, key.c_str()), Format("injected failure at write %lld", (long long)writes_));
  }
  // SQLite rolls a whole transaction back by itself on some errors (disk full, I/O): a write after
  // that must not slip out as a commit of its own.
  if (depth_ > 0 && sqlite3_get_autocommit(db_))
    Fail(Format("%s \"%s\"", what, key.c_str()), "the transaction was already rolled back by an earlier failure");
}

void PrefStore::SetInt(const std::string& key, int value) { Set(key, PrefValue(value)); }
void PrefStore::SetFloat(const std::string& key, float value) { Set(key, PrefValue(value)); }
void PrefStore::SetString(const std::string& key, const std::string& value) { Set(key, PrefValue(value)); }

void PrefStore::Set(const std::string& key, const PrefValue& value) {
  BeforeWrite("set", key);
  sqlite3_stmt* s = stmts_[kSet];
  int rc = sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_double(s, 3, *f);  // NaN binds as NULL
  } else {
    const std::string& str = std::get<std::string>(value);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 3, str.data(), int(str.size()), SQLITE_STATIC);
  }
  if (rc != SQLITE_OK) {
    sqlite3_clear_bindings(s);
    Fail(Format("set \"%s\"", key.c_str()), sqlite3_errstr(rc));
  }
  Run(kSet, "set", &key);
}

void PrefStore::DeleteKey(const std::string& key) {
  BeforeWrite("delete", key);
  sqlite3_bind_text(stmts_[kDelete], 1, key.data(), int(key.size()), SQLITE_STATIC);
  Run(kDelete, "delete", &key);
}

void PrefStore::DeleteAll() {
  BeforeWrite("delete", "*");
  Run(kDeleteAll, "delete every key");
}

void PrefStore::SetWriteFailureAt(int n) { failAt_ = n > 0 ? writes_ + n : 0; }

void PrefStore::Save() {
  if (depth_ > 0 || path_ == kMemory) return;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
    Fail("cannot flush to disk", sqlite3_errmsg(db_));
}

// --- transactions ---

void PrefStore::RunTransaction(const std::function<void()>& body) {
  const bool outermost = depth_ == 0;
  if (!outermost && sqlite3_get_autocommit(db_))
    Fail("begin a nested transaction", "the outer transaction was already rolled back by an earlier failure");
  Run(outermost ? kBegin : kSavepoint, "begin a transaction");
  ++depth_;
  try {
    body();
  } catch (...) {
    --depth_;
    Undo(outermost);
    throw;
  }
  --depth_;
  try {
    if (sqlite3_get_autocommit(db_)) Fail("commit", "the transaction was already rolled back by an earlier failure");
    Run(outermost ? kCommit : kRelease, "commit");
  } catch (...) {
    Undo(outermost);
    throw;
  }
}

void PrefStore::Undo(bool outermost) {
  if (sqlite3_get_autocommit(db_)) return;  // SQLite has rolled the whole transaction back already
  try {
    if (outermost) {
      Run(kRollback, "roll back");
    } else {
      Run(kRollbackTo, "roll back to the savepoint");
      Run(kRelease, "release the savepoint");
    }
  } catch (const PrefsError& e) {
    Log::Error(e.what());  // the caller's own exception is the one that propagates
  }
}

}  // namespace eng
