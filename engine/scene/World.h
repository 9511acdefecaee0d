// The live scene: owns every GameObject that is not a template, runs the lifecycle calls in
// execution order, defers destruction and scene loads to the end of the frame, and keeps the
// objects marked to survive a load. The app calls the Run* steps in frame order; nothing here
// knows about physics or rendering; delayed destroys read the clock (Time).
#pragma once
#include <any>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {

struct CallEntry;

class World {
 public:
  // ---- creation and destruction ----
  // Takes ownership of a new object tree (root and its descendants) built outside the world,
  // then wakes it: Awake and OnEnable in execution order for every active component.
  static void Adopt(std::vector<std::unique_ptr<GameObject>> objects);
  static void Adopt(std::unique_ptr<GameObject> object);
  // A copy of `original` (a template or a live object) with references inside the copied tree
  // remapped to the copy; woken unless the copy is inactive.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                 bool worldPositionStays = false);
  static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
  // Clones a tree without adopting it (used by template loading and by Instantiate).
  static std::vector<std::unique_ptr<GameObject>> CloneTree(const GameObject* original);

  // Destroys at the end of the frame (after `delay` seconds of game time, when given).
  static void Destroy(GameObject* obj, float delay = 0.0f);
  static void Destroy(Component* c, float delay = 0.0f);
  static void DestroyImmediate(GameObject* obj);
  static void DontDestroyOnLoad(GameObject* obj);
  static bool IsDontDestroyOnLoad(const GameObject* obj);

  // ---- scenes ----
  // Loads at the end of the frame: every object not kept is destroyed, then the loader builds
  // the new scene. The loader is provided by the content module.
  static void LoadScene(const std::string& name);
  using SceneLoader = std::function<bool(const std::string& name)>;
  static void SetSceneLoader(SceneLoader loader);
  static const std::string& activeSceneName();
  static void SetActiveSceneName(const std::string& n);
  static bool sceneLoadPending();
  // Everything gone (tests, shutdown): destroys every live object, kept ones too.
  static void Clear();

  // ---- frame steps (called by the app in this order) ----
  static void RunStarts();       // Start for components woken since the last call
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  static void RunEndOfFrame();  // due destroys (by Time::time), then a pending scene load

  // Counts objects and components that started to die (their destroy began); a holder of many
  // handles looks for the dead among them only when it has moved.
  static uint64_t destroyCount() { return destroyCount_; }
  // Counts components added and transforms given another parent. While it and destroyCount stand
  // still, a component looked up on an object or above it is still the one a look-up would find.
  static uint64_t hierarchyCount() { return hierarchyCount_; }
  static void HierarchyChanged() { ++hierarchyCount_; }  // the scene's own calls

  // ---- look-ups ----
  static const std::vector<GameObject*>& objects() { return objectList(); }
  static std::vector<Component*> FindComponents(const TypeInfo& type, bool includeInactive);
  template <class T> static T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : FindComponents(T::StaticType(), includeInactive)) return static_cast<T*>(c);
    return nullptr;
  }
  template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : FindComponents(T::StaticType(), includeInactive)) out.push_back(static_cast<T*>(c));
    return out;
  }

  // Runs `fn` and logs an exception with the object's and component's names.
  template <class Fn>
  static void SafeCall(Component* c, const char* what, Fn&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      ReportFailure(c, what, e.what());
    } catch (...) {
      ReportFailure(c, what, nullptr);
    }
  }

  // ---- engine internals ----
  static void OnComponentAdded(Component* c);
  static void OnActivated(GameObject* root);     // SetActive(true) on a live object
  static void OnDeactivated(GameObject* root);   // SetActive(false)
  static void OnComponentEnabled(Component* c, bool on);
  static void OnActiveInHierarchyChanged(GameObject* g);  // its cached flag flipped

 private:
  static std::vector<GameObject*>& objectList();
  // Read inline: holders of many handles ask for them on every look.
  static inline uint64_t destroyCount_ = 0, hierarchyCount_ = 0;
  static void ReportFailure(Component* c, const char* what, const char* error);
  static void Register(Component* c);
  static void Place(DispatchBand& band, Component* c);
  static void UpdateDue(Component* c);  // after any change to what makes it due a call
  static void Wake(const std::vector<GameObject*>& objs);
  // What Wake calls, below `g` too when `tree`, in the order objects and components stand.
  static void CollectWake(GameObject* g, bool tree, std::vector<CallEntry>& out);
  static void WakeAll(std::vector<CallEntry>& calls);  // Awake and OnEnable in execution order
  static void CollectDisable(GameObject* g, std::vector<Ref<Component>>& out);
  static void DestroyNow(GameObject* obj);
  static void DestroyComponentNow(Component* c);
  static void Compact();
};

// Free-function spellings as game code writes them.
inline void Destroy(GameObject* obj, float delay = 0.0f) { World::Destroy(obj, delay); }
inline void Destroy(Component* c, float delay = 0.0f) { World::Destroy(c, delay); }
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldStays = false) {
  return World::Instantiate(original, parent, worldStays);
}
inline GameObject* Instantiate(const GameObject* original, const Vector3& pos, const Quaternion& rot,
                               Transform* parent = nullptr) {
  return World::Instantiate(original, pos, rot, parent);
}

}  // namespace eng
