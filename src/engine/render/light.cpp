/*
 * Finds the main light by scanning the world on each call, so switching a light on or off counts
 * at once.
 */
#include "engine/render/light.h"

#include "engine/core/world.h"
#include "engine/scene/game_object.h"

namespace eng {

Light* Light::Main() {
  if (!World::Exists()) return nullptr;
  for (Light* l : FindObjectsOfType<Light>())
    if (l->IsActiveAndEnabled()) return l;
  return nullptr;
}

glm::vec3 Light::Direction() const { return glm::normalize(transform->Forward()); }

}  // namespace eng
