#pragma once
// Objects and generational handles.
//
// Every engine object (scene object or component) takes a slot in one table. A `Ref<T>` keeps the
// slot's index and generation; once the object is freed the generation moves on and the ref
// compares equal to nullptr. This is how "a destroyed object counts as absent" is kept everywhere:
// tweens, routines, timed calls and event subscribers hold refs, never raw pointers they outlive.
#include <cstdint>
#include <string>

namespace eng {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;

  uint32_t Slot() const { return slot; }
  uint32_t Generation() const { return generation; }
  // True from the moment Destroy was called on it (or on an ancestor) until it is freed.
  bool IsDestroying() const { return destroying; }

 private:
  friend class World;
  friend class GameObject;
  uint32_t slot;
  uint32_t generation;
  bool destroying = false;
};

// The slot table behind `Ref<T>`. Main thread only.
namespace ObjectTable {
Object* Lookup(uint32_t _slot, uint32_t _generation);
size_t LiveCount();
}  // namespace ObjectTable

template <typename T>
class Ref {
 public:
  static constexpr uint32_t NONE = UINT32_MAX;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* _object) {
    if (_object) {
      slot = _object->Slot();
      generation = _object->Generation();
    }
  }
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& _other) : Ref(_other.Get()) {}

  // The object, or nullptr once it has been freed.
  T* Get() const {
    if (slot == NONE) return nullptr;
    return static_cast<T*>(ObjectTable::Lookup(slot, generation));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const Ref& _o) const { return Get() == _o.Get(); }
  bool operator==(const T* _o) const { return Get() == _o; }

 private:
  uint32_t slot = NONE;
  uint32_t generation = 0;
};

}  // namespace eng
