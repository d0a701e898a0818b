#pragma once
// `CachedCast<T>(p)`: the same answer as `dynamic_cast<T*>(p)`, remembered per dynamic type.
//
// Component look-ups cast every component of an object, many times a frame, and the runtime's
// cast compares type names as strings on every miss. Whether the cast succeeds, and where the T
// lies inside the object, depend only on the object's most-derived type, so one real cast per
// type and thread answers every later one.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace eng {

template <typename T, typename From>
T* CachedCast(From* _p) {
  if (!_p) return nullptr;
  constexpr std::ptrdiff_t NOT_A_T = PTRDIFF_MIN;
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // from `_p` to the T, or NOT_A_T
  };
  // Open addressing keyed by the type_info's address, kept at most half full.
  struct Table {
    std::vector<Entry> slots = std::vector<Entry>(64);
    size_t used = 0;
  };
  thread_local Table table;
  const std::type_info* type = &typeid(*_p);
  auto slotOf = [](const std::type_info* _t, size_t _size) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(_t) >> 4) * 0x9E3779B97F4A7C15ull) & (_size - 1);
  };
  for (size_t i = slotOf(type, table.slots.size());; i = (i + 1) & (table.slots.size() - 1)) {
    const Entry& e = table.slots[i];
    if (e.type == type)
      return e.offset == NOT_A_T ? nullptr : reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(_p) + e.offset);
    if (!e.type) break;
  }
  T* t = dynamic_cast<T*>(_p);
  Entry fresh{type, t ? static_cast<std::ptrdiff_t>(reinterpret_cast<uintptr_t>(t) - reinterpret_cast<uintptr_t>(_p))
                      : NOT_A_T};
  if (2 * (table.used + 1) > table.slots.size()) {
    std::vector<Entry> old(2 * table.slots.size());
    old.swap(table.slots);
    for (const Entry& e : old)
      if (e.type) {
        size_t i = slotOf(e.type, table.slots.size());
        while (table.slots[i].type) i = (i + 1) & (table.slots.size() - 1);
        table.slots[i] = e;
      }
  }
  size_t i = slotOf(type, table.slots.size());
  while (table.slots[i].type) i = (i + 1) & (table.slots.size() - 1);
  table.slots[i] = fresh;
  ++table.used;
  return t;
}

}  // namespace eng
