// The content module's entry points other than templates by path (see Resources): asset loaders
// by asset type, scenes, the project settings (layer names and tags), plain records filled from
// a file (the design data), and the content check. Files are read as described in
// docs/content-format.md.
//
// Every load that fails reports ONE message naming the file and line, the object path, the
// component and the field, logs it once, and leaves nothing half-loaded: no object enters the
// world, no template is cached, a record is left as it was. lastError() gives the message back.
// A missing asset is not a failure of the file that uses it: it is logged once by name and the
// field stays empty (or holds the stand-in the asset type's loader gives).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

class Assets {
 public:
  // ---- assets (materials, clips, meshes, sprites...) ----
  // Returns the asset at a resource path, or nullptr when there is none (it may return a
  // stand-in instead). Registered once per asset type by the module that owns the type.
  // `folder`, when given, is the folder below resources/ that holds this type's own files
  // ("materials"): they are not templates, so the content check leaves them to the type's module.
  using Loader = std::function<std::shared_ptr<Asset>(const std::string& path)>;
  static void RegisterLoader(const std::string& assetType, Loader loader, const std::string& folder = "");
  // Shared: one asset per type and path for the run. `usedBy` says where it was asked for, in
  // the message when it cannot be loaded.
  static std::shared_ptr<Asset> LoadAsset(const std::string& assetType, const std::string& path,
                                          const std::string& usedBy = "");
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadAsset(T::AssetTypeName(), path));
  }

  // ---- scenes: <root>/scenes/<name>.json, the name only letters, digits and _ ----
  // Makes World::LoadScene build scenes from content.
  static void InstallSceneLoader();
  // Builds every object of the scene outside the world, resolves its references, then names the
  // active scene and adopts all objects in one batch (every Awake after every object exists).
  // Objects already in the world stay (World::LoadScene removes them first).
  static bool LoadSceneNow(const std::string& name);

  // ---- project settings: <root>/project.json ----
  // Layer names (applied to LayerMask), tags and the layer pairs physics keeps apart (applied to
  // the layer collision matrix, which starts from everything colliding). Loaded by the first load
  // from a content root when not called before.
  static bool LoadProjectSettings();
  // The engine's built-in tags, plus the project's. Without project settings any tag is known.
  static bool IsKnownTag(const std::string& tag);

  // ---- plain records: <root>/resources/<path>.json ----
  // Fills a record registered with ENG_RECORD from a file keyed by its field names (lists of
  // records too); fields the file leaves out keep their defaults. On failure `record` is unchanged.
  static bool LoadRecord(const std::string& path, const TypeInfo& type, void* record);
  template <class T>
  static bool LoadRecord(const std::string& path, T& record) {
    return LoadRecord(path, T::StaticType(), &record);
  }

  // ---- the content check ----
  // Loads the project settings, every template under resources/ (but DataAssets/, which holds
  // records, and the asset types' folders) and builds every scene without adopting it; returns
  // every error, and every asset that a registered loader could not give.
  static std::vector<std::string> CheckAll();

  // The message of the last failed load; empty after a load that succeeded.
  static const std::string& lastError();

  // ---- module internals ----
  static void SetLastError(const std::string& e);
  static void EnsureProjectSettings();
  // Cached assets and project settings go (the content root changed).
  static void Reset();
  static bool BuildScene(const std::string& name, std::vector<std::unique_ptr<GameObject>>& objects,
                         std::string& error);
};

}  // namespace eng
