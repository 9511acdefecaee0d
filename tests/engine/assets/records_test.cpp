/*
 * Fills plain registered structs, which are not components, from JSON through Assets::LoadRecord.
 * One test loads a Book with nested Designs and Parts and compares the values. The other feeds in
 * faulty files and checks that the call returns false, logs one error, leaves the reason in
 * Assets::lastError and does not touch the caller's Book.
 */
#include <gtest/gtest.h>

#include "assets_fixture.h"
#include "engine/log/Log.h"

using namespace eng;
using namespace assets_test;

class Records : public ContentTest {};

TEST_F(Records, NestedListsOfRecordsLoad) {
  // Design has a clip field, so its loader must be registered before the record is read, or the
  // field would stay empty.
  Assets::RegisterLoader("TestClip", [](const std::string&) { return std::make_shared<Clip>(); });
  WriteResource("props/hull", R"json({"name": "hull"})json");
  WriteResource("DataAssets/GameDate0", R"json({
    // authors may leave notes
    "version": 2,
    "designs": [
      {"id": 1, "limit": [-30, 60], "model": {"template": "props/hull"}, "clip": "audio/hum",
       "parts": [{"name": "a", "ids": [1, 2, 3], "tint": "#00FF00", "mode": "Busy"},
                 {"name": "b", "ids": []}]},
      {"id": 2, "model": null}
    ]
  })json");
  Book book;
  ASSERT_TRUE(Assets::LoadRecord("DataAssets/GameDate0", book)) << Assets::lastError();
  EXPECT_EQ(book.version, 2);
  ASSERT_EQ(book.designs.size(), 2u);
  const Design& d = book.designs[0];
  EXPECT_EQ(d.id, 1);
  EXPECT_EQ(d.limit, Vector2(-30, 60));
  // The record holds the cached template itself, not a copy, so the two pointers are equal.
  EXPECT_EQ(d.model.get(), Resources::Load("props/hull"));
  ASSERT_TRUE(d.clip);
  EXPECT_EQ(d.clip->assetPath, "audio/hum");
  ASSERT_EQ(d.parts.size(), 2u);
  EXPECT_EQ(d.parts[0].ids, (std::vector<int>{1, 2, 3}));
  // Six hex digits carry no alpha, which then comes out as 1.
  EXPECT_EQ(d.parts[0].tint, Color(0, 1, 0, 1));
  EXPECT_EQ(d.parts[0].mode, Mode::Busy);
  EXPECT_EQ(d.parts[1].name, "b");
  EXPECT_TRUE(d.parts[1].ids.empty());
  // This design has a null model and no parts, and neither stops the load.
  EXPECT_EQ(book.designs[1].id, 2);
  EXPECT_TRUE(book.designs[1].parts.empty());
  EXPECT_TRUE(book.spare.empty());
}

TEST_F(Records, AFailedLoadLeavesTheRecordAsItWas) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  // The first case fails at designs[1].parts[0].name, after version 3 and a complete first design,
  // so it would expose a loader that writes into the caller's record as it reads.
  const Case cases[] = {
      {"wrong type deep down", R"json({"version": 3, "designs": [{"id": 1}, {"parts": [{"name": 5}]}]})json",
       "record Book, field \"designs[1].parts[0].name\": expected a string, got a number"},
      {"unknown field", R"json({"version": 3, "desings": []})json", "field \"desings\": no such field in Book"},
      {"reference by path", R"json({"designs": [{"model": {"ref": "body"}}]})json",
       "a record cannot refer to objects by path"},
      {"missing template", R"json({"designs": [{"model": {"template": "props/none"}}]})json",
       "cannot load template \"props/none\""},
      {"not an object", R"json([1, 2])json", "expected an object of fields, got an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteResource("DataAssets/Bad", c.text);
    // The starting values differ from those in the files, 1 against version 3 and 42 against id 1,
    // so even a partial write would show.
    Book book;
    book.version = 1;
    book.designs.resize(1);
    book.designs[0].id = 42;
    LogCapture log;
    EXPECT_FALSE(Assets::LoadRecord("DataAssets/Bad", book));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(Assets::lastError().find("content/resources/DataAssets/Bad.json:1:"), std::string::npos)
        << Assets::lastError();
    EXPECT_NE(Assets::lastError().find(c.expected), std::string::npos) << Assets::lastError();
    EXPECT_EQ(book.version, 1);
    ASSERT_EQ(book.designs.size(), 1u);
    EXPECT_EQ(book.designs[0].id, 42);
  }
}
