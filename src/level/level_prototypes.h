#pragma once
// Authoring markers: components the level designer puts on the pieces of an arena it lays out.
// They carry sizes for the designer's checks and have no behaviour; the game never reads them.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace level {

class BallPrototype : public eng::Component {
 public:
  float radius = 0.5f;
};

class BlackHolePrototype : public eng::Component {
 public:
  glm::vec3 size{0.0f};
};

class BlockPrototype : public eng::Component {
 public:
  int id = 0;  // the block kind, as LevelData::BlockData::id
};

class KeyPrototype : public eng::Component {
 public:
  float radius = 0.5f;
};

class SkittlePrototype : public eng::Component {
 public:
  float height = 2.0f;
  float radius = 0.5f;
};

class WallPrototype : public eng::Component {
 public:
  glm::vec3 size{0.0f};
};

class LevelDesigner : public eng::Component {};

}  // namespace level
