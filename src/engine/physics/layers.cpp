/*
 * Holds one process-wide table with a name and a row of collision bits for each of the 32 layers.
 * Lookups scan the names in index order, and both adding a layer and building a mask go through
 * that same lookup. Collision edits write both rows of a pair, so the matrix stays symmetric, and
 * they move a counter that callers can compare to notice a change.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/core/log.h"

namespace eng::Layers {
namespace {
struct Table {
  std::array<std::string, COUNT> names;
  std::array<uint32_t, COUNT> collides;
  uint32_t changes = 0;
  Table() { Reset(); }
  void Reset() {
    // Counts on instead of going back to 0, so a reader holding an older value sees a reset as a
    // change too.
    ++changes;
    names.fill("");
    names[0] = "Default";
    names[5] = "UI";
    collides.fill(ALL);
  }
};
Table& GetTable() {
  static Table t;
  return t;
}
bool InRange(int _layer) { return _layer >= 0 && _layer < COUNT; }
}  // namespace

int NameToLayer(std::string_view _name) {
  // Unnamed layers hold empty strings, so without this an empty name would match layer 1.
  if (_name.empty()) return -1;
  const Table& t = GetTable();
  for (int i = 0; i < COUNT; ++i)
    if (t.names[static_cast<size_t>(i)] == _name) return i;
  return -1;
}

std::string LayerToName(int _layer) { return InRange(_layer) ? GetTable().names[static_cast<size_t>(_layer)] : ""; }

int Add(std::string_view _name) {
  if (_name.empty()) {
    Log::Warning("PHYSICS", "a layer needs a name");
    return -1;
  }
  if (int existing = NameToLayer(_name); existing >= 0) return existing;
  Table& t = GetTable();
  for (int i = FIRST_USER_LAYER; i < COUNT; ++i)
    if (t.names[static_cast<size_t>(i)].empty()) {
      t.names[static_cast<size_t>(i)] = std::string(_name);
      return i;
    }
  Log::Warning("PHYSICS", "no free layer left for '{}'", _name);
  return -1;
}

uint32_t GetMask(std::initializer_list<std::string_view> _names) {
  uint32_t mask = 0;
  for (std::string_view n : _names) {
    int layer = NameToLayer(n);
    if (layer < 0)
      Log::Warning("PHYSICS", "no layer named '{}'; left out of the mask", n);
    else
      mask |= 1u << layer;
  }
  return mask;
}

void IgnoreCollision(int _a, int _b, bool _ignore) {
  if (!InRange(_a) || !InRange(_b)) {
    Log::Warning("PHYSICS", "no layer pair ({}, {}) to change", _a, _b);
    return;
  }
  Table& t = GetTable();
  // Ignoring the pair (8, 9) clears bit 9 in row 8, then bit 8 in row 9.
  auto set = [&](int _row, int _col) {
    uint32_t bit = 1u << _col;
    uint32_t& row = t.collides[static_cast<size_t>(_row)];
    row = _ignore ? (row & ~bit) : (row | bit);
  };
  set(_a, _b);
  set(_b, _a);
  ++t.changes;
}

bool CollisionIgnored(int _a, int _b) {
  if (!InRange(_a) || !InRange(_b)) return false;
  return !(GetTable().collides[static_cast<size_t>(_a)] & (1u << _b));
}

uint32_t CollisionMask(int _layer) { return InRange(_layer) ? GetTable().collides[static_cast<size_t>(_layer)] : ALL; }

void ResetToDefaults() { GetTable().Reset(); }

uint32_t MatrixChanges() { return GetTable().changes; }

}  // namespace eng::Layers
