/*
 * Draws the scene's cameras with OpenGL, to a given framebuffer or into pictures of their own.
 * DrawScene gathers active cameras, meshes and effects once and hands them to DrawCamera, which
 * culls, fills the shadow map, paints the background, then draws opaque meshes and sorted
 * transparent things. Upload refreshes a mesh's GPU copy when its version or context differs;
 * names of discarded copies wait in shared lists for CollectGarbage. The renderer's GL context
 * must be current for construction, destruction and drawing. BeginOffscreen pairs with
 * EndOffscreen, and BeginFrame with EndFrame.
 */
#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_fence_wait.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader_sources.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace eng {

// ---- GPU copies of meshes -------------------------------------------------------------------
// A mesh may outlive the context it was uploaded to (tests open several windows in turn), so
// each copy remembers its context; names from a dead context are never deleted or used.
namespace {
// Id of the context whose GL names may be used now, 0 for none. The renderer's constructor sets it
// and its destructor clears it.
uint64_t liveContext = 0;
// Raised before it is read, so ids start at 1 and a new renderer never repeats an earlier one's.
uint64_t contextCounter = 0;
// Names waiting to be deleted. A new renderer empties these lists without deleting, because in its
// context the same numbers may name other objects.
std::vector<GLuint> deadBuffers, deadArrays;
}  // namespace

// The mesh holds this through a pointer whose deleter is FreeGpu. It is up to date only when both
// context and version match, which Upload checks.
struct Mesh::Gpu {
  uint64_t context = 0;
  uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  Bounds bounds;  // of the uploaded positions, so culling does not walk them every frame
};

namespace {
// Runs when a mesh lets go of its copy, which can be outside drawing, so it makes no GL call and
// only queues the names. For a copy from another context just the struct is deleted.
void FreeGpu(Mesh::Gpu* _g) {
  if (_g->context == liveContext && liveContext != 0) {
    deadBuffers.push_back(_g->vbo);
    deadBuffers.push_back(_g->ibo);
    deadArrays.push_back(_g->vao);
  }
  delete _g;
}

// ---- shader programs (their text is in shaders/*.glsl, embedded at build time) ------------

class Program {
 public:
  bool Build(const char* _vs, const char* _fs, const char* _what) {
    id = GlProgram::Build(_vs, _fs, _what);
    return id != 0;
  }
  void Release() {
    if (id) glDeleteProgram(id);
    id = 0;
  }
  bool Ok() const { return id != 0; }
  void Use() const { glUseProgram(id); }
  // Asks GL once per name and remembers the answer, -1 included. GL ignores writes to location -1,
  // so setting a uniform that the linked program does not have does nothing.
  GLint Loc(const char* _name) {
    auto it = locations.find(_name);
    if (it != locations.end()) return it->second;
    GLint l = glGetUniformLocation(id, _name);
    locations.emplace(_name, l);
    return l;
  }
  // The Set overloads write to the program in use, so Use() must come first; otherwise the value
  // would go to whichever program is bound.
  void Set(const char* _n, int _v) { glUniform1i(Loc(_n), _v); }
  void Set(const char* _n, float _v) { glUniform1f(Loc(_n), _v); }
  void Set(const char* _n, const glm::vec2& _v) { glUniform2fv(Loc(_n), 1, glm::value_ptr(_v)); }
  void Set(const char* _n, const glm::vec3& _v) { glUniform3fv(Loc(_n), 1, glm::value_ptr(_v)); }
  void Set(const char* _n, const glm::vec4& _v) { glUniform4fv(Loc(_n), 1, glm::value_ptr(_v)); }
  void Set(const char* _n, const glm::mat3& _v) { glUniformMatrix3fv(Loc(_n), 1, GL_FALSE, glm::value_ptr(_v)); }
  void Set(const char* _n, const glm::mat4& _v) { glUniformMatrix4fv(Loc(_n), 1, GL_FALSE, glm::value_ptr(_v)); }

 private:
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
};

glm::vec3 Rgb(const Color& _c) { return {_c.r, _c.g, _c.b}; }
// Approximates sRGB decoding with a power of 2.2, then scales: 0.5 becomes about 0.218. Negative
// parts are raised to 0 first because pow has no real result for them.
glm::vec3 Linear(const Color& _c, float _scale) { return glm::pow(glm::max(Rgb(_c), glm::vec3(0.0f)), glm::vec3(2.2f)) * _scale; }

// A layer outside 0 to 31 has no bit in the mask and counts as seen by every camera; checking the
// range first also keeps the shift defined. Layer 3 passes a mask of 8, as 8 >> 3 is 1.
bool OnLayer(const Camera& _cam, const GameObject& _go) {
  return _go.layer < 0 || _go.layer > 31 || (_cam.cullingMask >> _go.layer) & 1u;
}

// True when the box `_local`, placed by `_toClip`, lies wholly beyond one side of the clip volume,
// so none of its triangles could reach a pixel. Tested on the corners in clip space, which stays
// right for corners behind the eye; the margin keeps a box that only grazes a side drawn.
bool OutsideView(const glm::mat4& _toClip, const Bounds& _local) {
  // Counts the corners beyond each of the six sides. Only a side with all 8 proves the box is out;
  // a box that misses the view diagonally, with its corners split between sides, is still drawn,
  // which costs time but loses nothing.
  int beyond[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose max or min for x, y and z, so i = 5 is the corner (max, min,
    // max).
    glm::vec4 p(i & 1 ? _local.max.x : _local.min.x, i & 2 ? _local.max.y : _local.min.y, i & 4 ? _local.max.z : _local.min.z, 1.0f);
    glm::vec4 c = _toClip * p;
    for (int axis = 0; axis < 3; ++axis) {
      float margin = 1e-3f * (std::abs(c[axis]) + std::abs(c.w)) + 1e-6f;
      beyond[axis * 2] += c[axis] < -c.w - margin;
      beyond[axis * 2 + 1] += c[axis] > c.w + margin;
    }
  }
  return std::any_of(std::begin(beyond), std::end(beyond), [](int n) { return n == 8; });
}

// What FitShadow hands to the shadow pass and the mesh shader. While on is false the other fields
// hold only defaults. texelWorld is the width of one map texel and depthRange the length that
// depth 0 to 1 spans, both in world units.
struct ShadowSetup {
  bool on = false;
  glm::mat4 lightVP{1.0f};
  float texelWorld = 0.0f;
  float depthRange = 1.0f;
};

// What a camera sees of the ground where shadows matter: its corner rays from the near plane to
// where they meet the floor (or `_distance`), and the same points raised to the casters' height.
ShadowSetup FitShadow(const Camera& _cam, const Light& _light, float _aspect) {
  ShadowSetup s;
  glm::vec3 l = _light.Direction();
  glm::vec3 eye = _cam.transform->GetPosition();
  glm::quat rot = _cam.transform->GetRotation();
  float tanHalf = std::tan(glm::radians(_cam.VerticalFieldOfView(_aspect)) * 0.5f);
  float reach = std::min(_light.shadowDistance, _cam.farClipPlane);
  constexpr float FLOOR = -1.0f, CASTERS = 4.0f;
  std::vector<glm::vec3> pts;
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks the right or left edge and bit 1 the top or bottom one, giving the four
    // corner rays at forward distance 1.
    glm::vec3 local((i & 1 ? 1.0f : -1.0f) * tanHalf * _aspect, (i & 2 ? 1.0f : -1.0f) * tanHalf, 1.0f);
    glm::vec3 dir = glm::normalize(rot * local);
    float tNear = _cam.nearClipPlane / glm::normalize(local).z;
    float tFar = reach;
    // A ray that goes down stops at the floor: from height 9 with dir.y -0.5 it meets it (-1 - 9)
    // / -0.5 = 20 units along. Level and rising rays never meet it and run the full reach; the
    // small threshold also avoids dividing by almost zero.
    if (dir.y < -1e-4f) tFar = std::clamp((FLOOR - eye.y) / dir.y, tNear, reach);
    glm::vec3 a = eye + dir * tNear, b = eye + dir * tFar;
    pts.insert(pts.end(), {a, b, glm::vec3(b.x, std::max(b.y, CASTERS), b.z)});
  }
  // lookAt breaks down when the up vector is parallel to the view direction, so a light shining
  // almost straight down or up uses +Z instead.
  glm::vec3 up = std::abs(l.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(glm::vec3(0.0f), l, up);
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (auto& p : pts) {
    glm::vec3 q = glm::vec3(view * glm::vec4(p, 1.0f));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  // Square and snapped to whole texels, so a camera that slides or shakes does not make the
  // shadow edges crawl.
  float res = static_cast<float>(std::max(256, _light.shadowResolution));
  // Rounding up to a whole unit keeps the texel size the same through most small changes of the
  // fit; the snapping below needs that steady grid. A span of 23.4 gives 25 units, which is about
  // 0.024 per texel at a resolution of 1024.
  float extent = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) + 1.0f);
  float texel = extent / res;
  glm::vec2 centre = glm::floor((glm::vec2(lo + hi) * 0.5f) / texel) * texel;
  // View space looks down -Z: casters up to 40 units towards the light still count.
  float zNear = -hi.z - 40.0f, zFar = -lo.z + 1.0f;
  glm::mat4 proj = glm::ortho(centre.x - extent * 0.5f, centre.x + extent * 0.5f, centre.y - extent * 0.5f,
                              centre.y + extent * 0.5f, zNear, zFar);
  s.on = true;
  s.lightVP = proj * view;
  s.texelWorld = texel;
  s.depthRange = zFar - zNear;
  return s;
}

// One entry of the back-to-front list that DrawCamera builds and drops within a single call; the
// renderer is borrowed.
struct TransparentItem {
  float distance;
  int order;
  Renderer* renderer;
};
}  // namespace

// ---- the renderer ---------------------------------------------------------------------------

struct GlRenderer::Impl {
  bool ok = false;
  uint64_t context = 0;
  Program depth, color, sky, smooth;
  // The window's picture before the edge-smoothing pass.
  std::shared_ptr<RenderTexture> smoothTarget = std::make_shared<RenderTexture>();
  // The lit mesh shader by shadow mode (0 none, 1 hard, 2 soft) and fog, built when first used.
  Program meshVariants[3][2];
  // Marks a variant as tried, not as working; Program::Ok tells whether it built.
  bool meshBuilt[3][2] = {};
  // Points into meshVariants. DrawCamera sets it before any DrawMesh, which uses it without a null
  // check.
  Program* mesh = nullptr;  // the variant of the camera being drawn
  // The core profile needs a vertex array bound for every draw, even one that reads no attributes,
  // as the background and smoothing triangles do.
  GLuint emptyVao = 0;
  GLuint dynVao = 0, dynVbo = 0, dynIbo = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  GLuint offFbo = 0, offColor = 0, offDepth = 0;
  // Fence placed by the latest EndFrame, null before the first one and after BeginFrame has used
  // it up.
  GLsync lastFrame = nullptr;
  // Stands in for any renderer that has no shared material.
  std::shared_ptr<Material> defaultMaterial = Material::Create("Default");
  ColorGeometry scratch;
  DrawStats stats;

  // Takes the index count of a triangle list, so 36 indices add one draw and 12 triangles.
  void CountDraw(long long _indices) {
    ++stats.drawCalls;
    stats.triangles += _indices / 3;
  }

  // _shadows indexes the table and must be 0, 1 or 2. Returns null for a variant that failed,
  // whether in this call or an earlier one.
  Program* MeshProgram(int _shadows, bool _fog) {
    Program& p = meshVariants[_shadows][_fog ? 1 : 0];
    bool& built = meshBuilt[_shadows][_fog ? 1 : 0];
    if (!built) {
      built = true;  // a variant that fails is logged once, not every frame
      // Soft shadows without fog put SHADOWS 2 and FOG 0 ahead of the fragment text, so the shader
      // picks its branches when compiled, not per pixel.
      const std::string defines = "#define SHADOWS " + std::to_string(_shadows) + "\n#define FOG " + (_fog ? "1" : "0") + "\n";
      p.Build(shaders::MESH_VS, (defines + shaders::MESH_FS).c_str(), "mesh");
    }
    return p.Ok() ? &p : nullptr;
  }

  // The queued names belong to the live context, so that context must be current here.
  void CollectGarbage() {
    if (!deadBuffers.empty()) glDeleteBuffers(static_cast<GLsizei>(deadBuffers.size()), deadBuffers.data());
    if (!deadArrays.empty()) glDeleteVertexArrays(static_cast<GLsizei>(deadArrays.size()), deadArrays.data());
    deadBuffers.clear();
    deadArrays.clear();
  }

  // Returns the mesh's copy for this context, filled from its present data, or null when the mesh
  // is invalid or has no indices. The mesh keeps ownership. Changed vertices are noticed only
  // through Version().
  Mesh::Gpu* Upload(const Mesh& _m) {
    Mesh::Gpu* g = _m.GpuData();
    if (g && g->context == context && g->version == _m.Version()) return g;
    if (!_m.IsValid() || _m.indices.empty()) return nullptr;
    // A new version alone keeps the GL names and refills the buffers. A copy from another context
    // is replaced whole, and FreeGpu then leaves its old names alone.
    if (!g || g->context != context) {
      auto fresh = std::unique_ptr<Mesh::Gpu, void (*)(Mesh::Gpu*)>(new Mesh::Gpu(), FreeGpu);
      fresh->context = context;
      glGenVertexArrays(1, &fresh->vao);
      glGenBuffers(1, &fresh->vbo);
      glGenBuffers(1, &fresh->ibo);
      // Taken before the move below, which leaves fresh empty.
      g = fresh.get();
      _m.SetGpuData(std::move(fresh));
    }
    // Interleaves 12 floats per vertex: position, normal, uv, colour. Missing normals become
    // straight up, missing uvs zero and missing colours white, so one vertex layout serves every
    // mesh.
    std::vector<float> data;
    data.reserve(_m.positions.size() * 12);
    for (size_t i = 0; i < _m.positions.size(); ++i) {
      glm::vec3 p = _m.positions[i];
      glm::vec3 n = _m.normals.empty() ? glm::vec3(0, 1, 0) : _m.normals[i];
      glm::vec2 uv = _m.uvs.empty() ? glm::vec2(0) : _m.uvs[i];
      Color c = _m.colors.empty() ? Color::White() : _m.colors[i];
      data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so it has to follow
    // glBindVertexArray. Unbinding the array below keeps a later index buffer from replacing this
    // one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_m.indices.size() * sizeof(uint32_t)), _m.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    // Counted in floats: the colour, attribute 3, starts at float 8, which is byte 32 of the
    // 48-byte stride.
    const int sizes[4] = {3, 3, 2, 4}, offsets[4] = {0, 3, 6, 8};
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[a] * sizeof(float)));
    }
    glBindVertexArray(0);
    // Storing the version lets the next Upload return early. The bounds are refreshed with it
    // because culling and sorting read them from this copy.
    g->version = _m.Version();
    g->indexCount = static_cast<GLsizei>(_m.indices.size());
    g->bounds = _m.GetBounds();
    return g;
  }

  // Texture and framebuffer are created once; another size only gives the same texture new
  // storage, so its name stays valid.
  void EnsureShadowMap(int _size) {
    if (shadowTex && shadowSize == _size) return;
    if (!shadowTex) {
      glGenTextures(1, &shadowTex);
      glGenFramebuffers(1, &shadowFbo);
    }
    shadowSize = _size;
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    // Unsigned ints: the one depth upload OpenGL ES 3.0 accepts for a 24-bit depth texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _size, _size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns the outcome of "reference depth <= stored
    // depth" instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    // There is no colour attachment, so colour output and reading are switched off; desktop GL 3.3
    // would otherwise call the framebuffer incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);  // glDrawBuffer is desktop-only
    glReadBuffer(GL_NONE);
  }

  // Renders the casters' depth as the light sees it. The shadow framebuffer and viewport stay
  // bound afterwards, so the caller has to bind its own again.
  void DrawShadowMap(const ShadowSetup& _s, const std::vector<MeshRenderer*>& _casters, int _size) {
    EnsureShadowMap(_size);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, _size, _size);
    // glClear obeys both the scissor box and the depth mask, so a previous camera's settings would
    // leave part or all of the old map in place.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin walls and open meshes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, further on steep slopes, so that a lit surface
    // does not shadow itself.
    glPolygonOffset(1.5f, 2.0f);
    depth.Use();
    depth.Set("uLightVP", _s.lightVP);
    for (MeshRenderer* r : _casters) {
      // Filter() and its mesh are used unchecked because DrawScene only lets in renderers that
      // have both.
      Mesh::Gpu* g = Upload(*r->Filter()->mesh);
      if (!g) continue;
      glm::mat4 model = r->transform->LocalToWorldMatrix();
      if (OutsideView(_s.lightVP * model, g->bounds)) continue;  // casts nothing the map holds
      depth.Set("uModel", model);
      glBindVertexArray(g->vao);
      glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
      CountDraw(g->indexCount);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // Transparent alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. Additive
  // drawing leaves the target's alpha as it was.
  void SetBlend(BlendMode _b) {
    if (_b == BlendMode::OPAQUE) {
      glDisable(GL_BLEND);
      return;
    }
    glEnable(GL_BLEND);
    // Alpha kept as coverage (not multiplied away) so captures and overlays stay sane.
    if (_b == BlendMode::ADDITIVE)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  // Sets the uniforms that belong to the object and its material. The mesh program must already be
  // in use with the camera, light and shadow uniforms set, since those are shared by all meshes of
  // a camera.
  void DrawMesh(MeshRenderer* _r, const Material& _mat) {
    Mesh::Gpu* g = Upload(*_r->Filter()->mesh);
    if (!g) return;
    glm::mat4 model = _r->transform->LocalToWorldMatrix();
    mesh->Set("uModel", model);
    // The inverse transpose keeps normals perpendicular to their surface when the object is scaled
    // unevenly; the plain model matrix would tilt them.
    mesh->Set("uNormalMat", glm::transpose(glm::inverse(glm::mat3(model))));
    const Color main = _mat.GetMainColor();
    // Colour is made linear for the lighting sums, while alpha is a coverage and passes unchanged.
    mesh->Set("uColor", glm::vec4(Linear(main, 1.0f), main.a));
    mesh->Set("uAccent", Linear(_mat.GetColor("_Color3", Color::White()), 1.0f));
    mesh->Set("uGray", _mat.GetFloat("_Grayscale", 0.0f));
    mesh->Set("uRim", _mat.GetFloat("_Rim", 0.25f));
    mesh->Set("uSpec", _mat.GetFloat("_Specular", 0.2f));
    mesh->Set("uGloss", std::max(1.0f, _mat.GetFloat("_Glossiness", 24.0f)));
    mesh->Set("uEmission", std::clamp(_mat.GetFloat("_Emission", 0.0f), 0.0f, 1.0f));
    mesh->Set("uLit", _mat.lit ? 1 : 0);
    mesh->Set("uReceive", _r->receiveShadows ? 1 : 0);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    CountDraw(g->indexCount);
  }

  // Sends one effect's triangles through the shared dynamic buffers, replacing the previous
  // effect's data. The color program must be in use. Empty geometry returns before any GL call and
  // is not counted.
  void DrawGeometry(const ColorGeometry& _g, const Material& _mat, int _mode) {
    if (_g.indices.empty()) return;
    glBindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_g.vertices.size() * sizeof(ColorVertex)), _g.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_g.indices.size() * sizeof(uint32_t)), _g.indices.data(),
                 GL_STREAM_DRAW);
    color.Set("uTint", _mat.GetMainColor().ToVec4());
    color.Set("uMode", _mode);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_g.indices.size()), GL_UNSIGNED_INT, nullptr);
    CountDraw(static_cast<long long>(_g.indices.size()));
  }

  // Draws one triangle without vertex data, so its corners must come from the vertex shader. The
  // depth test is left off, and DrawCamera turns it on again before the meshes.
  void Background(const Camera& _cam) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    sky.Use();
    sky.Set("uBottom", Rgb(_cam.backgroundColor));
    sky.Set("uTop", Rgb(_cam.backgroundTopColor));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(3);
  }

  // A camera's own picture: a colour texture and a depth buffer, remade when its size changes.
  struct Target {
    // Weak, so this list does not keep a picture alive after its users have dropped it.
    std::weak_ptr<RenderTexture> owner;
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  std::vector<Target> targets;

  static void FreeTarget(Target& _t) {
    if (_t.fbo) glDeleteFramebuffers(1, &_t.fbo);
    if (_t.color) glDeleteTextures(1, &_t.color);
    if (_t.depth) glDeleteRenderbuffers(1, &_t.depth);
    // Zeroed names make a second call harmless and tell TargetFor that the target must be built
    // again.
    _t.fbo = _t.color = _t.depth = 0;
  }

  // The framebuffer to draw `_texture` into at `_w` x `_h`, or 0 when the driver refuses it.
  GLuint TargetFor(const std::shared_ptr<RenderTexture>& _texture, int _w, int _h) {
    // A picture whose last owner is gone gives up its GL objects here, the next time any target is
    // requested, when the context is current.
    std::erase_if(targets, [](Target& t) {
      if (!t.owner.expired()) return false;
      FreeTarget(t);
      return true;
    });
    auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.owner.lock() == _texture; });
    if (it == targets.end()) {
      targets.push_back(Target{_texture});
      it = targets.end() - 1;
    }
    Target& t = *it;
    // The usual case: same picture, same size, nothing to build. A changed size falls through and
    // remakes all three objects, so the texture name can change too.
    if (t.fbo && t.width == _w && t.height == _h) return t.fbo;
    FreeTarget(t);
    glGenFramebuffers(1, &t.fbo);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _w, _h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _w, _h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("RENDER", "camera target {}x{} is not usable; the view stays empty", _w, _h);
      // The entry stays in the list with zero names, so TargetTexture reports 0 and the next
      // request tries again.
      FreeTarget(t);
      return 0;
    }
    t.width = _w;
    t.height = _h;
    return t.fbo;
  }

  // Gives 0 for a picture that has no target yet, so call it after TargetFor.
  GLuint TargetTexture(const std::shared_ptr<RenderTexture>& _texture) const {
    for (const Target& t : targets)
      if (t.owner.lock() == _texture) return t.color;
    return 0;
  }

  void DrawCamera(Camera* _cam, unsigned _fbo, int _w, int _h, const std::vector<MeshRenderer*>& _meshes,
                  const std::vector<Renderer*>& _effects, bool _toTarget = false) {
    ScreenRect rect = _cam->PixelRectFor(_w, _h);
    float aspect = rect.width / std::max(1.0f, rect.height);
    glm::mat4 viewProj = _cam->ProjectionMatrix(aspect) * _cam->ViewMatrix();
    glm::vec3 eye = _cam->transform->GetPosition();

    // Casters out of this camera's view still shadow what it sees, so they are chosen before the
    // view culls anything (the shadow pass culls them against the light's own volume).
    std::vector<MeshRenderer*> visible, casters;
    for (MeshRenderer* r : _meshes)
      if (OnLayer(*_cam, *r->gameObject)) {
        if (r->castShadows) casters.push_back(r);
        // Besides testing visibility, this upload fills the bounds that the sorting below reads
        // again.
        Mesh::Gpu* g = Upload(*r->Filter()->mesh);
        if (g && !OutsideView(viewProj * r->transform->LocalToWorldMatrix(), g->bounds)) visible.push_back(r);
      }

    Light* light = Light::Main();
    ShadowSetup shadow;
    if (light && light->shadows != LightShadows::NONE && !casters.empty()) {
      shadow = FitShadow(*_cam, *light, aspect);
      DrawShadowMap(shadow, casters, std::clamp(light->shadowResolution, 256, 4096));
    }

    // Bound only now, because the shadow pass leaves its own framebuffer and viewport in force.
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y), static_cast<GLsizei>(rect.width),
               static_cast<GLsizei>(rect.height));
    // glClear ignores the viewport. Without the scissor box this camera's clear would wipe the
    // letterbox bars and whatever other cameras drew outside its view.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y), static_cast<GLsizei>(rect.width),
              static_cast<GLsizei>(rect.height));
    glDepthMask(GL_TRUE);
    // With NOTHING no branch applies, and the colour and depth of earlier cameras remain.
    if (_cam->clear == CameraClear::COLOR) {
      Color c = _cam->backgroundColor;
      // A target keeps the colour's alpha, so the interface behind it shows where nothing is drawn.
      glClearColor(c.r, c.g, c.b, _toTarget ? c.a : 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (_cam->clear == CameraClear::GRADIENT) {
      Background(*_cam);
      glClear(GL_DEPTH_BUFFER_BIT);
    } else if (_cam->clear == CameraClear::DEPTH_ONLY) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Opaque meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors Z (our frame is left-handed), which flips winding
    // shadow.on is set only when there is a light, so reading light here is sound.
    int mode = shadow.on ? (light->shadows == LightShadows::SOFT ? 2 : 1) : 0;
    mesh = MeshProgram(mode, _cam->fog);
    if (!mesh) {
      // The background stays but no objects are drawn. The scissor test has to go off here as
      // well, or it would clip the clears of whatever draws next.
      glDisable(GL_SCISSOR_TEST);
      return;
    }
    mesh->Use();
    mesh->Set("uViewProj", viewProj);
    mesh->Set("uEye", eye);
    if (light) {
      mesh->Set("uLightDir", light->Direction());
      mesh->Set("uLightColor", Linear(light->color, light->intensity));
      mesh->Set("uSky", Linear(light->ambientSky, light->ambientIntensity));
      mesh->Set("uGround", Linear(light->ambientGround, light->ambientIntensity));
      mesh->Set("uShadowStrength", std::clamp(light->shadowStrength, 0.0f, 1.0f));
    } else {
      // With no light in the scene a fixed one from above keeps objects visible, with shadow
      // strength 0.
      mesh->Set("uLightDir", glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f)));
      mesh->Set("uLightColor", glm::vec3(0.8f));
      mesh->Set("uSky", glm::vec3(0.3f));
      mesh->Set("uGround", glm::vec3(0.15f));
      mesh->Set("uShadowStrength", 0.0f);
    }
    if (shadow.on) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, shadowTex);
      // Under depth comparison GL_LINEAR blends the results of neighbouring texels into a softer
      // edge, while GL_NEAREST gives a plain yes or no.
      GLint filter = mode == 2 ? GL_LINEAR : GL_NEAREST;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      mesh->Set("uShadowMap", 0);
      mesh->Set("uLightVP", shadow.lightVP);
      mesh->Set("uTexel", 1.0f / static_cast<float>(shadowSize));
      mesh->Set("uNormalOffset", shadow.texelWorld * 1.5f);
      // Converts 0.02 world units to map depth: a range of 80 units gives 0.00025. The light's
      // projection is orthographic, so depth is linear and one bias fits every distance.
      mesh->Set("uDepthBias", 0.02f / std::max(1e-3f, shadow.depthRange));
    }
    mesh->Set("uFogColor", Linear(_cam->fogColor, 1.0f));
    mesh->Set("uFogRange", glm::vec2(_cam->fogStart, _cam->fogEnd));

    std::vector<TransparentItem> transparent;
    auto distanceTo = [&](const glm::vec3& _p) { return glm::distance(eye, _p); };
    glDisable(GL_BLEND);
    std::vector<std::pair<float, MeshRenderer*>> opaque;
    for (MeshRenderer* r : visible) {
      const Material& mat = r->GetSharedMaterial() ? *r->GetSharedMaterial() : *defaultMaterial;
      const glm::mat4 model = r->transform->LocalToWorldMatrix();
      // GpuData() cannot be null here, as visible holds only renderers whose Upload succeeded.
      const Bounds& b = r->Filter()->mesh->GpuData()->bounds;
      if (mat.blend != BlendMode::OPAQUE) {
        // Measured to the centre of the box in world space, because a mesh's origin may lie far
        // from its visible part.
        transparent.push_back({distanceTo(glm::vec3(model * glm::vec4(b.Center(), 1.0f))), r->sortingOrder, r});
        continue;
      }
      // The size is the length of the box's diagonal after rotation and scale: a unit cube scaled
      // by 2 gives about 3.46.
      opaque.push_back({glm::length(glm::mat3(model) * b.Size()), r});
    }
    // Small things first: here they stand on large ones (skittles on the floor, the floor on the
    // ground), so the depth test then spares the large ones' hidden pixels their lighting, which
    // is most of what a frame costs on a software rasteriser.
    std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [size, r] : opaque)
      DrawMesh(r, r->GetSharedMaterial() ? *r->GetSharedMaterial() : *defaultMaterial);
    for (Renderer* r : _effects)
      if (OnLayer(*_cam, *r->gameObject)) transparent.push_back({distanceTo(r->transform->GetPosition()), r->sortingOrder, r});

    // Transparent things by sorting order, then back to front.
    std::stable_sort(transparent.begin(), transparent.end(), [](const TransparentItem& a, const TransparentItem& b) {
      if (a.order != b.order) return a.order < b.order;
      return a.distance > b.distance;
    });
    // Transparent things test depth without writing it, so none hides another that is drawn after
    // it. The mask is restored at the end because glClear obeys it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glm::mat3 camRot = glm::mat3_cast(_cam->transform->GetRotation());
    for (const TransparentItem& item : transparent) {
      Renderer* r = item.renderer;
      const Material& mat = r->GetSharedMaterial() ? *r->GetSharedMaterial() : *defaultMaterial;
      if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
        SetBlend(mat.blend);
        // Culling is on only around meshes; lines, trails and particles have to show whichever way
        // their triangles wind.
        glEnable(GL_CULL_FACE);
        // An effect drawn just before has bound the color program. The camera uniforms set earlier
        // are kept by the mesh program and need no repeat.
        mesh->Use();
        DrawMesh(mr, mat);
        glDisable(GL_CULL_FACE);
        continue;
      }
      scratch.Clear();
      // Passed to the shader as uMode: 1 for lines and trails, 2 for round particles, 3 for other
      // particles. A renderer of another type leaves scratch empty, and DrawGeometry then draws
      // nothing.
      int look = 0;
      if (auto* line = dynamic_cast<LineRenderer*>(r)) {
        line->BuildGeometry(eye, scratch);
        look = 1;
      } else if (auto* trail = dynamic_cast<TrailRenderer*>(r)) {
        trail->BuildGeometry(eye, Time::time, scratch);
        look = 1;
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
        // Columns 0 and 1 of the camera's rotation are its right and up axes in the world, the
        // plane in which a particle faces the viewer.
        ps->BuildGeometry(camRot[0], camRot[1], scratch);
        look = ps->look == ParticleLook::ROUND ? 2 : 3;
      }
      // Effects come after the opaque pass and never draw opaque: a material that says OPAQUE, the
      // default one perhaps, is blended as TRANSPARENT.
      SetBlend(mat.blend == BlendMode::OPAQUE ? BlendMode::TRANSPARENT : mat.blend);
      color.Use();
      color.Set("uViewProj", viewProj);
      DrawGeometry(scratch, mat, look);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
  }
};

GlRenderer::GlRenderer() : impl(std::make_unique<Impl>()) {
  // Claims the live context before anything is uploaded; from here on FreeGpu treats copies with
  // an older id as dead.
  impl->context = ++contextCounter;
  liveContext = impl->context;
  deadBuffers.clear();
  deadArrays.clear();
  // The usual variant (soft shadows, no fog) at once, so a shader that does not build shows now.
  bool ok = impl->MeshProgram(2, false) &&
            impl->depth.Build(shaders::DEPTH_VS, shaders::DEPTH_FS, "shadow") &&
            impl->color.Build(shaders::COLOR_VS, shaders::COLOR_FS, "color") &&
            impl->sky.Build(shaders::SKY_VS, shaders::SKY_FS, "background") &&
            impl->smooth.Build(shaders::SMOOTH_VS, shaders::SMOOTH_FS, "edge smoothing");
  glGenVertexArrays(1, &impl->emptyVao);
  glGenVertexArrays(1, &impl->dynVao);
  glGenBuffers(1, &impl->dynVbo);
  glGenBuffers(1, &impl->dynIbo);
  // The vertex array records both buffers and the three attribute pointers below, so DrawGeometry
  // only has to bind it and refill the buffers.
  glBindVertexArray(impl->dynVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->dynVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->dynIbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<void*>(offsetof(ColorVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<void*>(offsetof(ColorVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<void*>(offsetof(ColorVertex, uv)));
  glBindVertexArray(0);
  // The chain above stops at the first program that fails. Later ones keep id 0, which Release
  // accepts, and the caller learns of the failure through Ok().
  impl->ok = ok;
}

GlRenderer::~GlRenderer() {
  // Names queued since the last scene are deleted now, while their context still exists.
  impl->CollectGarbage();
  for (auto& row : impl->meshVariants)
    for (Program& p : row) p.Release();
  impl->depth.Release();
  impl->color.Release();
  impl->sky.Release();
  impl->smooth.Release();
  GLuint buffers[2] = {impl->dynVbo, impl->dynIbo};
  glDeleteBuffers(2, buffers);
  GLuint arrays[2] = {impl->emptyVao, impl->dynVao};
  glDeleteVertexArrays(2, arrays);
  if (impl->shadowTex) glDeleteTextures(1, &impl->shadowTex);
  if (impl->shadowFbo) glDeleteFramebuffers(1, &impl->shadowFbo);
  if (impl->lastFrame) glDeleteSync(impl->lastFrame);
  for (Impl::Target& t : impl->targets) {
    if (auto owner = t.owner.lock()) owner->glTexture = 0;  // the texture dies with this context
    Impl::FreeTarget(t);
  }
  // Withdraws the claim only if no newer renderer has taken over. Meshes may still hold copies
  // from this context, and FreeGpu will later drop those without queuing their names.
  if (liveContext == impl->context) liveContext = 0;
}

bool GlRenderer::Ok() const { return impl->ok; }

const DrawStats& GlRenderer::LastSceneStats() const { return impl->stats; }

// Draws every active camera into _fbo, apart from those with pictures of their own. The counts
// restart here, so LastSceneStats covers one call with all its cameras. Without a world nothing is
// cleared or drawn.
void GlRenderer::DrawScene(unsigned _fbo, int _w, int _h) {
  impl->CollectGarbage();
  impl->stats = DrawStats{};
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _w, _h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (!World::Exists()) return;
  std::vector<Camera*> cameras;
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  // A stable sort, so cameras of equal depth keep the order in which they were found.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // The bars take the colour of the screen camera with the lowest depth, or black when no camera
  // draws to the screen.
  Color bars = Color::Black();
  for (Camera* c : cameras)
    if (!c->targetTexture) {
      bars = c->letterboxColor;
      break;
    }
  glClearColor(bars.r, bars.g, bars.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  std::vector<MeshRenderer*> meshes;
  // DrawCamera and the shadow pass rely on this filter: each renderer kept has a mesh filter and a
  // mesh with indices.
  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
    if (!r->IsActiveAndEnabled()) continue;
    MeshFilter* f = r->Filter();
    if (f && f->mesh && !f->mesh->indices.empty()) meshes.push_back(r);
  }
  std::vector<Renderer*> effects;
  // Mesh renderers are also Renderers and are already in the list above; leaving them in would
  // draw them a second time as effects.
  for (Renderer* r : FindObjectsOfType<Renderer>())
    if (r->IsActiveAndEnabled() && !dynamic_cast<MeshRenderer*>(r)) effects.push_back(r);
  // Cameras with a picture of their own draw first, so the interface that shows them has them.
  for (Camera* c : cameras) {
    if (!c->targetTexture) continue;
    RenderTexture& rt = *c->targetTexture;
    int tw = std::max(1, rt.DrawWidth(_w)), th = std::max(1, rt.DrawHeight(_h));
    GLuint target = impl->TargetFor(c->targetTexture, tw, th);
    // Renewed at every draw because a resize creates another texture; 0 tells users that there is
    // no picture.
    rt.glTexture = target ? impl->TargetTexture(c->targetTexture) : 0;
    if (!target) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, tw, th);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Transparent black, so the bars and anything else this camera leaves undrawn let the
    // interface behind show through.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    impl->DrawCamera(c, target, tw, th, meshes, effects, true);
    glDisable(GL_SCISSOR_TEST);
    rt.drawnWidth = tw;
    rt.drawnHeight = th;
    ++rt.framesDrawn;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _w, _h);
  for (Camera* c : cameras)
    if (!c->targetTexture) impl->DrawCamera(c, _fbo, _w, _h, meshes, effects);
}

void GlRenderer::DrawSceneSmoothed(unsigned _fbo, int _w, int _h) {
  // The smoothing shader reads the finished scene as a texture, so the scene is first drawn into a
  // target of the window's size. If the driver refuses that target, the scene goes straight to
  // _fbo without smoothing.
  const GLuint target = impl->TargetFor(impl->smoothTarget, _w, _h);
  if (!target) {
    DrawScene(_fbo, _w, _h);
    return;
  }
  DrawScene(target, _w, _h);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _w, _h);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  impl->smooth.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, impl->TargetTexture(impl->smoothTarget));
  impl->smooth.Set("uScene", 0);
  // The step from one pixel to the next in texture coordinates: 1/1920 across for a width of 1920.
  impl->smooth.Set("uTexel", glm::vec2(1.0f / static_cast<float>(_w), 1.0f / static_cast<float>(_h)));
  glBindVertexArray(impl->emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

// Makes a framebuffer for one capture; draw into the returned name, then call EndOffscreen with
// the same size to read and free it. On failure everything is already freed and 0 comes back.
unsigned GlRenderer::BeginOffscreen(int _w, int _h) {
  glGenFramebuffers(1, &impl->offFbo);
  glGenRenderbuffers(1, &impl->offColor);
  glGenRenderbuffers(1, &impl->offDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, impl->offColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _w, _h);
  glBindRenderbuffer(GL_RENDERBUFFER, impl->offDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _w, _h);
  glBindFramebuffer(GL_FRAMEBUFFER, impl->offFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl->offColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, impl->offDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("RENDER", "offscreen target {}x{} is not usable", _w, _h);
    PixelBuffer none;
    EndOffscreen(0, 0, none);
    return 0;
  }
  return impl->offFbo;
}

// With a zero size nothing is read and _out stays untouched; only the objects are freed, which is
// how BeginOffscreen cleans up after a failure.
void GlRenderer::EndOffscreen(int _w, int _h, PixelBuffer& _out) {
  if (impl->offFbo && _w > 0 && _h > 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, impl->offFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    _out.width = _w;
    _out.height = _h;
    // Four bytes per pixel, 1,228,800 for 640 x 480. The cast comes first so that the product is
    // not computed in int.
    _out.rgba.assign(static_cast<size_t>(_w) * _h * 4, 0);
    // GL returns the bottom row first, so the buffer starts at the lower left corner of the
    // picture.
    glReadPixels(0, 0, _w, _h, GL_RGBA, GL_UNSIGNED_BYTE, _out.rgba.data());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (impl->offFbo) glDeleteFramebuffers(1, &impl->offFbo);
  GLuint rbs[2] = {impl->offColor, impl->offDepth};
  glDeleteRenderbuffers(2, rbs);
  impl->offFbo = impl->offColor = impl->offDepth = 0;
}

// Sets the state for flat drawing over the finished scene: whole target, no depth test, no
// culling, later draws blended over earlier ones.
void GlRenderer::PrepareOverlays(unsigned _fbo, int _w, int _h) {
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _w, _h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::Finish() { glFinish(); }

// Waits on the fence of the previous EndFrame, then discards it, which keeps the CPU from queuing
// frame upon frame ahead of the GPU. The first frame has no fence and passes straight through.
void GlRenderer::BeginFrame() {
  if (!impl->lastFrame) return;
  WaitForGpuFence(impl->lastFrame);
  glDeleteSync(impl->lastFrame);
  impl->lastFrame = nullptr;
}

void GlRenderer::EndFrame() {
  // Still set when EndFrame runs twice without BeginFrame between; deleting it keeps a single
  // fence alive.
  if (impl->lastFrame) glDeleteSync(impl->lastFrame);
  impl->lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace eng
