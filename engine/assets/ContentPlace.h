// Where a content value sits: file, object path, component and field. Loaders carry one down
// as they walk a file and turn it into the one message a failure gives, e.g.
//   content/resources/ship/ship (2).json:14: object "ship (2)/body/turret0", component
//   NormalTurretCtrl, field "fireTime": expected a number, got a string
// Field paths are chains of links on the stack, so nothing is formatted unless something fails.
#pragma once
#include <string>

namespace eng {

struct FieldPath {
  const FieldPath* parent = nullptr;
  const std::string* name = nullptr;  // a field name, or null for a list index
  size_t index = 0;
  std::string Text() const;  // "turretList[2].fireTime"
};

struct ContentPlace {
  std::string file;        // as shown in messages (relative to the content root's parent)
  std::string object;      // "ship (2)/body/turret0"; empty outside object trees
  std::string component;   // the component's type name
  std::string record;      // the record's type name, for record files

  std::string Describe(int line, const FieldPath* field, const std::string& problem) const;
};

}  // namespace eng
