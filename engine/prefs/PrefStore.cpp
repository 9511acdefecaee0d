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

// A row of a damaged file, as it is stored, to be written into the fresh store unchanged.
struct RawRow {
  std::string type;
  int storage = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0;
  std::string bytes;  // text or blob
};

// The readable rows of a damaged store, read through SQLite from the moved-aside copy, which is only
// read. A walk through the keys stops at the first page that does not read; the rows past it are
// found again by seeking to ever coarser successors of the last key read, and walking back down from
// there to the broken page. What lies between the last row before a broken stretch and the first row
// after it is a gap: its rows are lost, and their keys are unknown.
class DamagedFile {
 public:
  explicit DamagedFile(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return;
    // Else a file shorter than its header says is refused whole; with it, the pages that are there read.
    sqlite3_exec(db_, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    sqlite3_stmt* schema = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &schema, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(schema) == SQLITE_ROW)
      ours_ = ColumnString(schema, 0) == kSchema;
    sqlite3_finalize(schema);
    const char* texts[] = {"SELECT key, type, value FROM prefs WHERE key >= ?1 ORDER BY key",
                           "SELECT key, type, value FROM prefs WHERE key < ?1 ORDER BY key DESC",
                           "SELECT key, type, value FROM prefs ORDER BY key DESC"};
    for (int i = 0; i < 3 && ours_; ++i)
      ours_ = sqlite3_prepare_v2(db_, texts[i], -1, &stmts_[i], nullptr) == SQLITE_OK;
  }
  ~DamagedFile() {
    for (sqlite3_stmt* s : stmts_) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
  }
  DamagedFile(const DamagedFile&) = delete;
  DamagedFile& operator=(const DamagedFile&) = delete;

  // False when the file is not a store of ours, or its schema does not read: nothing can be carried.
  bool ours() const { return ours_; }

  void ReadAll(std::map<std::string, RawRow>& rows, std::vector<PrefLosses::Gap>& gaps) {
    std::optional<std::string> last;  // the greatest key read in order so far
    std::string start;                // where the next walk up begins
    for (int round = 0; round < kMaxRounds; ++round) {
      const bool whole = Walk(
          kFrom, &start,
          [&](const std::string& key) {
            if (!last || key > *last) last = key;
            return true;
          },
          rows);
      if (whole) return;
      // Reading broke after `last`: find the first place past it that reads again.
      std::optional<std::string> landing;
      bool atEnd = false;
      for (const std::string& probe : Successors(std::max(last.value_or(""), start))) {
        sqlite3_stmt* s = stmts_[kFrom];
        sqlite3_bind_text(s, 1, probe.data(), int(probe.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
          landing = probe;
          atEnd = rc == SQLITE_DONE;
          break;
        }
      }
      // Back down from there (or from the end) to the broken stretch.
      std::optional<std::string> lowest;
      bool joined = false;
      const bool down = Walk(
          landing ? kBelow : kFromEnd, landing ? &*landing : nullptr,
          [&](const std::string& key) {
            joined = last && key <= *last;  // back where the walk up broke: nothing lost in between
            if (!joined) lowest = key;
            return !joined;
          },
          rows);
      if (!joined && !down) gaps.push_back({last, lowest ? lowest : landing});
      if (!landing || atEnd) return;
      start = *landing;
    }
    gaps.push_back({last, std::nullopt});  // far more broken stretches than any file of ours has pages
  }

 private:
  enum { kFrom, kBelow, kFromEnd };
  static constexpr int kMaxRounds = 1 << 16;

  // Steps one of the statements from `bound` while `more` says so, keeping every row it gives; true
  // when it ran out of rows or was stopped, false when the file broke.
  template <class More>
  bool Walk(int which, const std::string* bound, More more, std::map<std::string, RawRow>& rows) {
    sqlite3_stmt* s = stmts_[which];
    if (bound) sqlite3_bind_text(s, 1, bound->data(), int(bound->size()), SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      std::string key = ColumnString(s, 0);
      if (!more(key)) {
        rc = SQLITE_DONE;
        break;
      }
      RawRow row;
      row.type = ColumnString(s, 1);
      row.storage = sqlite3_column_type(s, 2);
      if (row.storage == SQLITE_INTEGER) row.integer = sqlite3_column_int64(s, 2);
      if (row.storage == SQLITE_FLOAT) row.real = sqlite3_column_double(s, 2);
      if (row.storage == SQLITE_TEXT) row.bytes = ColumnString(s, 2);
      if (row.storage == SQLITE_BLOB)
        row.bytes.assign(static_cast<const char*>(sqlite3_column_blob(s, 2)), size_t(sqlite3_column_bytes(s, 2)));
      rows.emplace(std::move(key), std::move(row));
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  }

  // Strings above `key`, each further from it than the one before: its last byte raised, then the one
  // before it, ..., then every larger first byte.
  static std::vector<std::string> Successors(const std::string& key) {
    std::vector<std::string> out;
    for (size_t p = key.size(); p-- > 0;)
      if (static_cast<unsigned char>(key[p]) < 0xFF) out.push_back(key.substr(0, p) + char(key[p] + 1));
    const unsigned first = key.empty() ? 1 : static_cast<unsigned char>(key[0]) + 2u;
    for (unsigned b = first; b <= 0xFF; ++b) out.push_back(std::string(1, static_cast<char>(b)));
    return out;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmts_[3] = {};
  bool ours_ = false;
};

// "the row "k" (...)", "the rows between "a" and "b"", ...: at most a few, then how many more.
std::string DescribeLosses(const PrefLosses& lost) {
  constexpr size_t kNamed = 8;
  std::vector<std::string> items;
  auto quoted = [](const std::string& key) {
    return "\"" + (key.size() > 60 ? key.substr(0, 60) + "..." : key) + "\"";
  };
  for (const std::string& key : lost.keys) items.push_back("the row " + quoted(key) + " (a type no store writes)");
  for (const PrefLosses::Gap& g : lost.gaps) {
    if (g.after && g.before) items.push_back("the rows between " + quoted(*g.after) + " and " + quoted(*g.before));
    else if (g.after) items.push_back("the rows after " + quoted(*g.after));
    else if (g.before) items.push_back("the rows before " + quoted(*g.before));
    else items.push_back("every row");
  }
  std::string out;
  for (size_t i = 0; i < items.size() && i < kNamed; ++i) out += (i ? ", " : "") + items[i];
  if (items.size() > kNamed) out += Format(" and %zu more", items.size() - kNamed);
  return out;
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
      const std::string fresh = Connect();
      if (!fresh.empty()) Fail("cannot start a fresh store", fresh);
      CarryOver(damagedBackup_);
      if (losses_.carried == 0 && losses_.empty())
        Log::Error(Format("prefs: %s is damaged (%s); moved it to %s and started an empty store", path_.c_str(),
                          problem.c_str(), damagedBackup_.c_str()));
      else
        Log::Error(
            Format("prefs: %s is damaged (%s); moved it to %s and carried the %d rows that still read into "
                   "a fresh store; lost: %s",
                   path_.c_str(), problem.c_str(), damagedBackup_.c_str(), losses_.carried,
                   losses_.empty() ? "nothing" : DescribeLosses(losses_).c_str()));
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

void PrefStore::CarryOver(const std::string& backup) {
  std::map<std::string, RawRow> rows;
  {
    DamagedFile file(backup);
    if (file.ours()) file.ReadAll(rows, losses_.gaps);
  }
  std::error_code ec;
  fs::remove(backup + "-shm", ec);  // made by the read; the copy stays as it was found
  if (rows.empty() && losses_.gaps.empty()) return;
  Run(kBegin, "begin carrying the damaged file's rows over");
  try {
    sqlite3_stmt* s = stmts_[kSet];
    for (const auto& [key, row] : rows) {
      if (row.type != "int" && row.type != "float" && row.type != "string") {
        losses_.keys.push_back(key);
        continue;
      }
      sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(s, 2, row.type.data(), int(row.type.size()), SQLITE_STATIC);
      // As stored, malformed values included: their readers name them as they would have before.
      switch (row.storage) {
        case SQLITE_INTEGER:
          sqlite3_bind_int64(s, 3, row.integer);
          break;
        case SQLITE_FLOAT:
          sqlite3_bind_double(s, 3, row.real);
          break;
        case SQLITE_TEXT:
          sqlite3_bind_text(s, 3, row.bytes.data(), int(row.bytes.size()), SQLITE_STATIC);
          break;
        case SQLITE_BLOB:
          sqlite3_bind_blob(s, 3, row.bytes.data(), int(row.bytes.size()), SQLITE_STATIC);
          break;
        default:
          sqlite3_bind_null(s, 3);
      }
      const int rc = sqlite3_step(s);
      const std::string err = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
      if (rc == SQLITE_DONE) ++losses_.carried;
      else if ((rc & 0xff) == SQLITE_CONSTRAINT) losses_.keys.push_back(key);
      else Fail(Format("carry \"%s\" over from %s", key.c_str(), backup.c_str()), err);
    }
    Run(kCommit, "commit the rows carried over");
  } catch (...) {
    Undo(true);
    throw;
  }
}

bool PrefStore::MayHaveLost(std::string_view key) const {
  bool lost = std::find(losses_.keys.begin(), losses_.keys.end(), key) != losses_.keys.end();
  for (size_t i = 0; i < losses_.gaps.size() && !lost; ++i) {
    const PrefLosses::Gap& g = losses_.gaps[i];
    lost = (!g.after || key > *g.after) && (!g.before || key < *g.before);
  }
  for (size_t i = 0; i < whole_.size() && lost; ++i) lost = !whole_[i](key);
  return lost;
}

void PrefStore::MarkWhole(std::function<bool(std::string_view)> whole) {
  if (!losses_.empty()) whole_.push_back(std::move(whole));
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
  // Emptied on purpose: nothing absent from now on was lost.
  losses_.keys.clear();
  losses_.gaps.clear();
  whole_.clear();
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
