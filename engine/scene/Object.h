// Base of everything that lives in a scene (objects and their components). Each Object takes a
// slot in a process-wide handle table; the slot's generation changes when the Object dies, which
// is what lets a Ref<T> read as empty afterwards instead of dangling.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace eng {

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t GetInstanceID() const { return slot_; }
  uint32_t generation() const { return generation_; }

  // Looks an object up by its handle; nullptr once it has died.
  static Object* Resolve(uint32_t slot, uint32_t generation);
  // Ends every handle to this object now, while its memory may live a little longer.
  void MarkDead();
  bool isDead() const;
  static size_t LiveCount();

 protected:
  Object();

 private:
  uint32_t slot_;
  uint32_t generation_;
};

// Thrown when an empty Ref is dereferenced; the engine logs it at the callback boundary.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
