/*
 * Looks the filter up on each call, so nothing goes stale.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh_filter.h"
#include "engine/scene/game_object.h"

namespace eng {

MeshFilter* MeshRenderer::Filter() const { return gameObject->GetComponent<MeshFilter>(); }

}  // namespace eng
