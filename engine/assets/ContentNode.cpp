/*
 * Turns JSON text into a tree of nodes, each stamped with its source line. ParseFile reads the
 * file and hands its text to Parse, which runs the library's SAX parser over a counting iterator.
 * The iterator moves a Cursor that the builder consults at each event. Open containers wait on the
 * builder's stack, and the value that completes while the stack is empty becomes the root. A
 * handler that returns false stops the parse, and its message goes back to the caller.
 */
#include "engine/assets/ContentNode.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <unordered_set>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace eng {

namespace {

// Where the parser has got to. The JSON library reports no positions to a SAX handler, so the
// input is fed through an iterator that counts lines; an event's line is that of the last
// non-blank character read (the lexer reads at most one character ahead, after a number).
struct Cursor {
  int line = 1;
  // Lags behind `line` on purpose. When a number ends its line, the lexer has already taken the
  // newline by the time it reports the number, so `line` is one too far while this still names the
  // number's own line.
  int tokenLine = 1;
};

// Points at a cursor outside itself because the library takes iterators by value: a count kept in
// the iterator would advance in the library's copy and be lost to the builder.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* p, Cursor* c) : p_(p), c_(c) {}
  reference operator*() const { return *p_; }
  CountingIterator& operator++() {
    char ch = *p_;
    if (ch == '\n') ++c_->line;
    else if (ch != ' ' && ch != '\t' && ch != '\r') c_->tokenLine = c_->line;
    ++p_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const CountingIterator& o) const { return p_ == o.p_; }
  bool operator!=(const CountingIterator& o) const { return p_ != o.p_; }

 private:
  const char* p_;
  Cursor* c_;
};

// Builds ContentNodes from the parser's events. Open arrays and objects wait on a stack by
// value and are moved into their parent when they close.
class NodeBuilder {
 public:
  explicit NodeBuilder(const Cursor& c) : cursor_(c) {}

  bool null() { return Value(ContentNode{}); }
  bool boolean(bool v) {
    ContentNode n;
    n.kind = ContentNode::Kind::Bool;
    n.boolean = v;
    return Value(std::move(n));
  }
  bool number_integer(int64_t v) {
    ContentNode n;
    n.kind = ContentNode::Kind::Integer;
    n.integer = v;
    n.number = (double)v;
    return Value(std::move(n));
  }
  bool number_unsigned(uint64_t v) {
    ContentNode n;
    // The library sends non-negative integers here. One above 9223372036854775807 has no int64_t
    // form, so it becomes a Float, with `integer` left at 0 and the nearest double in `number`.
    if (v <= (uint64_t)std::numeric_limits<int64_t>::max()) {
      n.kind = ContentNode::Kind::Integer;
      n.integer = (int64_t)v;
    } else {
      n.kind = ContentNode::Kind::Float;
    }
    n.number = (double)v;
    return Value(std::move(n));
  }
  bool number_float(double v, const std::string&) {
    ContentNode n;
    n.kind = ContentNode::Kind::Float;
    n.number = v;
    return Value(std::move(n));
  }
  bool string(std::string& s) {
    ContentNode n;
    n.kind = ContentNode::Kind::String;
    n.text = std::move(s);
    return Value(std::move(n));
  }
  bool binary(nlohmann::json::binary_t&) { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) { return Open(ContentNode::Kind::Object); }
  bool key(std::string& k) {
    // A key event comes only inside an open object, so the stack has a top. The set copies the
    // name before it is moved into top.key, where Place takes it for the next value.
    Open_& top = stack_.back();
    if (!top.keys.insert(k).second) return Fail(Format("the key \"%s\" appears twice in one object", k.c_str()));
    top.key = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(ContentNode::Kind::Array); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex) {
    // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 5:
    // syntax error ..."; our prefix already gives the line.
    std::string what = ex.what();
    // Keeps what follows the first ": " after "column ", here "syntax error ...". Text without
    // that pattern is kept whole.
    auto col = what.find("column ");
    auto colon = col == std::string::npos ? std::string::npos : what.find(": ", col);
    error_ = Format("%d: not valid JSON: %s", cursor_.line,
                    colon == std::string::npos ? what.c_str() : what.substr(colon + 2).c_str());
    return false;
  }

  ContentNode root;
  std::string error_;

 private:
  struct Open_ {
    ContentNode node;
    std::string key;  // objects: the key whose value comes next
    std::unordered_set<std::string> keys;  // objects: every key so far, for the duplicate check
  };

  bool Open(ContentNode::Kind kind) {
    // Tested before the push, so 256 containers may be open at once and the 257th is refused.
    if (stack_.size() >= static_cast<size_t>(ContentNode::kMaxDepth))
      return Fail(Format("arrays and objects are nested more than %d deep", ContentNode::kMaxDepth));
    Open_ o;
    o.node.kind = kind;
    // Taken at the opening bracket, because the cursor stands at the closing one when Close runs.
    o.node.line = cursor_.tokenLine;
    stack_.push_back(std::move(o));
    return true;
  }
  bool Close() {
    ContentNode n = std::move(stack_.back().node);
    stack_.pop_back();
    return Place(std::move(n));
  }
  bool Value(ContentNode n) {
    n.line = cursor_.tokenLine;
    return Place(std::move(n));
  }
  bool Place(ContentNode n) {
    if (stack_.empty()) {
      root = std::move(n);
      return true;
    }
    Open_& top = stack_.back();
    if (top.node.kind == ContentNode::Kind::Array) top.node.items.push_back(std::move(n));
    else top.node.members.push_back({std::move(top.key), std::move(n)});
    return true;
  }
  bool Fail(const std::string& what) {
    error_ = Format("%d: %s", cursor_.tokenLine, what.c_str());
    return false;
  }

  const Cursor& cursor_;
  std::vector<Open_> stack_;
};

}  // namespace

// Each round takes one node off `pending`, moves its children in and lets it die childless. Moving
// a node empties its vectors, so the shells destroyed by clear() or when `pending` grows return at
// the first test, and the recursion stays one level deep however deep the tree is.
ContentNode::~ContentNode() {
  if (items.empty() && members.empty()) return;
  std::vector<ContentNode> pending;
  auto adopt = [&pending](ContentNode& n) {
    for (ContentNode& c : n.items) pending.push_back(std::move(c));
    for (Member& m : n.members) pending.push_back(std::move(m.value));
    n.items.clear();
    n.members.clear();
  };
  adopt(*this);
  while (!pending.empty()) {
    ContentNode n = std::move(pending.back());
    pending.pop_back();
    adopt(n);
  }
}

// Returns nullptr only when the key is absent; a key written with the value null gives a node of
// kind Null. The pointer leads into this node and does not outlive it.
const ContentNode* ContentNode::Find(const std::string& key) const {
  for (const Member& m : members)
    if (m.key == key) return &m.value;
  return nullptr;
}

const char* ContentNode::KindName() const {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Integer:
    case Kind::Float: return "a number";
    case Kind::String: return "a string";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
  }
  return "?";
}

bool ContentNode::Parse(const std::string& text, ContentNode& out, std::string& error) {
  Cursor cursor;
  NodeBuilder b(cursor);
  const char* begin = text.data();
  bool ok = false;
  try {
    // The last two flags refuse further content after the value and allow comments. Both iterators
    // share the cursor, but only the first one advances.
    ok = nlohmann::json::sax_parse(CountingIterator(begin, &cursor), CountingIterator(begin + text.size(), &cursor), &b,
                                   nlohmann::json::input_format_t::json, true, true);
  } catch (const std::exception& e) {
    b.error_ = Format("%d: not valid JSON: %s", cursor.line, e.what());
  }
  if (!ok) {
    error = b.error_.empty() ? Format("%d: not valid JSON", cursor.line) : b.error_;
    return false;
  }
  // Reached only on success, so a failed parse leaves the caller's node as it was.
  out = std::move(b.root);
  return true;
}

bool ContentNode::ParseFile(const std::string& file, const std::string& shown, ContentNode& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = shown + ": cannot read the file";
    return false;
  }
  std::ostringstream text;
  // An empty file gives empty text, which Parse then refuses as invalid JSON.
  text << in.rdbuf();
  std::string why;
  if (!Parse(text.str(), out, why)) {
    error = shown + ":" + why;
    return false;
  }
  return true;
}

}  // namespace eng
