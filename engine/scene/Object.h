// Base of everything that lives in a scene (objects and their components). Each Object takes a
// slot in a process-wide handle table; the slot's generation changes when the Object dies, which
// is what lets a Ref<T> read as empty afterwards instead of dangling.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace eng {

class Object;

// An entry of the handle table: the object in the slot, and the slot's generation.
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t GetInstanceID() const { return slot_; }
  uint32_t generation() const { return generation_; }

  // Looks an object up by its handle; nullptr once it has died. Inline: every Ref read comes here.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= slotCount_) return nullptr;  // slot 0 is never used: its entry holds no object
    const ObjectSlot& s = slots_[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  // Ends every handle to this object now, while its memory may live a little longer.
  void MarkDead();
  bool isDead() const { return slots_[slot_].generation != generation_; }
  static size_t LiveCount();
  // Counts deaths: while it stands still, every handle that resolved still does.
  static uint64_t DeathCount();

 protected:
  Object();

 private:
  uint32_t slot_;
  uint32_t generation_;
  // The table's entries, kept current by Object.cpp whenever the table grows.
  static inline const ObjectSlot* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;
};

// Thrown when an empty Ref is dereferenced; the engine logs it at the callback boundary.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
