/*
 * Turns a mesh and its material into a small RGBA picture on the CPU and keeps finished pictures
 * in the content cache. RenderPortrait turns and scales the vertices, finds the nearest front face
 * for each sample, shades the winners with Shade and averages samples into pixels. PaintPortrait
 * asks the cache first and renders only on a miss; new pictures collect in the one static store
 * behind Store until SavePortraitCache writes them out and empties it. With no cache directory the
 * store is left alone and PaintPortrait renders each time.
 */
#include "content/skins/skin_portrait.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/content_cache.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/sprite.h"

namespace content::skins {
namespace {
// ---- the portrait studio: one key light from the upper left, a sky and a ground fill ----
const glm::vec3 TO_LIGHT = glm::normalize(glm::vec3(-0.45f, 0.75f, 0.6f));
const glm::vec3 LIGHT_COLOR(0.95f, 0.92f, 0.86f);
const glm::vec3 SKY(0.48f, 0.52f, 0.62f);
const glm::vec3 GROUND(0.2f, 0.19f, 0.22f);
// Samples along each side of a pixel: an icon of 160 pixels is drawn at 320 x 320, four samples to
// a pixel.
constexpr int SUPERSAMPLE = 2;

glm::vec3 ToLinear(glm::vec3 _c) { return glm::pow(glm::max(_c, glm::vec3(0.0f)), glm::vec3(2.2f)); }
glm::vec3 ToSrgb(glm::vec3 _c) { return glm::pow(glm::clamp(_c, glm::vec3(0.0f), glm::vec3(1.0f)), glm::vec3(1.0f / 2.2f)); }
glm::vec3 Rgb(const eng::Color& _c) { return {_c.r, _c.g, _c.b}; }

struct Shading {
  glm::vec3 color, accentLinear;
  float rim, specular, gloss, emission;
  bool lit;
};

// The same terms as the game's lit shader, without shadows and fog.
glm::vec3 Shade(const Shading& _s, glm::vec3 _albedoSrgb, glm::vec3 _n) {
  // Vertex colour and main colour are multiplied as sRGB values and only then made linear; the
  // light sums below are linear.
  const glm::vec3 albedo = ToLinear(_albedoSrgb * _s.color);
  if (!_s.lit) return ToSrgb(albedo);
  const glm::vec3 v(0.0f, 0.0f, 1.0f);
  const float ndl = glm::dot(_n, TO_LIGHT);
  // Wrapped diffuse light reaches a little past the edge of shadow: ndl 1 gives 1, ndl 0 still
  // gives 0.2, and it ends at ndl -0.25.
  const float wrap = glm::clamp((ndl + 0.25f) / 1.25f, 0.0f, 1.0f);
  const glm::vec3 ambient = glm::mix(GROUND, SKY, _n.y * 0.5f + 0.5f);
  const glm::vec3 h = glm::normalize(TO_LIGHT + v);
  // The ndl test stops faces turned from the light from catching a highlight through the half
  // vector.
  const float highlight = std::pow(std::max(glm::dot(_n, h), 0.0f), _s.gloss) * _s.specular * (ndl > 0.0f ? 1.0f : 0.0f);
  const float rim = std::pow(1.0f - std::max(glm::dot(_n, v), 0.0f), 3.0f) * _s.rim;
  glm::vec3 col = albedo * (ambient + LIGHT_COLOR * wrap) + LIGHT_COLOR * highlight + _s.accentLinear * rim;
  // Emission fades the lighting out: at 0 the colour is fully lit, at 1 it is the plain albedo.
  col = glm::mix(col, albedo, _s.emission);
  return ToSrgb(col);
}
}  // namespace

std::vector<uint8_t> RenderPortrait(const eng::Mesh& _mesh, const eng::Material& _material, int _size,
                                    const PortraitPose& _pose) {
  const int w = std::max(1, _size) * SUPERSAMPLE;
  std::vector<glm::vec4> color(static_cast<size_t>(w) * w, glm::vec4(0.0f));
  std::vector<float> depth(static_cast<size_t>(w) * w, -std::numeric_limits<float>::infinity());
  if (_mesh.positions.empty()) return std::vector<uint8_t>(static_cast<size_t>(_size) * _size * 4, 0);

  // The product is Y * X * Z, so a vertex is turned about z first, then x, then y.
  glm::mat4 rot(1.0f);
  rot = glm::rotate(rot, glm::radians(_pose.eulerDegrees.y), glm::vec3(0, 1, 0));
  rot = glm::rotate(rot, glm::radians(_pose.eulerDegrees.x), glm::vec3(1, 0, 0));
  rot = glm::rotate(rot, glm::radians(_pose.eulerDegrees.z), glm::vec3(0, 0, 1));
  const glm::mat3 r3(rot);

  const eng::Bounds bounds = _mesh.GetBounds();
  const glm::vec3 centre = bounds.Center();
  std::vector<glm::vec3> p(_mesh.positions.size());
  // Starts above zero so that a mesh with no width or height can't make the scale below divide by
  // zero.
  float extent = 1e-4f;
  for (size_t i = 0; i < p.size(); ++i) {
    p[i] = r3 * (_mesh.positions[i] - centre);
    extent = std::max({extent, std::abs(p[i].x), std::abs(p[i].y)});
  }
  // Fits the larger of the two half-extents: with w 320, fill 0.84 and extent 0.5 the scale is
  // 268.8, so the outermost point lies 134.4 samples from the middle.
  const float scale = 0.5f * static_cast<float>(w) * _pose.fill / extent;
  // Kept from before the flip to screen space, because mirrored y would turn the face normals
  // round.
  const std::vector<glm::vec3> view = p;
  for (glm::vec3& q : p) q = glm::vec3(0.5f * w + q.x * scale, 0.5f * w - q.y * scale, q.z * scale);

  const Shading sh{Rgb(_material.GetMainColor()), ToLinear(Rgb(_material.GetColor("_Color3"))), _material.GetFloat("_Rim", 0.25f),
                   _material.GetFloat("_Specular", 0.2f), std::max(1.0f, _material.GetFloat("_Glossiness", 24.0f)),
                   std::clamp(_material.GetFloat("_Emission", 0.0f), 0.0f, 1.0f), _material.lit};
  const bool hasNormals = _mesh.normals.size() == _mesh.positions.size();
  const bool hasColors = _mesh.colors.size() == _mesh.positions.size();

  // Depth first, shading after: each covered sample is shaded once, for the face that won it.
  struct Hit {
    uint32_t triangle = UINT32_MAX;
    float wa = 0.0f, wb = 0.0f;
  };
  std::vector<Hit> hits(static_cast<size_t>(w) * w);
  for (size_t t = 0; t + 2 < _mesh.indices.size(); t += 3) {
    const uint32_t ia = _mesh.indices[t], ib = _mesh.indices[t + 1], ic = _mesh.indices[t + 2];
    // A triangle with an index past the vertices is dropped here, so the shading pass can index
    // without checking again.
    if (ia >= p.size() || ib >= p.size() || ic >= p.size()) continue;
    const glm::vec3 a = p[ia], b = p[ib], c = p[ic];
    // Screen y runs down, so a face turned to the viewer winds clockwise here.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Drops back faces and also triangles of zero area, which would divide by zero in the weights.
    if (area >= 0.0f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // Inside a front face both the edge product and the area are negative, so the weights come
        // out positive; at corner a, wa is 1.
        const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        const float wc = 1.0f - wa - wb;
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
        const float z = wa * a.z + wb * b.z + wc * c.z;
        const size_t at = static_cast<size_t>(y) * w + x;
        // Larger z is nearer to the viewer; on a tie the triangle drawn first stays.
        if (z <= depth[at]) continue;
        depth[at] = z;
        hits[at] = Hit{static_cast<uint32_t>(t), wa, wb};
      }
  }
  for (size_t at = 0; at < hits.size(); ++at) {
    const Hit& h = hits[at];
    if (h.triangle == UINT32_MAX) continue;
    const uint32_t ia = _mesh.indices[h.triangle], ib = _mesh.indices[h.triangle + 1], ic = _mesh.indices[h.triangle + 2];
    const float wa = h.wa, wb = h.wb, wc = 1.0f - wa - wb;
    const glm::vec3 faceN = glm::normalize(glm::cross(view[ib] - view[ia], view[ic] - view[ia]));
    glm::vec3 n = faceN;
    if (hasNormals) {
      const glm::vec3 smooth = r3 * (wa * _mesh.normals[ia] + wb * _mesh.normals[ib] + wc * _mesh.normals[ic]);
      // Vertex normals that cancel out leave almost no length to normalise, so the face normal
      // stands in.
      if (glm::dot(smooth, smooth) > 1e-8f) n = glm::normalize(smooth);
    }
    glm::vec3 albedo(1.0f);
    if (hasColors) albedo = wa * Rgb(_mesh.colors[ia]) + wb * Rgb(_mesh.colors[ib]) + wc * Rgb(_mesh.colors[ic]);
    color[at] = glm::vec4(Shade(sh, albedo, n), 1.0f);
  }

  // Box-filter the supersamples: colour averaged over the covered ones, alpha the coverage.
  std::vector<uint8_t> out(static_cast<size_t>(_size) * _size * 4, 0);
  for (int y = 0; y < _size; ++y)
    for (int x = 0; x < _size; ++x) {
      glm::vec3 sum(0.0f);
      float covered = 0.0f;
      for (int sy = 0; sy < SUPERSAMPLE; ++sy)
        for (int sx = 0; sx < SUPERSAMPLE; ++sx) {
          const glm::vec4& c = color[static_cast<size_t>(y * SUPERSAMPLE + sy) * w + x * SUPERSAMPLE + sx];
          sum += glm::vec3(c) * c.a;
          covered += c.a;
        }
      const size_t o = (static_cast<size_t>(y) * _size + x) * 4;
      if (covered <= 0.0f) continue;
      const glm::vec3 c = sum / covered;
      out[o + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
      out[o + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
      out[o + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
      // Three covered samples of four give 191; the colour was divided by the covered count alone,
      // so edges don't darken.
      out[o + 3] = static_cast<uint8_t>(std::lround(covered / (SUPERSAMPLE * SUPERSAMPLE) * 255.0f));
    }
  return out;
}

namespace {
// Portraits by sprite name: read from the content cache on first use, and what this run painted.
struct PortraitStore {
  bool loaded = false;
  bool changed = false;
  bool sizesOnly = false;  // read for a run that keeps no pixels: never written back as it is
  std::vector<CachedItem> items;
};

PortraitStore& Store(bool _withPixels = false) {
  static PortraitStore store;
  // A store read without pixels is read again in full when they are needed. Nothing painted is
  // lost by that, since PaintPortrait gets the full store before it adds an item.
  if (!store.loaded || (_withPixels && store.sizesOnly)) {
    store = PortraitStore{};
    store.loaded = true;
    store.sizesOnly = !_withPixels && !eng::Sprites::KeepsPixels();
    if (auto cached = ReadCachedContent("portraits", store.sizesOnly ? 0 : UINT64_MAX)) store.items = std::move(*cached);
  }
  return store;
}
}  // namespace

const eng::Sprite* CachedPortrait(const std::string& _name, int _size) {
  if (ContentCacheDir().empty()) return nullptr;
  // The byte count tells the sizes apart: at 160 an item must have 102400 bytes, so a portrait of
  // another size counts as a miss.
  const size_t bytes = static_cast<size_t>(std::max(_size, 0)) * static_cast<size_t>(std::max(_size, 0)) * 4;
  for (const CachedItem& item : Store(eng::Sprites::KeepsPixels()).items)
    if (item.name == _name && item.size == bytes) return eng::Sprites::Add(_name, _size, _size, item.bytes);
  return nullptr;
}

const eng::Sprite* PaintPortrait(const std::string& _name, const eng::Mesh& _mesh, const eng::Material& _material,
                                 int _size, const PortraitPose& _pose) {
  if (ContentCacheDir().empty()) return eng::Sprites::Add(_name, _size, _size, RenderPortrait(_mesh, _material, _size, _pose));
  if (const eng::Sprite* cached = CachedPortrait(_name, _size)) return cached;
  PortraitStore& store = Store(true);  // the file is written again whole, with this one in it
  std::vector<uint8_t> rgba = RenderPortrait(_mesh, _material, _size, _pose);
  // One entry per name: a portrait of the same name at another size is replaced.
  std::erase_if(store.items, [&](const CachedItem& _i) { return _i.name == _name; });
  store.items.push_back({_name, rgba, rgba.size()});
  store.changed = true;
  return eng::Sprites::Add(_name, _size, _size, rgba);
}

void SavePortraitCache() {
  if (ContentCacheDir().empty()) return;
  PortraitStore& store = Store();
  // A failed write leaves `changed` set and the store in place, so a later call tries again.
  if (store.changed && WriteCachedContent("portraits", store.items)) store.changed = false;
  // Saved (or unchanged): the sprites hold their own pixels, so the file's copy is let go; a later
  // portrait reads the file again.
  if (!store.changed) store = PortraitStore{};
}

}  // namespace content::skins
