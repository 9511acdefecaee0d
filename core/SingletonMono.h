// One-instance base for a component type T (the pool manager derives from it). Create() finds the
// scene's T, or makes an object named after the type to carry one, keeps it across scene loads and
// remembers it; Instance() only reads what was remembered and never creates.
//
// The base has no reflection entry of its own: a subclass registers with eng::MonoBehaviour as its
// base. The remembered instance is a weak handle, so it reads as empty once its object is gone.
// Create() never throws; it reports what it found at information level.
#pragma once
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/MonoBehaviour.h"

template <class T>
class SingletonMono : public eng::MonoBehaviour {
 public:
  static eng::Ref<T> Instance() { return instance_; }

  static eng::Ref<T> Create() {
    if (instance_) return instance_;
    const std::vector<T*> found = eng::World::FindObjectsOfType<T>();
    instance_ = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
      eng::Log::Info("<color=silver><SingletonMono></color>More than 1!");
    } else if (found.empty()) {
      const std::string name = T::StaticType().name;
      eng::Log::Info("<color=silver><SingletonMono></color>Instance Name: " + name);
      eng::GameObject* carrier = eng::GameObject::Find(name);
      if (!carrier) carrier = eng::GameObject::Create(name);
      T* made = carrier->AddComponent<T>();
      instance_ = made;
      eng::World::DontDestroyOnLoad(carrier);
      eng::Log::Info("<color=silver><SingletonMono></color>Add New Singleton " + made->name() + " in Game!");
    } else {
      eng::World::DontDestroyOnLoad(found.front()->gameObject());
      eng::Log::Info("<color=silver><SingletonMono></color>Already exist: " + found.front()->name());
    }
    return instance_;
  }

  // Removes every T in the scene and forgets the instance.
  static void Destroy() {
    for (T* t : eng::World::FindObjectsOfType<T>(true)) eng::World::Destroy(t->gameObject());
    instance_ = nullptr;
  }

 private:
  static inline eng::Ref<T> instance_;
};
