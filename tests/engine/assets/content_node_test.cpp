// The JSON reader on hostile shapes: nesting far past any real file, and objects with very many keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ContentNode.h"

using eng::ContentNode;

namespace {

// Writes open depth times, then inner, then close depth times: Nested(2, "[", "]", "1") gives
// [[1]].
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(ContentNodeDepth, NestingUpToTheLimitParsesAndOneLevelMoreIsRefusedWithItsLine) {
  struct Case {
    const char* name;
    std::string open, close, inner;
  };
  const Case cases[] = {
      {"arrays", "[", "]", "1"},
      {"objects", "{\"a\":", "}", "1"},
      {"mixed", "{\"a\": [", "]}", "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A mixed step opens an object and an array, so it uses two levels: with a limit of 256, 128
    // such steps fit, against 256 steps of the pure shapes.
    const int perStep = c.open.find('[') != std::string::npos && c.open.find('{') != std::string::npos ? 2 : 1;
    const int fits = ContentNode::kMaxDepth / perStep;
    ContentNode root;
    std::string error;
    EXPECT_TRUE(ContentNode::Parse(Nested(fits, c.open, c.close, c.inner), root, error)) << error;

    std::string deep = "{\"objects\":\n" + Nested(fits + 1, c.open, c.close, c.inner) + "}";
    EXPECT_FALSE(ContentNode::Parse(deep, root, error));
    EXPECT_EQ(error.rfind("2: ", 0), 0u) << error;
    EXPECT_NE(error.find("nested more than 256 deep"), std::string::npos) << error;
  }
}

TEST(ContentNodeDepth, TwoHundredThousandLevelsAreRefusedNotACrash) {
  // The limit has to stop the parser on the way down. A stack overflow here would end the whole
  // test program instead of failing one test.
  const std::string text = "{\"objects\": " + Nested(200000, "[", "]", "") + "}";
  ContentNode root;
  std::string error;
  EXPECT_FALSE(ContentNode::Parse(text, root, error));
  EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
}

TEST(ContentNodeDepth, ATreeOfAnyDepthIsFreedWithoutExhaustingTheStack) {
  auto root = std::make_unique<ContentNode>();
  ContentNode* at = root.get();
  // The chain is linked by hand because Parse refuses such depth. Even steps make an object with
  // one member, odd steps an array with one item. A node gets no second child, so its list never
  // grows again and the pointer into it stays valid.
  for (int i = 0; i < 300000; ++i) {
    at->kind = i % 2 ? ContentNode::Kind::Array : ContentNode::Kind::Object;
    if (i % 2) {
      at->items.emplace_back();
      at = &at->items.back();
    } else {
      at->members.push_back({"k", ContentNode{}});
      at = &at->members.back().value;
    }
  }
  at->kind = ContentNode::Kind::String;
  at->text = "leaf";
  ContentNode moved = std::move(*root);  // moving keeps the whole chain
  EXPECT_EQ(root->members.size(), 0u);
  EXPECT_EQ(moved.members.size(), 1u);
  // The children have already moved out, so this frees an empty node. The long chain goes in the
  // assignment that follows.
  root.reset();
  moved = ContentNode{};  // and assigning over it frees it
  EXPECT_TRUE(moved.members.empty());
}

TEST(ContentNodeKeys, FiftyThousandKeysKeepTheirOrderAndALateDuplicateIsFound) {
  constexpr int kKeys = 50000;
  std::string text = "{";
  for (int i = 0; i < kKeys; ++i) text += "\"key" + std::to_string(i) + "\": " + std::to_string(i) + ",";
  // text keeps its trailing comma for the duplicate case further down, while this copy turns the
  // comma into the closing brace.
  std::string unique = text;
  unique.back() = '}';
  ContentNode root;
  std::string error;
  ASSERT_TRUE(ContentNode::Parse(unique, root, error)) << error;
  ASSERT_EQ(root.members.size(), static_cast<size_t>(kKeys));
  EXPECT_EQ(root.members[kKeys - 1].key, "key49999");
  EXPECT_EQ(root.members[kKeys - 1].value.integer, kKeys - 1);

  // Same key in a sibling object is fine; the same key twice in one object is not.
  EXPECT_TRUE(ContentNode::Parse("{\"a\": {\"x\": 1}, \"b\": {\"x\": 2}}", root, error)) << error;
  text += "\n\"key17\": 0}";
  EXPECT_FALSE(ContentNode::Parse(text, root, error));
  EXPECT_EQ(error, "2: the key \"key17\" appears twice in one object");
}

}  // namespace
