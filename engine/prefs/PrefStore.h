// PrefStore: the settings and saved games, as typed flat keys in one SQLite database (a file, or
// ":memory:" for tests). The game reaches the one open store through the static facade `Prefs`; tests
// may also make their own. Every write goes straight to SQLite: outside a transaction each write is
// its own commit, so a process that dies keeps everything written before it; `Save()` also makes it
// survive a power cut (WAL checkpoint). `RunTransaction` makes a batch of writes all or nothing.
//
// What is surprising: a key has one type, the type of its last write. Reading it as another type
// gives the caller's default, as if it were absent (`HasKey` is still true); so does a malformed row
// (one this store cannot have written), and `Find` tells the three apart. Opening a file that is not
// our database never fails: the file is moved aside as `<file>.damaged-<UTC time>`, and a fresh store
// takes its place, holding every row of the damaged one that still reads; one error names both files
// and what was lost (`losses()`). Never while another process has it open (see `<file>.lock` below).
// Single-threaded: use it from the main thread only.
//
// Several processes may use one file. Each holds a shared lock on `<file>.lock` while its store is
// open, and an exclusive one while it checks, creates or replaces the file, so a fresh file is made
// once and a file in use is never moved aside. The kernel drops the locks of a process that dies, so a
// crash leaves nothing that blocks the next start (the lock file itself stays, empty).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/PrefsError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// One stored value: a 32-bit integer, a 32-bit float or a UTF-8 string.
using PrefValue = std::variant<int, float, std::string>;

// A key as `Find` sees it: absent, a value, or a malformed row, which holds what no write of this store
// gives: text in a number key, an integer beyond 32 bits, 1.5 in an int key, a float beyond a float's
// range.
struct PrefEntry {
  enum class State { kAbsent, kValue, kMalformed };
  State state = State::kAbsent;
  PrefValue value;     // kValue: the value
  std::string stored;  // kMalformed: what the row holds, for messages ("an int row holding 1.5")
};

// What a damaged file lost when its readable rows were carried into a fresh store.
struct PrefLosses {
  // Rows that could not be read lay strictly between these keys; nullopt: before the first key read,
  // or after the last.
  struct Gap {
    std::optional<std::string> after, before;
  };
  std::vector<std::string> keys;  // rows that read but break the table's type rule
  std::vector<Gap> gaps;
  int carried = 0;  // rows carried into the fresh store

  bool empty() const { return keys.empty() && gaps.empty(); }
};

class PrefStore {
 public:
  static constexpr const char* kMemory = ":memory:";

  // Opens the database at `path` (its folder is created), or a fresh in-memory one for kMemory.
  // A damaged file is moved aside and replaced (see above). Throws PrefsError only when no store can
  // be opened at that path at all: an unwritable folder, a read-only or locked file, a damaged file
  // that another process has open.
  explicit PrefStore(const std::string& path);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  const std::string& path() const { return path_; }
  // Where a damaged file found at open was moved; empty when there was none.
  const std::string& damagedBackup() const { return damagedBackup_; }
  // What that file lost; empty when there was none, or it was not a store of ours at all.
  const PrefLosses& losses() const { return losses_; }
  // Whether `key`, read as absent, may have been one of those lost rows: a lost key, or one that
  // sorts inside a gap, unless MarkWhole has covered it since. For readers that would otherwise take
  // a lost value for one never written.
  bool MayHaveLost(std::string_view key) const;
  // The keys `whole` matches are whole again (rewritten since the file was opened): none of them is
  // reported as possibly lost any more. DeleteAll forgets every loss.
  void MarkWhole(std::function<bool(std::string_view)> whole);

  // Reads: the stored value if the key holds that type, else `def`. A read that fails logs an error.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  std::optional<PrefValue> Get(const std::string& key) const;  // nullopt when absent or malformed
  // As Get, but a malformed row is reported as such instead of logged: for readers that name the key
  // in their own message and keep their own value.
  PrefEntry Find(const std::string& key) const;
  bool HasKey(const std::string& key) const;                    // of any type

  // Writes: set (replacing the key's value and type) or delete; deleting an absent key does nothing.
  // Throw PrefsError on failure; inside a transaction that failure undoes the whole transaction once it
  // reaches RunTransaction. A NaN float is stored as NULL and reads back as a quiet NaN.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void Set(const std::string& key, const PrefValue& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Keys in byte order; the prefix is matched literally ("_" and "%" are plain characters).
  std::vector<std::string> Keys() const { return KeysWithPrefix(""); }
  std::vector<std::string> KeysWithPrefix(const std::string& prefix) const;
  // Every key with its value, for tests that compare the whole store.
  std::map<std::string, PrefValue> Snapshot() const;

  // Makes every committed write durable on disk. Does nothing for a memory store or inside a
  // transaction (its commit is the flush). Throws PrefsError on failure.
  void Save();

  // Runs `body` as one SQLite transaction: if it returns, all its writes are committed together; if it
  // throws, the store is exactly as before and the exception reaches the caller unchanged. A commit
  // that fails throws PrefsError after rolling back. Nested calls join the outer transaction through a
  // savepoint: an inner body that throws undoes only its own writes (the exception still propagates),
  // and nothing is committed until the outermost body returns.
  void RunTransaction(const std::function<void()>& body);
  bool InTransaction() const { return depth_ > 0; }

  // Tests: make the n-th write from now (n >= 1; Set*, DeleteKey, DeleteAll each count one) throw
  // PrefsError instead of writing. Fires once. n <= 0 disarms.
  void SetWriteFailureAt(int n);
  // Tests and benches: writes attempted and SQLite commits made since the store was opened.
  int64_t WriteCount() const { return writes_; }
  int64_t CommitCount() const { return commits_; }

 private:
  enum Sql { kGet, kSet, kDelete, kDeleteAll, kKeysFrom, kAll, kBegin, kCommit, kRollback, kSavepoint,
             kRelease, kRollbackTo, kSqlCount };

  bool LockFile();  // true: no other process has the file open (held exclusively until ShareLock)
  void ShareLock();
  void Unlock();
  std::string Connect();  // "" when open and ready, else why the file is not a usable store
  // Copies the rows that still read from the damaged file at `backup` into this fresh store.
  void CarryOver(const std::string& backup);
  void Disconnect();
  void Prepare();
  void BeforeWrite(const char* what, const std::string& key);
  // Steps a statement that returns no rows and resets it; throws PrefsError naming what and key.
  void Run(Sql which, const char* what, const std::string* key = nullptr);
  void Undo(bool outermost);
  [[noreturn]] void Fail(const std::string& what, const std::string& detail) const;

  std::string path_;
  std::string damagedBackup_;
  PrefLosses losses_;
  std::vector<std::function<bool(std::string_view)>> whole_;  // MarkWhole
  int lockFd_ = -1;  // `<file>.lock`, open while the store is; -1 for a memory store
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmts_[kSqlCount] = {};
  int depth_ = 0;           // RunTransaction nesting
  int64_t writes_ = 0;
  int64_t failAt_ = 0;      // write number that throws; 0 = none
  int64_t commits_ = 0;
};

}  // namespace eng
