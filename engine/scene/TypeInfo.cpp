/*
 * Keeps the process-wide map from type name to description, filled as types register, and answers
 * field and method look-ups by walking from a type up through its bases.
 */
#include "engine/scene/TypeInfo.h"

#include "engine/log/Log.h"

namespace eng {

namespace {
std::map<std::string, TypeInfo*>& types() {
  // Built on first use, so registrations run by static initialisers in other source files find it
  // ready, whatever order they run in.
  static std::map<std::string, TypeInfo*> m;
  return m;
}
}  // namespace

TypeInfo& TypeRegistry::Add(const std::string& name) {
  auto& m = types();
  auto it = m.find(name);
  if (it != m.end()) {
    Log::Error("type registered twice: " + name);
    return *it->second;
  }
  auto* t = new TypeInfo();  // lives for the whole run
  t->name = name;
  m[name] = t;
  return *t;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto& m = types();
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

const std::map<std::string, TypeInfo*>& TypeRegistry::All() { return types(); }

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  // A shadowed name is passed twice, the derived field first; FindField returns just that one.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields) fn(f);
}

}  // namespace eng
