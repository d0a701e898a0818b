#pragma once
// Shop and win-screen pictures of the skins, painted from the skins themselves: the skin's own
// mesh, vertex colours and material values, lit the way the game's shader lights them, drawn by
// a small software rasteriser into a sprite. No GL is needed, so headless runs get the same icons.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {
class Material;
class Mesh;
struct Sprite;
}  // namespace eng

namespace content::skins {

// Side of the skins' icons (shop, win screen, lose screen), pixels.
inline constexpr int SKIN_ICON_SIZE = 160;

struct PortraitPose {
  glm::vec3 eulerDegrees{-20.0f, 25.0f, 0.0f};  // the mesh turned this way before it is seen from the front
  float fill = 0.84f;                           // share of the picture's width the mesh spans
};

// `_size` x `_size` straight-alpha RGBA pixels, row 0 at the top; transparent around the mesh.
std::vector<uint8_t> RenderPortrait(const eng::Mesh& _mesh, const eng::Material& _material, int _size,
                                    const PortraitPose& _pose = {});
// The sprite `_name` from the content cache when it holds the portrait at `_size` (added to the
// registry), else nullptr: a caller that finds it needs no mesh.
const eng::Sprite* CachedPortrait(const std::string& _name, int _size);
// Renders and adds (or repaints) the sprite `_name`; the registry owns it. With the content
// cache on (content/content_cache.h), a portrait cached for this version of the code is read
// instead of rendered.
const eng::Sprite* PaintPortrait(const std::string& _name, const eng::Mesh& _mesh, const eng::Material& _material,
                                 int _size, const PortraitPose& _pose = {});

// Writes the portraits rendered so far to the content cache (when it is on and something new was
// rendered); the skin catalogues call it once they are built.
void SavePortraitCache();

}  // namespace content::skins
