#include "engine/prefs/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <thread>

#include "engine/log/Log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// The one table. A file whose `prefs` table was made by anything else is not ours. SQLite keeps the
// text of a CREATE without its IF NOT EXISTS, so kSchema is what a store made by kCreate holds.
#define PREFS_TABLE                                                 \
  "prefs (key TEXT PRIMARY KEY NOT NULL, "                          \
  "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), " \
  "value) WITHOUT ROWID"
constexpr const char* kSchema = "CREATE TABLE " PREFS_TABLE;
constexpr const char* kCreate = "CREATE TABLE IF NOT EXISTS " PREFS_TABLE;
#undef PREFS_TABLE

constexpr int kBusyMs = 5000;  // how long a statement waits for another process's write to end
constexpr auto kOpeningWait = std::chrono::seconds(10);  // ... and an open for another's check of the file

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

// What a malformed row holds, in words: "an int row holding 1.5".
std::string Describe(const std::string& type, sqlite3_stmt* s, int col) {
  std::string held;
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER:
      held = Format("%lld", static_cast<long long>(sqlite3_column_int64(s, col)));
      break;
    case SQLITE_FLOAT:
      held = Format("%.9g", sqlite3_column_double(s, col));
      break;
    case SQLITE_NULL:
      held = "nothing";
      break;
    case SQLITE_BLOB:
      held = Format("%d bytes of data", sqlite3_column_bytes(s, col));
      break;
    default: {
      std::string text = ColumnString(s, col);
      if (text.size() > 40) {
        size_t cut = 40;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        text = text.substr(0, cut) + "...";
      }
      held = "the text \"" + text + "\"";
    }
  }
  return Format("%s %s row holding %s", type == "int" ? "an" : "a", type.c_str(), held.c_str());
}

// The row in columns (type, value): a value, or malformed when it holds what no write of ours gives.
PrefEntry Decode(sqlite3_stmt* s, int typeCol, int valueCol) {
  PrefEntry e;
  e.state = PrefEntry::State::kValue;
  const std::string type = ColumnString(s, typeCol);
  const int storage = sqlite3_column_type(s, valueCol);
  if (type == "int" && storage == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(s, valueCol);
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      e.value = int(v);
      return e;
    }
  } else if (type == "float") {
    if (storage == SQLITE_NULL) {
      e.value = std::numeric_limits<float>::quiet_NaN();
      return e;
    }
    const double v = sqlite3_column_double(s, valueCol);
    // Infinities are written as they are; a finite double past a float's range is not ours.
    if ((storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) &&
        (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max())) {
      e.value = static_cast<float>(v);
      return e;
    }
  } else if (type == "string" && storage == SQLITE_TEXT) {
    e.value = ColumnString(s, valueCol);
    return e;
  }
  e.state = PrefEntry::State::kMalformed;
  e.stored = Describe(type, s, valueCol);
  return e;
}

// Sets (or converts) this descriptor's lock on byte 0 without waiting; 0 or the errno.
int SetLock(int fd, short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &range) == 0 ? 0 : errno;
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
  try {
    bool alone = true;  // a memory store is its process's own
    if (path_ != kMemory) {
      std::error_code ec;
      fs::path dir = fs::path(path_).parent_path();
      if (!dir.empty()) fs::create_directories(dir, ec);
      alone = LockFile();
    }
    std::string problem = Connect();
    if (!problem.empty()) {
      Disconnect();
      if (!alone)  // moving it would take the file from under the other instance's writes
        throw PrefsError(
            Format("prefs: %s looks damaged (%s), but another instance of the game has it open, so it "
                   "is left as it is",
                   path_.c_str(), problem.c_str()));
      damagedBackup_ = MoveAside(path_);
      Log::Error(Format("prefs: %s is damaged (%s); moved it to %s and started an empty store", path_.c_str(),
                        problem.c_str(), damagedBackup_.c_str()));
      problem = Connect();
      if (!problem.empty()) Fail("cannot start a fresh store", problem);
    }
    if (alone) ShareLock();
  } catch (...) {
    Disconnect();  // the destructor does not run for a constructor that throws
    Unlock();
    throw;
  }
}

PrefStore::~PrefStore() {
  Disconnect();
  Unlock();  // after the connection, so that the next to check the file finds it closed
}

// Byte 0 of the lock file: shared while the store is open, exclusive while it is checked and made.
// Open file description locks, so two stores of one process exclude each other too, and closing
// another descriptor of the file drops nothing.
bool PrefStore::LockFile() {
  const std::string lockPath = path_ + ".lock";
  lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0)
    throw PrefsError(Format("prefs: cannot open %s: cannot open its lock file %s: %s", path_.c_str(), lockPath.c_str(),
                            std::strerror(errno)));
  auto lock = [this](short type) { return SetLock(lockFd_, type); };
  auto held = [](int err) { return err == EAGAIN || err == EACCES; };
  auto unsupported = [&](int err) {
    Log::Warning(Format("prefs: cannot lock %s (%s); the store is used as if another instance had it open",
                        lockPath.c_str(), std::strerror(err)));
    return false;
  };
  int err = lock(F_WRLCK);
  if (err == 0) return true;
  if (!held(err)) return unsupported(err);
  // Another instance has the store open, or is checking it: wait until it may be shared.
  const auto deadline = std::chrono::steady_clock::now() + kOpeningWait;
  while (held(err = lock(F_RDLCK))) {
    if (std::chrono::steady_clock::now() > deadline)
      throw PrefsError(Format("prefs: cannot open %s: another instance has been opening it for %lld s", path_.c_str(),
                              static_cast<long long>(std::chrono::seconds(kOpeningWait).count())));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return err == 0 ? false : unsupported(err);
}

void PrefStore::ShareLock() {
  if (lockFd_ < 0) return;
  // A conversion: no other process can take the lock in between.
  if (int err = SetLock(lockFd_, F_RDLCK))
    Log::Warning(Format("prefs: %s.lock stays exclusive (%s): no other instance can open the store while this one runs",
                        path_.c_str(), std::strerror(err)));
}

void PrefStore::Unlock() {
  if (lockFd_ >= 0) close(lockFd_);  // drops the lock
  lockFd_ = -1;
}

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
  sqlite3_busy_timeout(db_, kBusyMs);  // another instance of the game may be writing

  // One-row statements; a damaged file shows up on the first one that reads it.
  auto query = [this](const char* sql, std::string* out, std::string* problem) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW && out) *out = ColumnString(s, 0);
      if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    std::string err = rc == SQLITE_OK ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(s);
    if (rc == SQLITE_OK) return true;
    if (!IsDamage(rc)) Fail(Format("cannot run \"%s\"", sql), err);
    *problem = err;
    return false;
  };
  std::string problem, check, sql, tables;
  if (!query("PRAGMA quick_check", &check, &problem)) return problem;
  if (check != "ok") {  // one line of SQLite's report is enough for the log
    std::replace(check.begin(), check.end(), '\n', ' ');
    return "integrity check: " + check.substr(0, 120);
  }
  // The table is looked for and made in one transaction, so that another process cannot make it in
  // between (and this one find "other tables" or fail to make it).
  if (!query("BEGIN IMMEDIATE", nullptr, &problem)) return problem;
  auto rollBack = [&] { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); };
  try {
    if (!query("SELECT sql FROM sqlite_master WHERE name = 'prefs'", &sql, &problem) ||
        !query("SELECT count(*) FROM sqlite_master", &tables, &problem)) {
      rollBack();
      return problem;
    }
    if (sql.empty() && tables != "0") problem = "it holds other tables and no preference table";
    if (!sql.empty() && sql != kSchema) problem = "its prefs table has another layout";
    if (!problem.empty()) {
      rollBack();
      return problem;
    }
    if (sql.empty() && !query(kCreate, nullptr, &problem)) {
      rollBack();
      return problem;
    }
    if (!query("COMMIT", nullptr, &problem)) {
      rollBack();
      return problem;
    }
  } catch (...) {
    rollBack();
    throw;
  }

  // WAL: a commit is atomic and a crash leaves the old or the new content. NORMAL: a commit does
  // not wait for the disk (a process kill loses nothing; Save() checkpoints for power cuts).
  std::string mode;
  if (!query("PRAGMA journal_mode=WAL", &mode, &problem)) return problem;
  if (path_ != kMemory && mode != "wal")
    Log::Warning(Format("prefs: %s runs in journal mode %s, not WAL", path_.c_str(), mode.c_str()));
  if (!query("PRAGMA synchronous=NORMAL", &mode, &problem)) return problem;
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

PrefEntry PrefStore::Find(const std::string& key) const {
  sqlite3_stmt* s = stmts_[kGet];
  ResetOnExit reset{s};
  sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return Decode(s, 0, 1);
  if (rc != SQLITE_DONE)
    Log::Error(Format("prefs %s: cannot read \"%s\": %s", path_.c_str(), key.c_str(), sqlite3_errmsg(db_)));
  return {};
}

std::optional<PrefValue> PrefStore::Get(const std::string& key) const {
  PrefEntry e = Find(key);
  if (e.state == PrefEntry::State::kMalformed)
    Log::Warning(
        Format("prefs %s: key \"%s\" holds a malformed value (%s)", path_.c_str(), key.c_str(), e.stored.c_str()));
  if (e.state != PrefEntry::State::kValue) return std::nullopt;
  return std::move(e.value);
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
    if (PrefEntry e = Decode(s, 1, 2); e.state == PrefEntry::State::kValue)
      all.emplace(ColumnString(s, 0), std::move(e.value));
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
  // A passive checkpoint does not wait: it is busy while another process checkpoints the same file,
  // which may have begun before this process's last commit. Try again until that one is done.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMs);
  int rc;
  while ((rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr)) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (rc != SQLITE_OK) Fail("cannot flush to disk", sqlite3_errmsg(db_));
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
