/*
 * Fills the fields of registered types from parsed nodes, using each field's FieldInfo for its
 * address and kind. ReadFields looks up each key and passes its value to ReadField, which splits
 * lists into elements; ReadElement converts one value and goes back to ReadFields for a struct.
 * References to templates are set at once, while references by object path wait in pending_ until
 * ResolvePending is called, when the objects exist. The first failure ends the read and sets
 * error_, but fields written before it keep their new values.
 */
#include "engine/assets/FieldReader.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

const char* KindText(FieldKind k) {
  switch (k) {
    case FieldKind::Bool: return "true or false";
    case FieldKind::Int: return "a whole number";
    case FieldKind::Float: return "a number";
    case FieldKind::String: return "a string";
    case FieldKind::Vector2: return "[x, y]";
    case FieldKind::Vector3: return "[x, y, z]";
    case FieldKind::Vector4: return "[x, y, z, w]";
    case FieldKind::Quaternion: return "Euler angles [x, y, z]";
    case FieldKind::Color: return "[r, g, b], [r, g, b, a] or \"#RRGGBB\"";
    case FieldKind::GameObjectRef:
    case FieldKind::ComponentRef: return "null, {\"ref\": ...} or {\"template\": ...}";
    case FieldKind::Asset: return "an asset path (a string) or null";
    case FieldKind::Struct: return "an object";
  }
  return "?";
}

std::string Got(const ContentNode& v) { return std::string("got ") + v.KindName(); }

// A number past what a float holds (about 3.4e38) would read as infinity, and an infinity or NaN
// spreads through every value computed from it: such a value is refused, never rounded to inf.
bool FitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= FLT_MAX; }

bool FloatKind(FieldKind k) {
  return k == FieldKind::Float || k == FieldKind::Vector2 || k == FieldKind::Vector3 || k == FieldKind::Vector4 ||
         k == FieldKind::Quaternion || k == FieldKind::Color;
}

// Reads an array of exactly `n` numbers into `out`.
bool Numbers(const ContentNode& v, size_t n, float* out) {
  // The length is tested before anything is written, so an array of another length leaves `out`
  // untouched. The casts rely on ReadElement having checked the range of each number first.
  if (!v.isArray() || v.items.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!v.items[i].isNumber()) return false;
    out[i] = (float)v.items[i].number;
  }
  return true;
}

}  // namespace

bool FieldReader::Fail(const ContentPlace& place, int line, const FieldPath* field, const std::string& problem) {
  // Keeps the first message if several failures are reported.
  if (error_.empty()) error_ = place.Describe(line, field, problem);
  return false;
}

bool FieldReader::ReadFields(const ContentNode& fields, const TypeInfo& type, void* owner, const ContentPlace& place,
                             const FieldPath* parent) {
  if (!fields.isObject())
    return Fail(place, fields.line, parent, "expected an object of fields, " + Got(fields));
  // Fields are set in file order, and one that the file leaves out is not touched, which is how
  // defaults survive. An unknown key is an error, so a misspelt name cannot pass unnoticed.
  for (const auto& m : fields.members) {
    // This link lives in the current stack frame and points at the key inside the node, so a path
    // that must outlast the call has to be stored as text.
    FieldPath path{parent, &m.key, 0};
    const FieldInfo* f = type.FindField(m.key);
    if (!f) return Fail(place, m.value.line, &path, "no such field in " + type.name);
    if (!ReadField(m.value, *f, owner, place, path)) return false;
  }
  return true;
}

bool FieldReader::ReadField(const ContentNode& v, const FieldInfo& f, void* owner, const ContentPlace& place,
                            const FieldPath& path) {
  void* addr = f.address(owner);
  if (!f.isList) return ReadElement(v, f, addr, place, path);
  if (v.kind == ContentNode::Kind::Null) {
    f.listResize(addr, 0);
    return true;
  }
  if (!v.isArray()) return Fail(place, v.line, &path, std::string("expected a list (an array), ") + Got(v));
  // Elements start from their defaults, not from whatever the list held before.
  f.listResize(addr, 0);
  // The full size is set before any element is read: ReadRef keeps the addresses of reference
  // slots in pending_, and a later resize could move them.
  f.listResize(addr, v.items.size());
  for (size_t i = 0; i < v.items.size(); ++i) {
    FieldPath item{&path, nullptr, i};
    if (!ReadElement(v.items[i], f, f.listAt(addr, i), place, item)) return false;
  }
  return true;
}

bool FieldReader::ReadElement(const ContentNode& v, const FieldInfo& f, void* addr, const ContentPlace& place,
                              const FieldPath& path) {
  auto wrong = [&] { return Fail(place, v.line, &path, std::string("expected ") + KindText(f.kind) + ", " + Got(v)); };
  if (FloatKind(f.kind)) {
    // Runs before the shape checks, for a single number and for array items alike: 1e39 inside a
    // Vector3 is refused at that item's own line. A colour string has no items and passes.
    const ContentNode* bad = v.isNumber() && !FitsFloat(v.number) ? &v : nullptr;
    for (const ContentNode& item : v.items)
      if (!bad && item.isNumber() && !FitsFloat(item.number)) bad = &item;
    if (bad) return Fail(place, bad->line, &path, Format("%g does not fit a float", bad->number));
  }
  switch (f.kind) {
    case FieldKind::Bool:
      if (v.kind != ContentNode::Kind::Bool) return wrong();
      *static_cast<bool*>(addr) = v.boolean;
      return true;
    case FieldKind::Int: {
      int64_t n = 0;
      // A Float without a fraction counts as whole, so 3.0 reads as 3 while 2.5 is refused below.
      // The 1e15 bound keeps the cast to int64_t defined.
      if (v.kind == ContentNode::Kind::Integer) {
        n = v.integer;
      } else if (v.kind == ContentNode::Kind::Float && std::floor(v.number) == v.number &&
                 std::fabs(v.number) < 1e15) {
        n = (int64_t)v.number;
      } else if (v.isString() && f.isEnum && !f.enumNames.empty()) {
        // The position in enumNames is the value: with the names Off, On, Auto the text "Auto"
        // gives 2. Staying at -1 means that no name matched.
        n = -1;
        for (size_t i = 0; i < f.enumNames.size(); ++i)
          if (f.enumNames[i] == v.text) n = (int64_t)i;
        if (n < 0) {
          std::string names;
          for (auto& e : f.enumNames) names += (names.empty() ? "" : ", ") + e;
          return Fail(place, v.line, &path, "unknown name \"" + v.text + "\" (one of " + names + ")");
        }
      } else if (v.kind == ContentNode::Kind::Float) {
        return Fail(place, v.line, &path, Format("expected a whole number, got %g", v.number));
      } else {
        return wrong();
      }
      // Tested in 64 bits before narrowing; 3000000000 would otherwise wrap to -1294967296.
      if (n < INT32_MIN || n > INT32_MAX)
        return Fail(place, v.line, &path, Format("%lld does not fit a 32-bit integer", (long long)n));
      int32_t value = (int32_t)n;
      std::memcpy(addr, &value, sizeof value);  // an enum field is a 32-bit int in disguise
      return true;
    }
    case FieldKind::Float:
      if (!v.isNumber()) return wrong();
      *static_cast<float*>(addr) = (float)v.number;
      return true;
    case FieldKind::String:
      if (!v.isString()) return wrong();
      *static_cast<std::string*>(addr) = v.text;
      return true;
    case FieldKind::Vector2: {
      float a[2];
      if (!Numbers(v, 2, a)) return wrong();
      *static_cast<Vector2*>(addr) = Vector2(a[0], a[1]);
      return true;
    }
    case FieldKind::Vector3: {
      float a[3];
      if (!Numbers(v, 3, a)) return wrong();
      *static_cast<Vector3*>(addr) = Vector3(a[0], a[1], a[2]);
      return true;
    }
    case FieldKind::Vector4: {
      float a[4];
      if (!Numbers(v, 4, a)) return wrong();
      *static_cast<Vector4*>(addr) = Vector4(a[0], a[1], a[2], a[3]);
      return true;
    }
    case FieldKind::Quaternion: {
      float a[4];
      // Three numbers are Euler angles; four are the quaternion's own components, normalised so
      // that rounded digits in the file do not leave a length other than 1.
      if (Numbers(v, 3, a)) *static_cast<Quaternion*>(addr) = Quaternion::Euler(a[0], a[1], a[2]);
      else if (Numbers(v, 4, a)) *static_cast<Quaternion*>(addr) = Quaternion(a[0], a[1], a[2], a[3]).normalized();
      else return wrong();
      return true;
    }
    case FieldKind::Color: {
      // Alpha starts at 1, so [1, 0, 0] becomes (1, 0, 0, 1); a fourth number overwrites it.
      float a[4] = {0, 0, 0, 1};
      Color c;
      if (v.isString()) {
        if (!Color::TryParseHtml(v.text, c)) return Fail(place, v.line, &path, "\"" + v.text + "\" is not a colour");
      } else if (Numbers(v, 3, a) || Numbers(v, 4, a)) {
        c = Color(a[0], a[1], a[2], a[3]);
      } else {
        return wrong();
      }
      *static_cast<Color*>(addr) = c;
      return true;
    }
    case FieldKind::GameObjectRef:
    case FieldKind::ComponentRef:
      return ReadRef(v, f, static_cast<RefBase*>(addr), place, path);
    case FieldKind::Asset: {
      if (v.kind == ContentNode::Kind::Null) {
        f.setAsset(addr, nullptr);
        return true;
      }
      if (!v.isString()) return wrong();
      std::shared_ptr<Asset> a = Assets::LoadAsset(f.assetType, v.text, place.Describe(v.line, &path, ""));
      if (a && !f.setAsset(addr, a))
        return Fail(place, v.line, &path, "\"" + v.text + "\" is not " + f.assetType);
      // With no asset the field is cleared and the read goes on; an asset of the wrong type has
      // already failed above.
      if (!a) f.setAsset(addr, nullptr);
      return true;
    }
    case FieldKind::Struct:
      if (!v.isObject()) return wrong();
      // Passing `path` as the parent makes an inner failure read as "outer.inner".
      return ReadFields(v, *f.refType, addr, place, &path);
  }
  return wrong();
}

// Turns the target into what the slot stores: the object itself, or its component of the named
// type, falling back to the field's type when none is named. On null, `problem` holds only the end
// of a sentence, such as "has no Hinge", and the caller puts the subject before it.
const Object* FieldReader::Pick(GameObject* target, const FieldInfo& f, const TypeInfo* component,
                                std::string& problem) {
  if (f.kind == FieldKind::GameObjectRef) return target;
  const TypeInfo& want = component ? *component : *f.refType;
  if (Component* c = target->GetComponent(want)) return c;
  problem = "has no " + want.name;
  return nullptr;
}

bool FieldReader::ReadRef(const ContentNode& v, const FieldInfo& f, RefBase* slot, const ContentPlace& place,
                          const FieldPath& path) {
  if (v.kind == ContentNode::Kind::Null) {
    slot->Reset();
    return true;
  }
  auto wrong = [&] { return Fail(place, v.line, &path, std::string("expected ") + KindText(f.kind) + ", " + Got(v)); };
  if (!v.isObject()) return wrong();
  const ContentNode* ref = v.Find("ref");
  const ContentNode* tmpl = v.Find("template");
  const ContentNode* child = v.Find("child");
  const ContentNode* comp = v.Find("component");
  for (const auto& m : v.members)
    if (m.key != "ref" && m.key != "template" && m.key != "child" && m.key != "component")
      return Fail(place, m.value.line, &path, "unknown key \"" + m.key + "\" in a reference");
  // True when both keys are given or neither is; a reference needs exactly one.
  if ((ref != nullptr) == (tmpl != nullptr)) return wrong();
  const ContentNode& target = ref ? *ref : *tmpl;
  if (!target.isString())
    return Fail(place, target.line, &path, std::string("a reference's path must be a string, ") + Got(target));
  if (child && (!tmpl || !child->isString()))
    return Fail(place, child->line, &path, "\"child\" goes with \"template\" and is a path string");

  const TypeInfo* component = nullptr;
  if (comp) {
    if (f.kind != FieldKind::ComponentRef || !comp->isString())
      return Fail(place, comp->line, &path, "\"component\" names a component type, for component references only");
    component = TypeRegistry::Find(comp->text);
    if (!component || !component->isComponent)
      return Fail(place, comp->line, &path, "unknown component type \"" + comp->text + "\"");
    // The named type may only narrow the field's type, or the slot would receive a component of an
    // unrelated class.
    if (!component->IsA(*f.refType))
      return Fail(place, comp->line, &path, comp->text + " is not a " + f.refType->name);
  }

  if (ref) {
    if (!objectRefsAllowed_)
      return Fail(place, v.line, &path, "a record cannot refer to objects by path, only to templates");
    // The object may not be built yet, so its path is kept for later. The slot and the FieldInfo
    // are held by pointer and must stay in place until ResolvePending; the field path is stored as
    // text because its links are gone by then.
    pending_.push_back({slot, &f, component, ref->text, v.line, place, path.Text()});
    return true;
  }

  std::string inner;
  // Unlike a missing asset, a template that cannot be loaded fails the whole read.
  GameObject* root = Resources::TryLoad(tmpl->text, &inner);
  if (!root) return Fail(place, v.line, &path, "cannot load template \"" + tmpl->text + "\" (" + inner + ")");
  GameObject* target_ = root;
  // Without a child, or with an empty one, the target is the template's root.
  if (child && !child->text.empty()) {
    Transform* t = root->transform()->Find(child->text);
    if (!t) return Fail(place, v.line, &path, "template \"" + tmpl->text + "\" has no child \"" + child->text + "\"");
    target_ = t->gameObject();
  }
  std::string problem;
  const Object* picked = Pick(target_, f, component, problem);
  if (!picked) return Fail(place, v.line, &path, "template \"" + tmpl->text + "\" " + problem);
  slot->Set(picked);
  return true;
}

// Call this once every object that `find` may be asked for exists. A failure returns with earlier
// slots already set and pending_ still full, so the half-linked objects should be dropped.
bool FieldReader::ResolvePending(const std::function<GameObject*(const std::string& path)>& find, const char* scope) {
  for (const PendingRef& p : pending_) {
    // fieldText is already a complete path; as the name of a single link it is printed unchanged.
    FieldPath fp{nullptr, &p.fieldText, 0};
    GameObject* target = find(p.path);
    if (!target) return Fail(p.place, p.line, &fp, Format("no object \"%s\" in this %s", p.path.c_str(), scope));
    std::string problem;
    const Object* picked = Pick(target, *p.field, p.component, problem);
    if (!picked) return Fail(p.place, p.line, &fp, "object \"" + p.path + "\" " + problem);
    p.slot->Set(picked);
  }
  pending_.clear();
  return true;
}

}  // namespace eng
