/*
 * Reads JSON content below the content root and turns it into live data: project settings, scenes
 * and plain records, with other assets fetched through registered loaders. A scene load first sees
 * that the project settings have been tried, then builds the whole object list, and only then
 * hands it to World. One shared State holds the loaders, the asset cache, the known tags and the
 * last error, which Report fills as it logs. Loaders have to be registered before the first
 * request for their type, because misses are cached too.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/ContentNode.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

const char* const kBuiltInTags[] = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                    "GameController"};

struct State {
  std::map<std::string, Assets::Loader> loaders;
  std::map<std::string, std::shared_ptr<Asset>> assets;  // "type\npath"; misses are kept as null
  std::vector<std::string> missingAssets;                // for the content check
  std::set<std::string> typesWithoutLoader;
  std::set<std::string> assetFolders = {"DataAssets/"};  // below resources/: not templates
  bool settingsTried = false;
  bool haveTags = false;
  std::set<std::string> tags;
  std::string lastError;
};

// Built on first use, so a loader may be registered from another file's static initialiser
// whatever the initialisation order.
State& S() {
  static State s;
  return s;
}

std::string ProjectFile() { return Resources::contentRoot() + "/project.json"; }
std::string SceneFile(const std::string& name) { return Resources::contentRoot() + "/scenes/" + name + ".json"; }

bool Report(const std::string& error) {
  Log::Error(error);
  S().lastError = error;
  return false;
}

}  // namespace

// ---- assets ----

void Assets::RegisterLoader(const std::string& assetType, Loader loader, const std::string& folder) {
  S().loaders[assetType] = std::move(loader);
  // The trailing slash keeps CheckAll's prefix test to whole folder names: "Fonts" is stored as
  // "Fonts/" and so does not match "FontsOld/a".
  if (!folder.empty()) S().assetFolders.insert(folder.back() == '/' ? folder : folder + "/");
}

std::shared_ptr<Asset> Assets::LoadAsset(const std::string& assetType, const std::string& path,
                                         const std::string& usedBy) {
  State& s = S();
  std::string key = assetType + "\n" + path;
  // A remembered miss is returned as null without a new message, so the log names only the first
  // user of a bad asset, and a loader registered later is not tried for it until Reset.
  if (auto it = s.assets.find(key); it != s.assets.end()) return it->second;
  std::shared_ptr<Asset> asset;
  std::string where = usedBy.empty() ? std::string() : " (" + usedBy + ")";
  auto loader = s.loaders.find(assetType);
  // A type without a loader gives a warning and is not added to missingAssets, so CheckAll does
  // not count it as an error.
  if (loader == s.loaders.end()) {
    // Headless tools and tests run without the modules that own some asset types: once per type.
    if (s.typesWithoutLoader.insert(assetType).second)
      Log::Warning(Format("no loader for %s assets: fields of that type stay empty (first: \"%s\"%s)",
                          assetType.c_str(), path.c_str(), where.c_str()));
  } else {
    std::string why;
    try {
      asset = loader->second(path);
    } catch (const std::exception& e) {
      why = std::string(": ") + e.what();
    }
    if (!asset) {
      std::string msg = Format("%s \"%s\" did not load%s%s", assetType.c_str(), path.c_str(), why.c_str(), where.c_str());
      Log::Error(msg);
      s.missingAssets.push_back(msg);
    } else if (asset->assetPath.empty()) {
      asset->assetPath = path;
    }
  }
  s.assets[key] = asset;
  return asset;
}

// ---- project settings ----

bool Assets::LoadProjectSettings() {
  State& s = S();
  s.settingsTried = true;
  std::string file = ProjectFile();
  std::string shown = Resources::DisplayPath(file);
  ContentNode root;
  std::string error;
  if (!ContentNode::ParseFile(file, shown, root, error)) return Report(error);
  ContentPlace place;
  place.file = shown;
  auto fail = [&](int line, const std::string& problem) { return Report(place.Describe(line, nullptr, problem)); };
  if (!root.isObject()) return fail(root.line, std::string("expected an object, got ") + root.KindName());

  // Everything is gathered in locals until the whole file has been read, so an error in any key
  // leaves the current settings alone and the keys may come in any order.
  std::array<std::string, 32> layers;
  std::vector<bool> named(32, false);
  std::set<std::string> tags;
  bool haveTags = false;
  struct IgnoredPair {
    std::string a, b;
    int line;
  };
  std::vector<IgnoredPair> ignored;
  for (const auto& m : root.members) {
    if (m.key == "layers") {
      if (!m.value.isObject()) return fail(m.value.line, "\"layers\" is an object of index: name");
      for (const auto& l : m.value.members) {
        char* end = nullptr;
        long i = std::strtol(l.key.c_str(), &end, 10);
        // The whole key has to be a number: "8" is taken, while "8x" leaves end on the x and is
        // refused, as are "", "-1" and "32".
        if (l.key.empty() || *end || i < 0 || i > 31)
          return fail(l.value.line, "layer \"" + l.key + "\": an index is 0 to 31");
        if (!l.value.isString())
          return fail(l.value.line, "layer " + l.key + ": expected a name, got " + l.value.KindName());
        layers[i] = l.value.text;
        named[i] = true;
      }
    } else if (m.key == "tags") {
      if (!m.value.isArray()) return fail(m.value.line, "\"tags\" is an array of names");
      for (const auto& t : m.value.items) {
        if (!t.isString()) return fail(t.line, std::string("a tag is a string, got ") + t.KindName());
        tags.insert(t.text);
      }
      haveTags = true;
    } else if (m.key == "ignoreLayerCollisions") {
      if (!m.value.isArray())
        return fail(m.value.line, "\"ignoreLayerCollisions\" is an array of pairs of layer names");
      for (const auto& pr : m.value.items) {
        if (!pr.isArray() || pr.items.size() != 2 || !pr.items[0].isString() || !pr.items[1].isString())
          return fail(pr.line, "ignoreLayerCollisions: a pair is an array of two layer names");
        ignored.push_back({pr.items[0].text, pr.items[1].text, pr.line});
      }
    } else {
      return fail(m.value.line, "unknown key \"" + m.key + "\"");
    }
  }
  // Pairs can name layers from this same file, so the new names must be in place before the
  // lookup; the old ones are kept here to be put back if a pair fails.
  std::array<std::string, 32> before;
  for (int i = 0; i < 32; ++i) before[i] = LayerMask::LayerToName(i);
  LayerMask::ResetNames();
  for (int i = 0; i < 32; ++i)
    if (named[i]) LayerMask::SetLayerName(i, layers[i]);
  std::vector<std::pair<int, int>> apart;
  for (const IgnoredPair& pr : ignored) {
    const int a = LayerMask::NameToLayer(pr.a), b = LayerMask::NameToLayer(pr.b);
    if (a >= 0 && b >= 0) {
      apart.push_back({a, b});
      continue;
    }
    for (int i = 0; i < 32; ++i) LayerMask::SetLayerName(i, before[i]);  // a refused file changes nothing
    return fail(pr.line, "ignoreLayerCollisions: no layer is named \"" + (a < 0 ? pr.a : pr.b) + "\"");
  }
  // Touched only after all pairs have been resolved. Resetting first drops the pairs of an earlier
  // load.
  Physics::ResetLayerCollisionMatrix();
  for (auto [a, b] : apart) Physics::IgnoreLayerCollision(a, b);
  // When haveTags is false the file had no tag list, and IsKnownTag then accepts any tag; an empty
  // list accepts only the built-in ones.
  s.haveTags = haveTags;
  s.tags = std::move(tags);
  for (const char* t : kBuiltInTags) s.tags.insert(t);
  s.lastError.clear();
  return true;
}

// Starts at most one read until Reset, whether or not it succeeds; a missing project.json is
// passed over without an error.
void Assets::EnsureProjectSettings() {
  if (S().settingsTried) return;
  S().settingsTried = true;
  std::error_code ec;
  if (fs::is_regular_file(ProjectFile(), ec)) LoadProjectSettings();
}

bool Assets::IsKnownTag(const std::string& tag) { return !S().haveTags || S().tags.count(tag) > 0; }

// ---- scenes ----

bool Assets::BuildScene(const std::string& name, std::vector<std::unique_ptr<GameObject>>& objects,
                        std::string& error) {
  std::string file = SceneFile(name);
  std::string shown = Resources::DisplayPath(file);
  std::error_code ec;
  // A scene is named, never reached by a path.
  const bool plainName = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    // Letting through only letters, digits and underscores keeps separators and dots out, so
    // "../other" is refused before any file is looked up.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!plainName || !fs::is_regular_file(file, ec)) {
    error = shown + ": no such scene \"" + name + "\"";
    return false;
  }
  ContentNode root;
  if (!ContentNode::ParseFile(file, shown, root, error)) return false;
  ContentPlace place;
  place.file = shown;
  const ContentNode* list = root.isObject() ? root.Find("objects") : nullptr;
  if (!list || !list->isArray()) {
    error = place.Describe(root.line, nullptr, "a scene is {\"objects\": [...]}");
    return false;
  }
  for (const auto& m : root.members)
    if (m.key != "objects") {
      error = place.Describe(m.value.line, nullptr, "unknown key \"" + m.key + "\"");
      return false;
    }
  ObjectBuilder b(shown);
  std::vector<GameObject*> roots;
  for (const ContentNode& item : list->items) {
    // The first object that fails ends the whole build, and objects is left as the caller passed
    // it.
    GameObject* g = b.Build(item, nullptr);
    if (!g) {
      error = b.error();
      return false;
    }
    roots.push_back(g);
  }
  if (!b.ResolveInScene(roots)) {
    error = b.error();
    return false;
  }
  objects = b.TakeObjects();
  return true;
}

bool Assets::LoadSceneNow(const std::string& name) {
  // Comes before the build so that the project's layer names and tags are in place while objects
  // are made.
  EnsureProjectSettings();
  std::vector<std::unique_ptr<GameObject>> objects;
  std::string error;
  // The world is touched only after a complete build, so a scene that fails leaves the active one
  // in place.
  if (!BuildScene(name, objects, error)) return Report(error);
  S().lastError.clear();
  World::SetActiveSceneName(name);
  World::Adopt(std::move(objects));
  return true;
}

void Assets::InstallSceneLoader() {
  World::SetSceneLoader([](const std::string& name) { return LoadSceneNow(name); });
}

// ---- records ----

bool Assets::LoadRecord(const std::string& path, const TypeInfo& type, void* record) {
  std::string file = Resources::FilePath(path);
  std::string shown = Resources::DisplayPath(file);
  // The type has to supply createRecord, since the scratch copy below is made and destroyed
  // through the type.
  if (type.isComponent || !type.createRecord)
    return Report(shown + ": " + type.name + " is not a plain record type");
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return Report(shown + ": no such resource \"" + path + "\"");
  ContentNode root;
  std::string error;
  if (!ContentNode::ParseFile(file, shown, root, error)) return Report(error);

  // Read into a fresh record so that a failure leaves the caller's untouched.
  std::unique_ptr<void, std::function<void(void*)>> scratch(type.createRecord(), type.destroyRecord);
  ContentPlace place;
  place.file = shown;
  place.record = type.name;
  FieldReader reader(false);
  if (!reader.ReadFields(root, type, scratch.get(), place)) return Report(reader.error());
  // Copies every registered field, so one still at the fresh record's default also replaces the
  // caller's value; members that are not registered stay as they were. record must really point to
  // an object of this type.
  type.ForEachField([&](const FieldInfo& f) { f.copy(f.address(scratch.get()), f.address(record)); });
  S().lastError.clear();
  return true;
}

// ---- the content check ----

std::vector<std::string> Assets::CheckAll() {
  std::vector<std::string> errors;
  std::error_code ec;
  if (fs::is_regular_file(ProjectFile(), ec)) {
    S().settingsTried = true;
    if (!LoadProjectSettings()) errors.push_back(S().lastError);
  }
  auto jsonFiles = [](const fs::path& dir, bool recursive) {
    std::vector<fs::path> out;
    std::error_code e;
    if (!fs::is_directory(dir, e)) return out;
    auto take = [&](const fs::directory_entry& f) {
      if (f.is_regular_file() && f.path().extension() == ".json") out.push_back(f.path());
    };
    if (recursive)
      for (auto& f : fs::recursive_directory_iterator(dir, e)) take(f);
    else
      for (auto& f : fs::directory_iterator(dir, e)) take(f);
    std::sort(out.begin(), out.end());
    return out;
  };
  fs::path resources = fs::path(Resources::contentRoot()) / "resources";
  for (const fs::path& f : jsonFiles(resources, true)) {
    std::string path = f.lexically_relative(resources).replace_extension().generic_string();
    // Records (DataAssets/) are checked by the game, assets' own files by their modules.
    bool skip = false;
    // Searching with rfind at position 0 matches only the start of the path: "DataAssets/a" is
    // skipped, "Old/DataAssets/a" is not.
    for (const std::string& folder : S().assetFolders) skip = skip || path.rfind(folder, 0) == 0;
    if (skip) continue;
    std::string error;
    if (!Resources::TryLoad(path, &error)) errors.push_back(error);
  }
  for (const fs::path& f : jsonFiles(fs::path(Resources::contentRoot()) / "scenes", false)) {
    std::vector<std::unique_ptr<GameObject>> objects;  // built and dropped, never woken
    std::string error;
    if (!BuildScene(f.stem().string(), objects, error)) errors.push_back(error);
  }
  // Comes last because building templates and scenes can add misses. Those from before the check
  // are listed as well, since only Reset clears the list.
  for (const std::string& m : S().missingAssets) errors.push_back(m);
  return errors;
}

const std::string& Assets::lastError() { return S().lastError; }
void Assets::SetLastError(const std::string& e) { S().lastError = e; }

void Assets::Reset() {
  // Forgets what was read, not what was registered: loaders and their folders stay, as does
  // lastError. Assets that others still hold live on through their shared pointers, and the next
  // scene load tries project.json again.
  State& s = S();
  s.assets.clear();
  s.missingAssets.clear();
  s.typesWithoutLoader.clear();
  s.settingsTried = false;
  s.haveTags = false;
  s.tags.clear();
  LayerMask::ResetNames();
}

}  // namespace eng
