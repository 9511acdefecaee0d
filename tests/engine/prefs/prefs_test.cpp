/*
 * Exercises the key and value store behind Prefs: typed reads and writes, listing, transactions,
 * injected write failures, and files both sound and damaged. Prefs keeps one open store for the
 * whole process, so the fixture puts a memory store in place before and after each of its tests.
 * Tests of files open a path in their own temporary folder, and several go around Prefs with a
 * separate sqlite3 connection or a file stream to plant rows or damage. Snapshots taken before and
 * after an action are the usual way to show that nothing, or exactly the right thing, changed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <variant>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/TempDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  // The tests rely on starting empty: many compare the full list of keys or its size.
  void SetUp() override { Prefs::OpenMemory(); }
  // Runs after the test's locals are destroyed, so a file store may still be open here although
  // its TempDir object is already gone.
  void TearDown() override { Prefs::OpenMemory(); }  // never leave a file store open for the next test
};

// A save shaped like the game's: removes its slot's keys, then writes a header, a date and a list.
void WriteSlot(int slot, int generation, int members = 4) {
  // The suffix s ends most key names and the prefix p starts them all: for slot 1 the day is kept
  // under "slot1/day_1_Level01".
  const std::string s = std::to_string(slot) + "_Level01";
  // The list of keys is complete before the first delete, so deleting does not disturb the loop.
  // The slash in the prefix keeps slot 1 from also clearing slot 10.
  for (const std::string& key : Prefs::KeysWithPrefix("slot" + std::to_string(slot) + "/")) Prefs::DeleteKey(key);
  const std::string p = "slot" + std::to_string(slot) + "/";
  Prefs::SetString(p + "scene", "Level01");
  Prefs::SetInt(p + "day_" + s, 2620 + generation);
  Prefs::SetInt(p + "_list_count_" + s, members);
  // Each member adds 12 keys to the 3 of the header, so the usual 4 members make 51 keys and 6
  // members make 75. The values depend on the generation, so a mixture of two saves differs from
  // either of them.
  for (int c = 0; c < members; ++c) {
    const std::string cs = std::to_string(c) + "_" + s;
    Prefs::SetFloat(p + "_member_money" + cs, 1000.5f * float(generation + c));
    Prefs::SetString(p + "member_name" + cs, "成员" + std::to_string(generation));
    for (int m = 0; m < 10; ++m) Prefs::SetInt(p + "member_item_id" + cs + "_" + std::to_string(m), generation * 100 + m);
  }
}

// Binary mode keeps every byte as it is, which the comparisons of damaged files need. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// --- values ---

TEST_F(PrefsTest, IntFloatAndStringRoundTrip) {
  Prefs::SetInt("i", -42);
  Prefs::SetInt("max", std::numeric_limits<int>::max());
  Prefs::SetInt("min", std::numeric_limits<int>::min());
  Prefs::SetFloat("f", 0.1f);
  Prefs::SetFloat("big", -3.4e38f);
  // Rounds to the smallest float above zero, a denormal, which would be lost if such values were
  // flushed to zero on the way.
  Prefs::SetFloat("tiny", 1e-45f);
  Prefs::SetFloat("inf", std::numeric_limits<float>::infinity());
  Prefs::SetString("s", "plain");
  Prefs::SetString("empty", "");
  Prefs::SetString("lines", "a\nb\tc\r\n");
  EXPECT_EQ(Prefs::GetInt("i"), -42);
  EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(Prefs::GetFloat("f"), 0.1f);  // exact: a float survives the double column unchanged
  EXPECT_EQ(Prefs::GetFloat("big"), -3.4e38f);
  EXPECT_EQ(Prefs::GetFloat("tiny"), 1e-45f);
  EXPECT_EQ(Prefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Prefs::GetString("s"), "plain");
  // The default would come back here if an empty string were taken for an absent key.
  EXPECT_EQ(Prefs::GetString("empty", "default"), "");
  EXPECT_TRUE(Prefs::HasKey("empty"));
  EXPECT_EQ(Prefs::GetString("lines"), "a\nb\tc\r\n");
}

TEST_F(PrefsTest, ChineseTextRoundTripsInKeysAndValues) {
  const std::string caption = "无限战役\n 星际时间 -2620-1-1";
  Prefs::SetString("存档1", caption);
  Prefs::SetString("帧", "帧率");
  EXPECT_EQ(Prefs::GetString("存档1"), caption);
  EXPECT_EQ(Prefs::GetString("帧"), "帧率");
  // Order is by UTF-8 bytes. Both keys start with the byte E5; the second byte is AD for the first
  // and B8 for the other.
  EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"存档1", "帧"}));
}

TEST_F(PrefsTest, StringsWithNulBytesKeepTheirLength) {
  // The explicit length is needed: built from the literal alone, the string would end at the NUL
  // and hold just "a".
  const std::string value("a\0b", 3);
  Prefs::SetString("nul", value);
  EXPECT_EQ(Prefs::GetString("nul"), value);
}

TEST_F(PrefsTest, NanIsStoredAndReadsBackAsNan) {
  // SQLite turns a NaN bound as a double into NULL, so reading one back cannot be taken for
  // granted. The default of 1 would show if the row counted as absent or malformed.
  Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(Prefs::HasKey("nan"));
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.0f)));
}

// Rows that no write of the store gives, as another program or a damaged disk leaves them: Find tells
// them from absent keys and from values; the plain reads give the default, as for an absent key, with
// a warning naming the key.
TEST_F(PrefsTest, MalformedRowsAreToldApartFromAbsentKeysAndFromValues) {
  using Stored = std::variant<std::monostate, std::string, sqlite3_int64, double>;  // monostate: NULL
  // One planted row and what the store should make of it. A row without a value is expected to be
  // malformed, and only then is shown compared.
  struct Row {
    const char* type;
    Stored stored;
    std::optional<PrefValue> value;  // nullopt: malformed
    const char* shown = "";          // what Find says a malformed row holds
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The numbers sit just past the limits or well beyond them: -2147483649 is one below the
  // smallest int, and 1e300 is finite but too large for a float, while infinity itself is a valid
  // float. Text is refused even where it spells a number. That "12" is still text and 7 still a
  // number when read shows that the value column converts neither.
  const Row rows[] = {
      {"float", std::string("abc"), std::nullopt, "a float row holding the text \"abc\""},
      {"float", std::string("nan"), std::nullopt, "a float row holding the text \"nan\""},
      {"float", std::string("inf"), std::nullopt, "a float row holding the text \"inf\""},
      {"float", std::string(""), std::nullopt, "a float row holding the text \"\""},
      {"float", 1e300, std::nullopt, "a float row holding 1e+300"},
      {"int", sqlite3_int64{99999999999}, std::nullopt, "an int row holding 99999999999"},
      {"int", sqlite3_int64{-2147483649}, std::nullopt, "an int row holding -2147483649"},
      {"int", 1.5, std::nullopt, "an int row holding 1.5"},
      {"int", std::string(""), std::nullopt, "an int row holding the text \"\""},
      {"int", std::string("12"), std::nullopt, "an int row holding the text \"12\""},
      {"int", Stored{}, std::nullopt, "an int row holding nothing"},
      {"string", sqlite3_int64{7}, std::nullopt, "a string row holding 7"},
      // What the store itself writes at the edges of its types.
      {"int", sqlite3_int64{2147483647}, PrefValue(2147483647)},
      {"int", sqlite3_int64{-2147483648LL}, PrefValue(std::numeric_limits<int>::min())},
      {"float", double(inf), PrefValue(inf)},
      {"float", double(-3.4e38f), PrefValue(-3.4e38f)},
      {"string", std::string(""), PrefValue(std::string())},
  };
  TempDir dir;
  const std::string path = dir.path() + "/prefs.sqlite3";
  ASSERT_TRUE(Prefs::Open(path));
  Prefs::SetInt("written", 1);  // the file and its table exist before the other program's rows
  // A second connection to the file while the store has it open, playing the other program.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert, nullptr),
            SQLITE_OK);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string key = "row" + std::to_string(i);
    // SQLITE_TRANSIENT makes SQLite copy the key, which lives only for this pass of the loop. The
    // type points to a literal that outlives the statement, so SQLITE_STATIC is enough.
    sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, rows[i].type, -1, SQLITE_STATIC);
    if (auto* text = std::get_if<std::string>(&rows[i].stored))
      sqlite3_bind_text(insert, 3, text->data(), int(text->size()), SQLITE_TRANSIENT);
    else if (auto* n = std::get_if<sqlite3_int64>(&rows[i].stored)) sqlite3_bind_int64(insert, 3, *n);
    else if (auto* d = std::get_if<double>(&rows[i].stored)) sqlite3_bind_double(insert, 3, *d);
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);  // an unbound value is NULL
  }
  // The statement has to go first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(insert);
  sqlite3_close(db);

  EXPECT_EQ(Prefs::Store().Find("absent").state, PrefEntry::State::kAbsent);
  EXPECT_EQ(Prefs::Store().Find("written").state, PrefEntry::State::kValue);
  // A snapshot holds only readable values: the checks below expect valid rows in it and malformed
  // ones missing, although HasKey is true for both.
  const auto snapshot = Prefs::Snapshot();
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const std::string key = "row" + std::to_string(i);
    SCOPED_TRACE(key + ": " + r.type + " row");
    const PrefEntry e = Prefs::Store().Find(key);
    EXPECT_TRUE(Prefs::HasKey(key));
    if (r.value) {
      EXPECT_EQ(e.state, PrefEntry::State::kValue);
      EXPECT_EQ(e.value, *r.value);
      EXPECT_EQ(Prefs::Store().Get(key), r.value);
      EXPECT_EQ(snapshot.count(key), 1u);
      continue;
    }
    EXPECT_EQ(e.state, PrefEntry::State::kMalformed);
    EXPECT_EQ(e.stored, r.shown);
    EXPECT_EQ(snapshot.count(key), 0u);
    // Set up anew for each malformed row, after Find and HasKey, so that the three reads below
    // account for all its lines.
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt(key, -7), -7);
    EXPECT_EQ(Prefs::GetFloat(key, -7.5f), -7.5f);
    EXPECT_EQ(Prefs::GetString(key, "d"), "d");
    EXPECT_EQ(log.lines().size(), 3u);  // one warning a read
    // For row0 this looks for: "row0" holds a malformed value (a float row holding the text
    // "abc").
    EXPECT_TRUE(log.contains("\"" + key + "\" holds a malformed value (" + r.shown + ")", LogLevel::Warning));
  }
}

TEST_F(PrefsTest, AbsentKeysGiveZeroOrTheDefault) {
  EXPECT_FALSE(Prefs::HasKey("scene0"));
  EXPECT_EQ(Prefs::GetInt("scene0"), 0);
  EXPECT_EQ(Prefs::GetFloat("scene0"), 0.0f);
  EXPECT_EQ(Prefs::GetString("scene0"), "");
  EXPECT_EQ(Prefs::GetInt("scene0", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("scene0", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("scene0", "空"), "空");
  // Get tells an absent key from a stored zero, which GetInt without a default cannot.
  EXPECT_FALSE(Prefs::Store().Get("scene0").has_value());
}

TEST_F(PrefsTest, AKeyKeepsTheTypeOfItsLastWrite) {
  Prefs::SetInt("k", 3);
  EXPECT_EQ(Prefs::GetFloat("k", -1.0f), -1.0f);  // an int is not read as a float
  EXPECT_EQ(Prefs::GetString("k", "d"), "d");
  EXPECT_TRUE(Prefs::HasKey("k"));
  Prefs::SetFloat("k", 3.5f);                      // a write of another type replaces value and type
  EXPECT_EQ(Prefs::GetInt("k", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("k"), 3.5f);
  Prefs::SetString("k", "3");
  // Text is not parsed as a number: "3" read as an int gives the default, 0.
  EXPECT_EQ(Prefs::GetInt("k"), 0);
  EXPECT_EQ(Prefs::GetString("k"), "3");
  EXPECT_EQ(Prefs::Keys().size(), 1u);
}

TEST_F(PrefsTest, OverwritingAKeyReplacesItsValue) {
  Prefs::SetInt("n", 1);
  Prefs::SetInt("n", 2);
  EXPECT_EQ(Prefs::GetInt("n"), 2);
  EXPECT_EQ(Prefs::Keys().size(), 1u);
}

// --- deleting and listing ---

TEST_F(PrefsTest, DeleteKeyRemovesOnlyThatKey) {
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::DeleteKey("a");
  // Must not throw, so callers need not test for the key first.
  Prefs::DeleteKey("never-there");  // deleting an absent key does nothing
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("a"), 0);
  EXPECT_EQ(Prefs::GetInt("b"), 2);
}

TEST_F(PrefsTest, DeleteAllEmptiesTheStore) {
  WriteSlot(0, 1);
  WriteSlot(1, 1);
  Prefs::SetFloat("volume", 0.8f);
  // Clears keys of every kind, including those outside any slot such as the volume.
  Prefs::DeleteAll();
  EXPECT_TRUE(Prefs::Keys().empty());
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.0f);
  Prefs::SetInt("after", 1);  // still usable
  EXPECT_EQ(Prefs::GetInt("after"), 1);
}

TEST_F(PrefsTest, KeysAreListedInByteOrderAndPrefixesMatchLiterally) {
  for (const char* k : {"b", "a_x", "ab", "a%", "a_", "a", "中文", "中"}) Prefs::SetInt(k, 1);
  // The second byte decides among the longer keys starting with a: "%" is 25 in hex, "_" is 5F and
  // "b" is 62. Bytes of Chinese characters are above all of ASCII, so those keys come last.
  EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"a", "a%", "a_", "a_x", "ab", "b", "中", "中文"}));
  EXPECT_EQ(Prefs::KeysWithPrefix("a_"), (std::vector<std::string>{"a_", "a_x"}));  // "_" is no wildcard
  // As an SQL LIKE pattern this would match all five keys that start with a.
  EXPECT_EQ(Prefs::KeysWithPrefix("a%"), (std::vector<std::string>{"a%"}));
  EXPECT_EQ(Prefs::KeysWithPrefix("中"), (std::vector<std::string>{"中", "中文"}));
  EXPECT_TRUE(Prefs::KeysWithPrefix("c").empty());
  EXPECT_EQ(Prefs::KeysWithPrefix("").size(), 8u);
}

TEST_F(PrefsTest, KeysAndValuesHoldingSqlAreStoredLiterally) {
  const std::string key = "x'); DROP TABLE prefs; --";
  const std::string value = "it's \"quoted\"; DELETE FROM prefs; '";
  Prefs::SetString(key, value);
  Prefs::SetInt("other", 5);
  // Pasted into a statement instead of bound as a value, this key would turn a condition on the
  // key into one that holds for every row.
  Prefs::SetInt("' OR '1'='1", 9);
  EXPECT_EQ(Prefs::GetString(key), value);
  EXPECT_EQ(Prefs::GetInt("' OR '1'='1"), 9);
  EXPECT_FALSE(Prefs::HasKey("' OR '1'='2"));
  EXPECT_EQ(Prefs::GetInt("other"), 5);
  EXPECT_EQ(Prefs::KeysWithPrefix("x'"), (std::vector<std::string>{key}));
  Prefs::DeleteKey("' OR '1'='1");
  // Three keys were written and one deleted. A delete that matched too much would have left fewer.
  EXPECT_EQ(Prefs::Keys().size(), 2u);
}

// --- transactions ---

TEST_F(PrefsTest, ATransactionCommitsAllItsWritesAsOneSqliteCommit) {
  // Only differences from this count are used, since setting up the store may already have
  // committed something.
  const int64_t commits = Prefs::Store().CommitCount();
  Prefs::RunTransaction([] {
    for (int i = 0; i < 2000; ++i) Prefs::SetInt("k" + std::to_string(i), i);
  });
  EXPECT_EQ(Prefs::Store().CommitCount() - commits, 1);
  EXPECT_EQ(Prefs::Keys().size(), 2000u);
  EXPECT_EQ(Prefs::GetInt("k1999"), 1999);
  // Outside a transaction every write is a commit of its own.
  Prefs::SetInt("a", 1);
  Prefs::DeleteKey("a");
  // One for the transaction, one for the set and one for the delete.
  EXPECT_EQ(Prefs::Store().CommitCount() - commits, 3);
}

TEST_F(PrefsTest, ATransactionThatThrowsMidwayLeavesTheStoreExactlyAsItWas) {
  WriteSlot(0, 1);
  WriteSlot(1, 1);
  Prefs::SetString("name", "舰长");
  const auto before = Prefs::Snapshot();
  // Two slots of 51 keys and the name make 103. The check guards against comparing snapshots that
  // are nearly empty, which would prove little.
  ASSERT_GT(before.size(), 80u);
  try {
    Prefs::RunTransaction([] {
      WriteSlot(1, 2, 6);  // deletes slot 1 and writes more keys than it had
      // Clearing everything is part of the transaction too, so the rollback must bring back slot 0
      // and the name as well.
      Prefs::DeleteAll();
      Prefs::SetInt("half-way", 1);
      throw std::runtime_error("template missing");
    });
    // Reached only if RunTransaction swallowed the exception.
    FAIL() << "the body's exception must reach the caller";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "template missing");
  }
  EXPECT_EQ(Prefs::Snapshot(), before);
  EXPECT_FALSE(Prefs::Store().InTransaction());
  Prefs::RunTransaction([] { WriteSlot(1, 3); });  // the store is usable afterwards
  // The day is 2620 plus the generation, here 3.
  EXPECT_EQ(Prefs::GetInt("slot1/day_1_Level01"), 2623);
}

// An int does not derive from std::exception, so a rollback that caught only that type would leave
// a at 2.
TEST_F(PrefsTest, AnyThrownTypeRollsBackAndPropagates) {
  Prefs::SetInt("a", 1);
  EXPECT_THROW(Prefs::RunTransaction([] {
                 Prefs::SetInt("a", 2);
                 throw 42;
               }),
               int);
  EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, NestedTransactionsJoinTheOuterOne) {
  Prefs::SetInt("a", 1);
  const int64_t commits = Prefs::Store().CommitCount();
  Prefs::RunTransaction([] {
    Prefs::SetInt("a", 2);
    // The end of an inner transaction is not a commit, which is why the count below rises by just
    // 1.
    Prefs::RunTransaction([] { Prefs::SetInt("b", 2); });
    // An inner body that throws undoes only its own writes; the outer one may carry on.
    EXPECT_THROW(Prefs::RunTransaction([] {
                   Prefs::SetInt("c", 3);
                   Prefs::SetInt("a", 3);
                   throw std::runtime_error("inner");
                 }),
                 std::runtime_error);
    EXPECT_FALSE(Prefs::HasKey("c"));
    // The inner body had set a to 3. Undoing it goes back to the outer transaction's 2, not to the
    // 1 from before both.
    EXPECT_EQ(Prefs::GetInt("a"), 2);
    EXPECT_TRUE(Prefs::Store().InTransaction());
  });
  EXPECT_EQ(Prefs::Store().CommitCount() - commits, 1);
  EXPECT_EQ(Prefs::GetInt("a"), 2);
  EXPECT_EQ(Prefs::GetInt("b"), 2);
  EXPECT_FALSE(Prefs::HasKey("c"));
}

TEST_F(PrefsTest, AnOuterFailureUndoesCompletedInnerTransactions) {
  Prefs::SetInt("a", 1);
  const auto before = Prefs::Snapshot();
  // Both inner bodies finish normally, yet their writes last only if the outer transaction
  // commits: a returns to 1 and b is gone again.
  EXPECT_THROW(Prefs::RunTransaction([] {
                 Prefs::RunTransaction([] { Prefs::SetInt("a", 2); });
                 Prefs::RunTransaction([] { Prefs::SetInt("b", 2); });
                 throw std::runtime_error("outer");
               }),
               std::runtime_error);
  EXPECT_EQ(Prefs::Snapshot(), before);
}

TEST_F(PrefsTest, SwitchingStoresInsideATransactionIsRefused) {
  Prefs::SetInt("a", 1);
  EXPECT_THROW(Prefs::RunTransaction([] {
                 Prefs::SetInt("a", 2);
                 // Must throw before the store is replaced. Had a new memory store been opened, a
                 // would read 0 below.
                 Prefs::OpenMemory();
               }),
               PrefsError);
  EXPECT_EQ(Prefs::GetInt("a"), 1);  // same store, rolled back
}

// --- the write-failure hook ---

TEST_F(PrefsTest, TheNthWriteFailsOnceCountingFromWhenItIsArmed) {
  Prefs::SetInt("before", 1);
  // The write of "before" came earlier and does not count. The set of w1 is write 1, the delete is
  // write 2 and w3 is write 3, so deletes count as well as sets.
  Prefs::Store().SetWriteFailureAt(3);
  Prefs::SetInt("w1", 1);
  Prefs::DeleteKey("before");
  try {
    Prefs::SetInt("w3", 3);
    FAIL() << "the third write must throw";
  } catch (const PrefsError& e) {
    // The message must say both that the failure was injected and which key was being written.
    EXPECT_NE(std::string(e.what()).find("injected"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("w3"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(Prefs::HasKey("w3"));
  EXPECT_TRUE(Prefs::HasKey("w1"));  // outside a transaction earlier writes are kept
  Prefs::SetInt("w4", 4);            // fired once: later writes go through
  EXPECT_EQ(Prefs::GetInt("w4"), 4);

  // Armed for the very next write and then set back to 0, so the DeleteAll below goes through.
  Prefs::Store().SetWriteFailureAt(1);
  Prefs::Store().SetWriteFailureAt(0);  // disarmed
  Prefs::DeleteAll();
  EXPECT_TRUE(Prefs::Keys().empty());
}

// Counts the writes of one good save, then repeats that save with the failure placed at each of
// them in turn and checks that the store still equals the earlier save.
TEST_F(PrefsTest, ASaveFailingAtAnyWriteLeavesThePreviousSaveUnchanged) {
  auto save = [](int generation) { Prefs::RunTransaction([&] { WriteSlot(0, generation); }); };
  save(1);
  WriteSlot(2, 1);
  const auto previous = Prefs::Snapshot();
  // Measures instead of assuming a number. By WriteSlot's code, a save over an earlier one deletes
  // 51 keys and then sets 51, so failures fall among the deletes as well as the sets.
  const int64_t start = Prefs::Store().WriteCount();
  save(2);
  const int64_t writes = Prefs::Store().WriteCount() - start;
  ASSERT_GT(writes, 80);
  const auto saved = Prefs::Snapshot();

  // Builds the state before the second save again. The assertion makes sure it equals the snapshot
  // that the loop compares with.
  Prefs::DeleteAll();
  save(1);
  WriteSlot(2, 1);
  ASSERT_EQ(Prefs::Snapshot(), previous);
  // No reset is needed between passes, because each failed save must leave the state that the next
  // one starts from. An assertion stops at the first n that does not.
  for (int n = 1; n <= writes; ++n) {
    Prefs::Store().SetWriteFailureAt(n);
    EXPECT_THROW(save(2), PrefsError) << "write " << n;
    ASSERT_EQ(Prefs::Snapshot(), previous) << "a save failing at write " << n << " changed the store";
  }
  save(2);  // nothing left armed
  EXPECT_EQ(Prefs::Snapshot(), saved);
}

// --- files ---

TEST_F(PrefsTest, AFileStoreKeepsItsKeysAcrossReopeningInWalMode) {
  TempDir dir;
  // Neither folder exists yet, so Open has to create both.
  const std::string path = dir.path() + "/nested/folder/prefs.sqlite3";
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_EQ(Prefs::Store().path(), path);
  Prefs::RunTransaction([] { WriteSlot(0, 5); });
  Prefs::SetString("name", "舰长");
  Prefs::Save();
  const auto before = Prefs::Snapshot();
  // Closes the store completely, so the snapshot after reopening can come only from the file.
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_EQ(Prefs::Snapshot(), before);
  EXPECT_TRUE(Prefs::Store().damagedBackup().empty());

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  // WAL mode is recorded in the database file, so a separate connection sees it too. A database
  // left at SQLite's default would answer "delete".
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST_F(PrefsTest, SaveFlushesAndDoesNothingInsideATransaction) {
  Prefs::Save();  // memory store: nothing to do
  TempDir dir;
  ASSERT_TRUE(Prefs::Open(dir.path() + "/prefs.sqlite3"));
  Prefs::SetInt("a", 1);
  Prefs::Save();
  // Save in the middle must neither throw nor end the transaction, and b must be there after the
  // commit.
  Prefs::RunTransaction([] {
    Prefs::SetInt("b", 2);
    Prefs::Save();
  });
  EXPECT_EQ(Prefs::GetInt("b"), 2);
}

TEST_F(PrefsTest, ADamagedFileIsReportedKeptAsideAndReplacedByAFreshStore) {
  TempDir dir;
  const std::string path = dir.path() + "/prefs.sqlite3";
  std::string garbage;
  // Gives the bytes 7, 138, 18 and so on, 8192 in all. They do not begin with the header text of
  // an SQLite file, and the fixed formula keeps the content the same on every run.
  for (int i = 0; i < 8192; ++i) garbage.push_back(char((i * 131 + 7) % 251));
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before Open reads it.
  std::ofstream(path, std::ios::binary) << garbage;

  LogCapture log;
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_TRUE(log.contains(path, LogLevel::Error));
  const std::string backup = Prefs::Store().damagedBackup();
  ASSERT_FALSE(backup.empty());
  // rfind with position 0 is a prefix test: the copy stays beside the store, under the store's own
  // name with an ending added.
  EXPECT_EQ(backup.rfind(path + ".damaged-", 0), 0u) << backup;
  EXPECT_TRUE(log.contains(backup, LogLevel::Error));
  EXPECT_EQ(ReadFile(backup), garbage);  // kept, byte for byte

  EXPECT_TRUE(Prefs::Keys().empty());
  Prefs::SetString("scene0", "Level01");
  Prefs::Close();
  // Drops the errors of the first open, so the count below belongs to the second one only.
  log.clear();
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_EQ(Prefs::GetString("scene0"), "Level01");
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, ADamagedFileMovedAsideTwiceKeepsBothCopies) {
  TempDir dir;
  const std::string path = dir.path() + "/prefs.sqlite3";
  std::ofstream(path, std::ios::binary) << "first garbage, long enough to be read as a header............";
  ASSERT_TRUE(Prefs::Open(path));
  const std::string first = Prefs::Store().damagedBackup();
  // The store is closed before its file is overwritten, so that no open connection works on the
  // replaced content.
  Prefs::Close();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "second garbage, also long enough to be read as a header..";
  ASSERT_TRUE(Prefs::Open(path));
  const std::string second = Prefs::Store().damagedBackup();
  // The two moves follow each other at once and must still get different names, or the second
  // would overwrite the first copy.
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
}

// A store of ours that fails the quick check keeps every row that still reads: the file is moved aside
// as it was found, the rows are carried into the fresh store unchanged (a malformed value stays
// malformed), and one error names both files and what was lost.
TEST_F(PrefsTest, ADamagedStoreIsKeptAsideAndEveryRowThatStillReadsIsCarriedOver) {
  constexpr int kKeys = 2000;
  // Runs statements on a connection of its own while the store is closed. The ASSERT inside leaves
  // only the lambda, not the test.
  auto sql = [](const std::string& path, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);  // the last connection: the WAL goes into the file
  };
  // Overwrites whole pages of 4096 bytes in place; opening for both in and out keeps the rest of
  // the file. The index counts from 0, so firstPage 5 starts at byte 20480, while SQLite, counting
  // from 1, calls it page 6.
  auto garble = [](const std::string& path, int firstPage, int pages) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(4096 * firstPage);  // the header stays valid; pages in the middle of the tree do not
    for (int i = 0; i < 4096 * pages; ++i) file.put(char(i * 7 + 3));
  };
  // The losses are given as a range because the number of keys on a page is not fixed. Equal
  // limits ask for an exact number.
  struct Row {
    const char* what;
    std::function<void(const std::string& path)> damage;
    size_t lostMin, lostMax;  // keys of the kKeys that are not carried
  };
  // The first row leaves the file's structure sound and breaks only the rule on types, for which
  // the check has to be switched off. The last cuts at seven tenths, rounded down to whole pages:
  // 25 pages would become 17.
  const Row rows[] = {
      {"a row that breaks the type rule",
       [&](const std::string& path) {
         sql(path, "PRAGMA ignore_check_constraints = ON; UPDATE prefs SET type = 'bool' WHERE key = 'key1234';");
       },
       1, 1},
      {"one garbled page", [&](const std::string& path) { garble(path, 5, 1); }, 1, 300},
      {"four garbled pages", [&](const std::string& path) { garble(path, 3, 4); }, 100, 1000},
      {"a file cut short",
       [](const std::string& path) { fs::resize_file(path, fs::file_size(path) * 7 / 10 / 4096 * 4096); }, 1, 1000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir dir;
    const std::string path = dir.path() + "/prefs.sqlite3";
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::RunTransaction([] {
      for (int i = 0; i < kKeys; ++i) Prefs::SetString("key" + std::to_string(i), "value " + std::to_string(i));
    });
    Prefs::Close();  // checkpoints the WAL into the file and removes it
    // The damage goes into the main file only. Rows still waiting in a WAL would escape it.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    sql(path, "INSERT INTO prefs VALUES ('odd', 'int', 'twelve');");  // malformed, but a row that reads
    r.damage(path);
    // Taken after the damage, to compare with the copy that is moved aside.
    const std::string damaged = ReadFile(path);

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path));
    // This reference is not used after the Close further down; the checks after reopening ask
    // Prefs for the store again.
    PrefStore& store = Prefs::Store();
    const std::string backup = store.damagedBackup();
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(ReadFile(backup), damaged);  // kept, byte for byte
    // Reading rows out of the moved file must leave no shared-memory file beside it.
    EXPECT_FALSE(fs::exists(backup + "-shm"));
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(path + " is damaged", LogLevel::Error));
    EXPECT_TRUE(log.contains(backup, LogLevel::Error));

    size_t lost = 0;
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = "key" + std::to_string(i);
      // The main rule of the rescue: a key is either carried over with its value unchanged and not
      // reported as lost, or missing and covered by the report. Nothing may vanish silently, and
      // nothing that was kept may be reported.
      if (Prefs::HasKey(key)) {
        EXPECT_EQ(Prefs::GetString(key), "value " + std::to_string(i));
        EXPECT_FALSE(store.MayHaveLost(key)) << key;
      } else {
        ++lost;
        EXPECT_TRUE(store.MayHaveLost(key)) << key;  // every row not carried is within what the error names
      }
    }
    EXPECT_GE(lost, r.lostMin);
    EXPECT_LE(lost, r.lostMax);
    // Compared with the keys actually present and not with kKeys minus the lost ones, because
    // "odd" counts as carried when it survives.
    EXPECT_EQ(size_t(store.losses().carried), Prefs::Keys().size());
    EXPECT_FALSE(store.losses().empty());
    // Only the row with the broken type allows a single loss. There the report names the key
    // itself, while lost pages are reported as ranges of rows.
    if (r.lostMax == 1) {
      EXPECT_EQ(store.losses().keys, std::vector<std::string>{"key1234"});
      EXPECT_TRUE(log.contains("lost: the row \"key1234\"", LogLevel::Error));
    } else {
      EXPECT_TRUE(log.contains("lost: the rows ", LogLevel::Error));
    }
    // Conditional because a damaged or cut page may have held this row too.
    if (Prefs::HasKey("odd")) {
      EXPECT_EQ(store.Find("odd").state, PrefEntry::State::kMalformed);
    }
    EXPECT_FALSE(store.MayHaveLost("key"));  // sorts before every row: nothing was lost there

    // Rewritten keys are whole again; an emptied store has lost nothing.
    store.MarkWhole([](std::string_view key) { return key.starts_with("key1"); });
    // In the first case this is the very key that was lost, so marking its prefix whole must clear
    // a loss recorded by name as well as ranges.
    EXPECT_FALSE(store.MayHaveLost("key1234"));
    Prefs::DeleteAll();
    EXPECT_FALSE(store.MayHaveLost("key999"));
    EXPECT_TRUE(store.losses().empty());

    // The fresh store is sound.
    Prefs::SetInt("after", 1);
    // Closing and opening again shows that the rebuilt file passes the check on opening, with no
    // error and no second copy moved aside.
    Prefs::Close();
    log.clear();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("after"), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_TRUE(Prefs::Store().damagedBackup().empty());
    Prefs::Close();
  }
}

TEST_F(PrefsTest, ADatabaseWithAnotherPrefsTableIsTreatedAsDamaged) {
  TempDir dir;
  const std::string path = dir.path() + "/prefs.sqlite3";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // A sound SQLite file whose table has the right name but other columns, so only a look at the
  // table's layout can tell that it is not a store of ours.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (k TEXT, v TEXT); INSERT INTO prefs VALUES ('a', 'b');", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  LogCapture log;
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_TRUE(log.contains(path, LogLevel::Error));
  EXPECT_FALSE(Prefs::Store().damagedBackup().empty());
  EXPECT_TRUE(fs::exists(Prefs::Store().damagedBackup()));
  EXPECT_TRUE(Prefs::Keys().empty());
  Prefs::SetInt("a", 1);
  EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  TempDir dir;
  const std::string path = dir.path() + "/prefs.sqlite3";
  // SQLite takes a file of zero length as a new, empty database, so nothing is moved aside and no
  // error is logged.
  std::ofstream(path, std::ios::binary).close();
  LogCapture log;
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_TRUE(Prefs::Store().damagedBackup().empty());
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  Prefs::SetInt("a", 1);
  EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, AFileThatCannotBeOpenedFallsBackToMemoryWithAnError) {
  TempDir dir;
  // A plain file stands where the path below needs a folder, so neither the folder nor the store
  // file can be created.
  std::ofstream(dir.path() + "/not-a-folder") << "x";
  const std::string path = dir.path() + "/not-a-folder/prefs.sqlite3";
  LogCapture log;
  EXPECT_FALSE(Prefs::Open(path));
  EXPECT_TRUE(log.contains(path, LogLevel::Error));
  EXPECT_EQ(Prefs::Store().path(), PrefStore::kMemory);
  EXPECT_TRUE(Prefs::IsFallback());  // so that saves can say they keep nothing
  Prefs::SetInt("a", 1);  // the game carries on
  EXPECT_EQ(Prefs::GetInt("a"), 1);

  // A store that opens, or one chosen to be in memory, is not a stand-in.
  ASSERT_TRUE(Prefs::Open(dir.path() + "/prefs.sqlite3"));
  EXPECT_FALSE(Prefs::IsFallback());
  // Fails once more to set the flag again, so that OpenMemory, and after the next failure Close,
  // can each be seen to clear it.
  EXPECT_FALSE(Prefs::Open(path));
  Prefs::OpenMemory();
  EXPECT_FALSE(Prefs::IsFallback());
  EXPECT_FALSE(Prefs::Open(path));
  Prefs::Close();
  EXPECT_FALSE(Prefs::IsFallback());
}

// Uses no fixture because no store is opened: only the environment and the product name decide the
// path. Both belong to the whole process and are put back at the end. The checks in between are
// EXPECTs, which carry on after a failure, so the restoring code is still reached.
TEST(PrefsPath, DefaultPathFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv. Further
  // down the pointer itself is only tested for null.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";  // put back at the end

  const std::string product = Log::productName();
  // The product name becomes the folder in the path, so it is fixed here to make the expected
  // paths independent of other tests.
  Log::SetProductName("sample");
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(Prefs::DefaultPath(), "/data/home/sample/prefs.sqlite3");
  setenv("HOME", "/home/user", 1);
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Prefs::DefaultPath(), "/home/user/.local/share/sample/prefs.sqlite3");
  setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored, as XDG says
  EXPECT_EQ(Prefs::DefaultPath(), "/home/user/.local/share/sample/prefs.sqlite3");
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(Prefs::DefaultPath(), "/home/user/.local/share/sample/prefs.sqlite3");

  // A variable that was not set at the start is removed again rather than left with some value.
  if (oldXdg) {
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  setenv("HOME", home.c_str(), 1);
  Log::SetProductName(product);
}
