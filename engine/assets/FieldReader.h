// Writes parsed content values into reflected fields of components and plain records, by the
// value rules of docs/content-format.md. A reference by object path cannot be resolved before the
// whole tree exists, so those are collected and resolved afterwards by ResolvePending; a reference
// to a template loads that template at once. The first problem stops the reader and leaves its
// message in error(); what was written so far belongs to objects the caller then throws away.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentPlace.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

class FieldReader {
 public:
  // Records have no tree to refer into; they may refer to templates only.
  explicit FieldReader(bool objectRefsAllowed) : objectRefsAllowed_(objectRefsAllowed) {}

  // `fields` is an object keyed by field names of `type`. `owner` is the component (passed as
  // Component*) or the record itself.
  bool ReadFields(const ContentNode& fields, const TypeInfo& type, void* owner, const ContentPlace& place,
                  const FieldPath* parent = nullptr);
  bool ReadField(const ContentNode& value, const FieldInfo& f, void* owner, const ContentPlace& place,
                 const FieldPath& path);
  // `find` maps a path to an object of the tree (nullptr when there is none); `scope` names the
  // tree in messages ("template", "scene").
  bool ResolvePending(const std::function<GameObject*(const std::string& path)>& find, const char* scope);

  const std::string& error() const { return error_; }
  bool Fail(const ContentPlace& place, int line, const FieldPath* field, const std::string& problem);

 private:
  struct PendingRef {
    RefBase* slot;
    const FieldInfo* field;
    const TypeInfo* component;  // asked for with "component"; null: the field's own type
    std::string path;
    int line;
    ContentPlace place;
    std::string fieldText;
  };

  bool ReadElement(const ContentNode& v, const FieldInfo& f, void* addr, const ContentPlace& place,
                   const FieldPath& path);
  bool ReadRef(const ContentNode& v, const FieldInfo& f, RefBase* slot, const ContentPlace& place,
               const FieldPath& path);
  // The object (or component of the field's type) that a reference names on `target`.
  const Object* Pick(GameObject* target, const FieldInfo& f, const TypeInfo* component, std::string& problem);

  bool objectRefsAllowed_;
  std::vector<PendingRef> pending_;
  std::string error_;
};

}  // namespace eng
