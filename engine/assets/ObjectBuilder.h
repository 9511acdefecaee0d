// Builds object trees from parsed templates and scenes, outside the live world: objects with
// their transform, components and field values, and instances of other templates nested as
// children; then resolves references by path once every object exists. Nothing it builds is
// woken. The caller keeps the objects as a template, adopts them into the world as a scene, or
// drops them all when anything failed, so a bad file never leaves half an object behind.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ContentNode.h"
#include "engine/assets/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace eng {

class ObjectBuilder {
 public:
  explicit ObjectBuilder(std::string shownFile) : file_(std::move(shownFile)) {}

  // Builds one tree (an object, or an instance of a template) under `parent`, which is null for
  // a root. Returns the tree's root, or nullptr with error() set.
  GameObject* Build(const ContentNode& node, GameObject* parent);
  // Template paths start below the root ("" is the root itself); scene paths start with the
  // name of a root object.
  bool ResolveInTemplate(GameObject* root);
  bool ResolveInScene(const std::vector<GameObject*>& roots);

  // Every object built so far, parents before their children, in creation order.
  std::vector<std::unique_ptr<GameObject>> TakeObjects() { return std::move(objects_); }
  const std::string& error() const { return reader_.error(); }

 private:
  bool Fail(int line, const std::string& objectPath, const std::string& problem);
  GameObject* BuildInstance(const ContentNode& node, GameObject* parent, const std::string& parentPath);
  bool ReadObject(const ContentNode& node, GameObject* g, const std::string& path, bool isInstance);
  bool ReadTransform(const ContentNode& t, Transform* tr, const std::string& path);
  bool ReadComponent(const ContentNode& c, GameObject* g, const std::string& path);
  bool ApplyOverrides(const ContentNode& o, GameObject* root, const std::string& path);
  GameObject* BuildUnder(const ContentNode& node, GameObject* parent, const std::string& parentPath);

  std::string file_;
  FieldReader reader_{true};
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace eng
