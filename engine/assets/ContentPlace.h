// Where a content value sits: file, object path, component and field. Loaders carry one down
// as they walk a file and turn it into the one message a failure gives, e.g.
//   content/resources/props/crate (2).json:14: object "crate (2)/lid/hinge0", component
//   Hinge, field "swingTime": expected a number, got a string
// Field paths are chains of links on the stack, so nothing is formatted unless something fails.
#pragma once
#include <string>

namespace eng {

struct FieldPath {
  const FieldPath* parent = nullptr;
  const std::string* name = nullptr;  // a field name, or null for a list index
  size_t index = 0;
  std::string Text() const;  // "hinges[2].swingTime"
};

struct ContentPlace {
  std::string file;        // as shown in messages (relative to the content root's parent)
  std::string object;      // "crate (2)/lid/hinge0"; empty outside object trees
  std::string component;   // the component's type name
  std::string record;      // the record's type name, for record files

  std::string Describe(int line, const FieldPath* field, const std::string& problem) const;
};

}  // namespace eng
