// Resources by path: "props/crate" is the file <content>/resources/props/crate.json. Templates
// (object trees) are loaded once, kept for the whole run and marked as templates, so they never
// wake and are never in the live world; Instantiate makes live copies. The content root is the
// build's content folder (ENG_CONTENT_DIR) unless the game sets another (its --content option).
//
// A template that fails to load is not kept: the next Load tries the file again. Changing the
// content root drops every cached template and asset (live copies keep their own values, but
// their references to templates read as empty afterwards).
#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/Assets.h"
#include "engine/scene/GameObject.h"

namespace eng {

class Resources {
 public:
  // An empty path goes back to the build's content folder.
  static void SetContentRoot(const std::string& dir);
  static const std::string& contentRoot();
  // <root>/resources/<path><extension>.
  static std::string FilePath(const std::string& path, const std::string& extension = ".json");
  // A file as messages show it: relative to the content root's parent ("content/resources/...").
  static std::string DisplayPath(const std::string& file);

  // The template's root, or nullptr (the error is logged once and kept in Assets::lastError()).
  static GameObject* Load(const std::string& path);
  // A component type: that component on the template's root. An asset type: the asset.
  template <class T>
  static auto Load(const std::string& path) {
    if constexpr (std::is_base_of_v<Asset, T>) {
      return Assets::Load<T>(path);
    } else {
      GameObject* root = Load(path);
      return root ? root->GetComponent<T>() : static_cast<T*>(nullptr);
    }
  }
  // A live copy of the template (see World::Instantiate), or nullptr when it does not load.
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr,
                                 bool worldPositionStays = false);

  // Loads without logging: the error goes to `error` for callers that report it their own way.
  static GameObject* TryLoad(const std::string& path, std::string* error);
  static bool IsLoaded(const std::string& path);
  static size_t loadedCount();
  // Drops every cached template (tests; the content root changes).
  static void UnloadAll();
};

}  // namespace eng
