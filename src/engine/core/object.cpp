/*
 * Gives each live object a slot in one shared table and turns slot and generation pairs back into
 * pointers. Construction reuses the most recently freed slot, or appends one when none is free.
 * Nothing here locks.
 */
#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace eng {
namespace {
struct Entry {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Table {
  std::vector<Entry> entries;
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};
Table& GetTable() {
  static Table t;
  return t;
}
}  // namespace

Object::Object() {
  Table& t = GetTable();
  if (t.freeSlots.empty()) {
    slot = static_cast<uint32_t>(t.entries.size());
    t.entries.push_back({});
  } else {
    slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  }
  t.entries[slot].object = this;
  generation = t.entries[slot].generation;
  ++t.live;
}

Object::~Object() {
  Table& t = GetTable();
  Entry& e = t.entries[slot];
  assert(e.object == this);
  e.object = nullptr;
  ++e.generation;  // every Ref to this slot now reads as none
  t.freeSlots.push_back(slot);
  --t.live;
}

Object* ObjectTable::Lookup(uint32_t _slot, uint32_t _generation) {
  Table& t = GetTable();
  if (_slot >= t.entries.size()) return nullptr;
  const Entry& e = t.entries[_slot];
  // If an object in slot 3 dies at generation 1, the slot's next object gets 2, so an old ref
  // holding 1 yields nullptr.
  return e.generation == _generation ? e.object : nullptr;
}

size_t ObjectTable::LiveCount() { return GetTable().live; }

}  // namespace eng
