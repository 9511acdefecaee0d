/*
 * Formats the place of a failure as text: Describe puts the file, the line and whichever of
 * object, component, record and field are set before the problem, using FieldPath::Text for the
 * field.
 */
#include "engine/assets/ContentPlace.h"

#include <vector>

namespace eng {

std::string FieldPath::Text() const {
  std::vector<const FieldPath*> chain;
  // Links run from the innermost field outwards, so they are collected first and printed in
  // reverse.
  for (const FieldPath* p = this; p; p = p->parent) chain.push_back(p);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const FieldPath* p = *it;
    if (p->name) {
      if (!out.empty()) out += '.';
      out += *p->name;
    } else {
      out += '[' + std::to_string(p->index) + ']';
    }
  }
  return out;
}

std::string ContentPlace::Describe(int line, const FieldPath* field, const std::string& problem) const {
  std::string out = file;
  if (line > 0) out += ':' + std::to_string(line);
  out += ": ";
  std::string where;
  auto add = [&where](const std::string& part) {
    if (!where.empty()) where += ", ";
    where += part;
  };
  if (!object.empty()) add("object \"" + object + "\"");
  if (!component.empty()) add("component " + component);
  if (!record.empty()) add("record " + record);
  if (field) add("field \"" + field->Text() + "\"");
  if (!where.empty()) out += where + ": ";
  out += problem;
  // Whether or not `where` was added, the text ends in ": " here.
  if (problem.empty()) out.resize(out.size() - 2);  // a place alone, without ": "
  return out;
}

}  // namespace eng
