// A parsed JSON value that remembers the line it came from, so that every loader error can point
// at its source. JSON text is parsed here and nowhere else in the engine: the rest of the content
// module walks these nodes, which keeps the JSON library out of every header and out of all but
// one translation unit (it is slow to compile).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct ContentNode {
  enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
  struct Member;

  Kind kind = Kind::Null;
  int line = 0;               // 1-based line of the value's first character
  bool boolean = false;
  int64_t integer = 0;        // Integer only
  double number = 0;          // Integer and Float
  std::string text;           // String
  std::vector<ContentNode> items;  // Array
  std::vector<Member> members;     // Object, in file order; keys are unique

  // Arrays and objects nest at most this deep in parsed text; deeper text is refused with its line.
  static constexpr int kMaxDepth = 256;

  ContentNode() = default;
  ContentNode(const ContentNode&) = default;
  ContentNode(ContentNode&&) noexcept = default;
  ContentNode& operator=(const ContentNode&) = default;
  ContentNode& operator=(ContentNode&&) noexcept = default;
  // Frees the children with a loop of its own, so a tree of any depth never exhausts the stack.
  ~ContentNode();

  bool isNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
  bool isObject() const { return kind == Kind::Object; }
  bool isArray() const { return kind == Kind::Array; }
  bool isString() const { return kind == Kind::String; }
  const ContentNode* Find(const std::string& key) const;
  // "a number", "a string", "an object"...: for messages such as "expected a number, got a string".
  const char* KindName() const;

  // Parses JSON text (comments allowed). On failure returns false and sets `error` to
  // "<line>: <what is wrong>".
  static bool Parse(const std::string& text, ContentNode& out, std::string& error);
  // Reads and parses a file; errors read "<shown>:<line>: ..." (or "<shown>: ..." when the file
  // cannot be read), `shown` being the file's name in messages.
  static bool ParseFile(const std::string& file, const std::string& shown, ContentNode& out, std::string& error);
};

struct ContentNode::Member {
  std::string key;
  ContentNode value;
};

}  // namespace eng
