/*
 * Turns a parsed content node into a tree of game objects by recursive descent. BuildUnder either
 * creates a fresh object or hands a node with "instance" to BuildInstance, which clones a loaded
 * template; both then pass the object to ReadObject, which walks the node's keys and recurses for
 * children. Created objects go into objects_ at once, so a failed build leaves them owned by the
 * builder. Field values go through reader_, which also holds the error message, and the caller
 * runs one of the Resolve methods after building, when paths can be looked up.
 */
#include "engine/assets/ObjectBuilder.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

bool OneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}

std::string Join(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// Depth first, the root first, inactive objects included.
Component* FindInTree(GameObject* g, const TypeInfo& type) {
  if (Component* c = g->GetComponent(type)) return c;
  for (Transform* t : g->transform()->children())
    if (Component* c = FindInTree(t->gameObject(), type)) return c;
  return nullptr;
}

// The object path of `g` inside the tree being built, for messages.
std::string PathOf(const GameObject* g) {
  // Names are put in front while climbing to the root: hub, then wheel/hub, then car/wheel/hub.
  std::string path = g->name;
  for (GameObject* p = g->parentObject(); p; p = p->parentObject()) path = p->name + "/" + path;
  return path;
}

}  // namespace

bool ObjectBuilder::Fail(int line, const std::string& objectPath, const std::string& problem) {
  ContentPlace place;
  place.file = file_;
  place.object = objectPath;
  return reader_.Fail(place, line, nullptr, problem);
}

GameObject* ObjectBuilder::Build(const ContentNode& node, GameObject* parent) {
  return BuildUnder(node, parent, parent ? PathOf(parent) : std::string());
}

GameObject* ObjectBuilder::BuildUnder(const ContentNode& node, GameObject* parent, const std::string& parentPath) {
  if (!node.isObject()) {
    Fail(node.line, parentPath, std::string("expected an object, got ") + node.KindName());
    return nullptr;
  }
  if (node.Find("instance")) return BuildInstance(node, parent, parentPath);

  std::string name = "GameObject";
  if (const ContentNode* n = node.Find("name")) {
    if (!n->isString()) {
      Fail(n->line, parentPath, std::string("an object's \"name\" is a string, got ") + n->KindName());
      return nullptr;
    }
    name = n->text;
  }
  // Ownership goes to objects_ before any other key is read, so a failure below leaks nothing. g
  // stays valid as the vector grows, because the unique_ptrs move and the object does not. Pushing
  // here, ahead of the children, also gives the parents-first order that TakeObjects hands out.
  objects_.push_back(std::make_unique<GameObject>(name));
  GameObject* g = objects_.back().get();
  if (parent) g->transform()->SetParent(parent->transform(), false);
  return ReadObject(node, g, Join(parentPath, name), false) ? g : nullptr;
}

GameObject* ObjectBuilder::BuildInstance(const ContentNode& node, GameObject* parent, const std::string& parentPath) {
  const ContentNode& inst = *node.Find("instance");
  if (!inst.isString()) {
    Fail(inst.line, parentPath, std::string("\"instance\" is a template path (a string), got ") + inst.KindName());
    return nullptr;
  }
  std::string inner;
  // TryLoad returns the cached template or builds it now with a builder of its own, which resolves
  // that file's references before the tree is cloned here. A template that contains itself fails
  // in this call, with the chain in inner.
  GameObject* original = Resources::TryLoad(inst.text, &inner);
  if (!original) {
    const ContentNode* n = node.Find("name");
    // The message names the object by its "name", or else by the last part of the template path.
    // props/crate gives crate; with no slash rfind returns npos, npos + 1 is 0, and the whole text
    // is used.
    std::string name = n && n->isString() ? n->text : inst.text.substr(inst.text.rfind('/') + 1);
    Fail(inst.line, Join(parentPath, name), "cannot load template \"" + inst.text + "\" (" + inner + ")");
    return nullptr;
  }
  auto copy = World::CloneTree(original);
  // The code relies on the root being first in the copy. Moving the pointers into objects_ leaves
  // g valid.
  GameObject* g = copy[0].get();
  for (auto& o : copy) objects_.push_back(std::move(o));
  if (const ContentNode* n = node.Find("name")) {
    if (!n->isString()) {
      Fail(n->line, parentPath, std::string("an object's \"name\" is a string, got ") + n->KindName());
      return nullptr;
    }
    g->name = n->text;
  }
  if (parent) g->transform()->SetParent(parent->transform(), false);
  return ReadObject(node, g, Join(parentPath, g->name), true) ? g : nullptr;
}

bool ObjectBuilder::ReadObject(const ContentNode& node, GameObject* g, const std::string& path, bool isInstance) {
  // Keys take effect in the order they are written. Overrides therefore search the tree as it
  // stands at that point, including components and children that earlier keys of the same node
  // added.
  for (const auto& m : node.members) {
    const std::string& k = m.key;
    const ContentNode& v = m.value;
    if (OneOf(k, {"name", "instance"})) continue;
    if (k == "tag") {
      if (!v.isString()) return Fail(v.line, path, std::string("\"tag\" is a string, got ") + v.KindName());
      if (!Assets::IsKnownTag(v.text)) return Fail(v.line, path, "unknown tag \"" + v.text + "\"");
      g->tag = v.text;
    } else if (k == "layer") {
      // 31 is the last valid number. An integer such as 32 is no string either, so it ends in the
      // error below.
      if (v.kind == ContentNode::Kind::Integer && v.integer >= 0 && v.integer < 32) {
        g->layer = (int)v.integer;
      } else if (v.isString()) {
        int layer = LayerMask::NameToLayer(v.text);
        if (layer < 0) return Fail(v.line, path, "unknown layer \"" + v.text + "\"");
        g->layer = layer;
      } else {
        return Fail(v.line, path, std::string("\"layer\" is a layer name or 0 to 31, got ") + v.KindName());
      }
    } else if (k == "active") {
      if (v.kind != ContentNode::Kind::Bool)
        return Fail(v.line, path, std::string("\"active\" is true or false, got ") + v.KindName());
      g->SetActive(v.boolean);
    } else if (k == "transform") {
      if (!ReadTransform(v, g->transform(), path)) return false;
    } else if (k == "components") {
      if (!v.isArray()) return Fail(v.line, path, std::string("\"components\" is an array, got ") + v.KindName());
      for (const ContentNode& c : v.items)
        if (!ReadComponent(c, g, path)) return false;
    } else if (k == "children") {
      if (!v.isArray()) return Fail(v.line, path, std::string("\"children\" is an array, got ") + v.KindName());
      for (const ContentNode& c : v.items)
        if (!BuildUnder(c, g, path)) return false;
    } else if (k == "overrides" && isInstance) {
      if (!ApplyOverrides(v, g, path)) return false;
    } else {
      // An "overrides" key on a plain object lands here too, since there is no template to
      // override.
      return Fail(v.line, path, "unknown key \"" + k + "\"");
    }
  }
  return true;
}

bool ObjectBuilder::ReadTransform(const ContentNode& t, Transform* tr, const std::string& path) {
  ContentPlace place;
  place.file = file_;
  place.object = path;
  place.component = "Transform";
  if (!t.isObject()) return reader_.Fail(place, t.line, nullptr, std::string("expected an object, got ") + t.KindName());
  // Both keys write the same rotation field, so with both present the later one would silently
  // win.
  if (t.Find("localEulerAngles") && t.Find("localRotation"))
    return reader_.Fail(place, t.line, nullptr, "give \"localEulerAngles\" or \"localRotation\", not both");
  const TypeInfo& type = Transform::StaticType();
  static const std::string rotation = "localRotation";
  for (const auto& m : t.members) {
    FieldPath fp{nullptr, &m.key, 0};
    // Euler angles are what an author writes; they fill the rotation.
    const FieldInfo* f = type.FindField(m.key == "localEulerAngles" ? rotation : m.key);
    if (!f) return reader_.Fail(place, m.value.line, &fp, "no such field in Transform");
    // The field found is localRotation, so the three-value form that belongs to this key has to be
    // demanded here.
    if (m.key == "localEulerAngles" && !(m.value.isArray() && m.value.items.size() == 3))
      return reader_.Fail(place, m.value.line, &fp, std::string("expected [x, y, z], got ") + m.value.KindName());
    // The reader takes the owner as void* and expects a Component*, so the cast comes first; a
    // Transform* passed directly might not carry the same address.
    if (!reader_.ReadField(m.value, *f, static_cast<Component*>(tr), place, fp)) return false;
  }
  return true;
}

bool ObjectBuilder::ReadComponent(const ContentNode& c, GameObject* g, const std::string& path) {
  if (!c.isObject()) return Fail(c.line, path, std::string("a component is an object, got ") + c.KindName());
  const ContentNode* typeNode = c.Find("type");
  if (!typeNode || !typeNode->isString()) return Fail(c.line, path, "a component needs \"type\", its type's name");
  const std::string& typeName = typeNode->text;
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return Fail(typeNode->line, path, "unknown component type \"" + typeName + "\"");
  if (!type->isComponent) return Fail(typeNode->line, path, typeName + " is a plain record, not a component");
  if (type == &Transform::StaticType())
    return Fail(typeNode->line, path, "the transform is given by \"transform\", not as a component");
  if (!type->create) return Fail(typeNode->line, path, "component type " + typeName + " cannot be created");

  ContentPlace place;
  place.file = file_;
  place.object = path;
  place.component = typeName;
  // Added before its fields are read, because the reader writes straight into the component. If a
  // field fails, the half-filled component stays on the object and goes away with the builder's
  // objects.
  Component* comp = g->AddComponent(*type);
  if (!comp) return reader_.Fail(place, typeNode->line, nullptr, "the component could not be added");
  for (const auto& m : c.members) {
    if (m.key == "type") continue;
    if (m.key == "enabled") {
      if (m.value.kind != ContentNode::Kind::Bool)
        return reader_.Fail(place, m.value.line, nullptr,
                            std::string("\"enabled\" is true or false, got ") + m.value.KindName());
      comp->set_enabled(m.value.boolean);
    } else if (m.key == "fields") {
      if (!reader_.ReadFields(m.value, *type, static_cast<Component*>(comp), place)) return false;
    } else {
      return reader_.Fail(place, m.value.line, nullptr, "unknown key \"" + m.key + "\"");
    }
  }
  return true;
}

bool ObjectBuilder::ApplyOverrides(const ContentNode& o, GameObject* root, const std::string& path) {
  if (!o.isObject()) return Fail(o.line, path, std::string("\"overrides\" is an object, got ") + o.KindName());
  for (const auto& m : o.members) {
    // "Type" is the first such component in the instance; "child/path:Type" one on that child.
    std::string childPath, typeName = m.key;
    // Split at the last colon: wheel:Light gives child wheel and type Light, a:b:Light gives a:b
    // and Light. Without a colon, or with nothing before it, the child path is empty.
    if (auto colon = m.key.rfind(':'); colon != std::string::npos) {
      childPath = m.key.substr(0, colon);
      typeName = m.key.substr(colon + 1);
    }
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->isComponent)
      return Fail(m.value.line, path, "override \"" + m.key + "\": unknown component type \"" + typeName + "\"");
    GameObject* on = root;
    if (!childPath.empty()) {
      Transform* t = root->transform()->Find(childPath);
      if (!t) return Fail(m.value.line, path, "override \"" + m.key + "\": no child \"" + childPath + "\"");
      on = t->gameObject();
    }
    // With no child path the whole instance is searched, root first; with one, that object alone
    // is asked and its descendants are not.
    Component* c = childPath.empty() ? FindInTree(root, *type) : on->GetComponent(*type);
    if (!c) return Fail(m.value.line, path, "override \"" + m.key + "\": the instance has no " + typeName);
    std::string objectPath = path;
    if (c->gameObject() != root) {
      // Both paths share the part above the instance, so cutting the root's length leaves the tail
      // with its slash: car/wheel/hub less car/wheel is /hub, which is appended to path.
      std::string below = PathOf(c->gameObject()).substr(PathOf(root).size());
      objectPath += below;
    }
    // Sent through ReadTransform so that localEulerAngles works here as it does under "transform".
    if (type == &Transform::StaticType()) {
      if (!ReadTransform(m.value, static_cast<Transform*>(c), objectPath)) return false;
      continue;
    }
    ContentPlace place;
    place.file = file_;
    place.object = objectPath;
    place.component = c->GetType().name;
    // "enabled" beside the fields switches the copy's component, as it does in "components".
    const ContentNode* enabled =
        m.value.isObject() && !c->GetType().FindField("enabled") ? m.value.Find("enabled") : nullptr;
    // Also reached when the component type has a field of its own called enabled: the key then
    // goes to that field and not to the component's switch.
    if (!enabled) {
      if (!reader_.ReadFields(m.value, c->GetType(), c, place)) return false;
      continue;
    }
    if (enabled->kind != ContentNode::Kind::Bool)
      return reader_.Fail(place, enabled->line, nullptr,
                          std::string("\"enabled\" is true or false, got ") + enabled->KindName());
    c->set_enabled(enabled->boolean);
    // The reader expects keys that are field names, so it gets a copy without "enabled"; the
    // parsed node is const and stays as it was.
    ContentNode fields = m.value;
    std::erase_if(fields.members, [](const ContentNode::Member& f) { return f.key == "enabled"; });
    if (!reader_.ReadFields(fields, c->GetType(), c, place)) return false;
  }
  return true;
}

bool ObjectBuilder::ResolveInTemplate(GameObject* root) {
  return reader_.ResolvePending(
      [root](const std::string& p) -> GameObject* {
        if (p.empty()) return root;
        Transform* t = root->transform()->Find(p);
        return t ? t->gameObject() : nullptr;
      },
      "template");
}

bool ObjectBuilder::ResolveInScene(const std::vector<GameObject*>& roots) {
  return reader_.ResolvePending(
      [&roots](const std::string& p) -> GameObject* {
        // car/wheel splits into head car and rest wheel. With no slash, slash is npos and
        // substr(0, npos) takes the whole text.
        auto slash = p.find('/');
        std::string head = p.substr(0, slash);
        // Roots may share a name, so one that lacks the rest of the path does not end the search;
        // a path with no slash takes the first match.
        for (GameObject* r : roots) {
          if (r->name != head) continue;
          if (slash == std::string::npos) return r;
          if (Transform* t = r->transform()->Find(p.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
      },
      "scene");
}

}  // namespace eng
