// Ref<T>: a weak handle to an Object (slot plus generation), passed by value. It reads as empty
// once its object is destroyed; `->` on an empty Ref throws MissingReference. Store references
// between objects only as Refs, never as raw pointers.
#pragma once
#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Object.h"

namespace eng {

// The untyped part, shared by every Ref<T> so reflection can write any of them through one layout.
struct RefBase {
  uint32_t slot = 0;
  uint32_t generation = 0;
  Object* object() const { return Resolve(); }
  Object* Resolve() const { return Object::Resolve(slot, generation); }
  void Reset() { slot = 0; generation = 0; }
  void Set(const Object* o) {
    if (o) {
      slot = o->GetInstanceID();
      generation = o->generation();
    } else {
      Reset();
    }
  }
};

[[noreturn]] void ThrowMissingReference(const char* typeName);

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* p) { Set(p); }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) { slot = o.slot; generation = o.generation; }

  T* get() const { return static_cast<T*>(Resolve()); }
  T* operator->() const {
    T* p = get();
    if (!p) ThrowMissingReference(typeid(T).name());
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool IsEmpty() const { return get() == nullptr; }

  // Two empty refs are equal, as null references compare in game code.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  // Narrowing, checked at run time.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(static_cast<Object*>(Resolve())));
  }
};

}  // namespace eng
