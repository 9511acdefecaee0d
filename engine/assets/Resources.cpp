/*
 * Loads templates on demand and caches them by path in one process-wide Store. TryLoad does the
 * work: it answers from the cache, refuses a path that is already being built, parses the file,
 * builds the tree, resolves its references and stores it. ObjectBuilder calls back into TryLoad
 * for nested instances, so it runs recursively. Load adds logging and the last error, and
 * Instantiate clones what Load returns.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#ifndef ENG_CONTENT_DIR
#define ENG_CONTENT_DIR "content"
#endif

namespace eng {

namespace {

struct Template {
  std::vector<std::unique_ptr<GameObject>> objects;  // the whole tree; kept for the run
  GameObject* root = nullptr;
};

struct Store {
  std::string root = ENG_CONTENT_DIR;
  std::unordered_map<std::string, Template> templates;
  std::vector<std::string> loading;  // templates being built, outermost first
};

Store& S() {
  static Store s;
  return s;
}

std::string Normal(const std::string& dir) {
  std::string d = std::filesystem::path(dir).lexically_normal().string();
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  return d;
}

}  // namespace

void Resources::SetContentRoot(const std::string& dir) {
  S().root = Normal(dir.empty() ? std::string(ENG_CONTENT_DIR) : dir);
  // Cached templates are keyed by path without the root, so entries from the old folder would
  // answer for the new one.
  UnloadAll();
  Assets::Reset();
}

const std::string& Resources::contentRoot() { return S().root; }

std::string Resources::FilePath(const std::string& path, const std::string& extension) {
  return S().root + "/resources/" + path + extension;
}

std::string Resources::DisplayPath(const std::string& file) {
  std::string base = std::filesystem::path(S().root).parent_path().string();
  // The slash test keeps /game2/a.json from matching base /game. With root content the parent is
  // empty and the file is shown unchanged.
  if (!base.empty() && file.size() > base.size() + 1 && file.compare(0, base.size(), base) == 0 &&
      file[base.size()] == '/')
    return file.substr(base.size() + 1);
  return file;
}

GameObject* Resources::TryLoad(const std::string& path, std::string* error) {
  Store& s = S();
  if (auto it = s.templates.find(path); it != s.templates.end()) return it->second.root;
  std::string err;
  auto fail = [&](const std::string& e) -> GameObject* {
    if (error) *error = e;
    return nullptr;
  };
  // With a being built and b inside it, loading holds a, b; a request for a then reports a -> b ->
  // a.
  if (std::find(s.loading.begin(), s.loading.end(), path) != s.loading.end()) {
    std::string chain;
    for (auto& p : s.loading) chain += p + " -> ";
    return fail("template \"" + path + "\" contains itself (" + chain + path + ")");
  }
  Assets::EnsureProjectSettings();
  std::string file = FilePath(path);
  std::string shown = DisplayPath(file);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail(shown + ": no such resource \"" + path + "\"");
  ContentNode node;
  if (!ContentNode::ParseFile(file, shown, node, err)) return fail(err);

  // Pushed before Build, which may re-enter this function for nested templates, and popped before
  // either return.
  s.loading.push_back(path);
  ObjectBuilder b(shown);
  GameObject* root = b.Build(node, nullptr);
  bool ok = root && b.ResolveInTemplate(root);
  s.loading.pop_back();
  if (!ok) return fail(b.error());  // the builder's objects die with it, never woken

  root->MarkTemplate();
  Template& t = s.templates[path];
  // root stays valid after this, because the unique_ptrs move and the objects do not.
  t.objects = b.TakeObjects();
  t.root = root;
  return root;
}

GameObject* Resources::Load(const std::string& path) {
  std::string error;
  GameObject* root = TryLoad(path, &error);
  if (!root) {
    Log::Error(error);
    Assets::SetLastError(error);
  } else {
    Assets::SetLastError("");
  }
  return root;
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent, bool worldPositionStays) {
  GameObject* root = Load(path);
  return root ? World::Instantiate(root, parent, worldPositionStays) : nullptr;
}

bool Resources::IsLoaded(const std::string& path) { return S().templates.count(path) > 0; }
size_t Resources::loadedCount() { return S().templates.size(); }
// Destroys the trees, so roots returned earlier must not be used afterwards.
void Resources::UnloadAll() { S().templates.clear(); }

}  // namespace eng
