/*
 * Turns a finished draw list into GL calls. The constructor builds the shader, buffers and vertex
 * layout once, and Draw does nothing unless that setup reached its end. Each Draw first brings the
 * batches' textures up to date through a cache keyed by serial and version, then streams the whole
 * frame's vertices and indices, then issues one indexed draw per batch in list order, so later
 * batches cover earlier ones. Cached textures live until the destructor.
 */
#include "engine/ui/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/ui/sprite.h"

namespace eng {
namespace {

// Maps pixels with a bottom-left origin to clip space: on a 1080 x 1920 target, (270, 1440)
// becomes (-0.5, 0.5). No y flip is needed.
const char* VERTEX = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// Colour is not multiplied by alpha here; the blend factors set in Draw do that.
const char* FRAGMENT = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

UIRenderer::UIRenderer() {
  program = GlProgram::Build(VERTEX, FRAGMENT, "interface", "UI");
  if (!program) {
    Log::Error("UI", "no interface shader; the interface is not drawn");
    return;
  }
  // Kept because the size is set on each Draw, while the sampler's unit is program state and is
  // set once.
  screenLocation = glGetUniformLocation(program, "uScreen");
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  glUseProgram(0);

  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The vertex array records this binding, so it must be bound while `vao` is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  auto attribute = [](GLuint _index, GLint _size, size_t _offset) {
    glEnableVertexAttribArray(_index);
    glVertexAttribPointer(_index, _size, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(_offset));
  };
  attribute(0, 2, offsetof(UIVertex, position));
  attribute(1, 2, offsetof(UIVertex, uv));
  attribute(2, 4, offsetof(UIVertex, color));
  glBindVertexArray(0);
  ok = true;
}

UIRenderer::~UIRenderer() {
  // External textures never enter this map, so they are not deleted here.
  for (auto& [serial, t] : textures) glDeleteTextures(1, &t.id);
  if (ebo) glDeleteBuffers(1, &ebo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
  if (program) glDeleteProgram(program);
}

unsigned UIRenderer::TextureFor(const UITexture* _t) {
  // An external id is used as it is: no upload, no version check.
  if (_t->externalId) return _t->externalId;
  auto it = textures.find(_t->serial);
  if (it != textures.end() && it->second.version == _t->version) return it->second.id;
  GLuint id = 0;
  if (it == textures.end()) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _t->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    // The atlas padding holds up to two halvings; deeper mips would mix neighbours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, _t->mipmaps ? 2 : 0);
    // Version 0 is a placeholder, overwritten once the pixels are uploaded below.
    it = textures.emplace(_t->serial, Uploaded{id, 0}).first;
  } else {
    id = it->second.id;
    glBindTexture(GL_TEXTURE_2D, id);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Respecifies the whole image, so a new version may also change its size.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _t->width, _t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _t->pixels.data());
  // Repeated on each upload, or the smaller levels would keep the old pixels.
  if (_t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  it->second.version = _t->version;
  return id;
}

void UIRenderer::Draw(const DrawList& _list, int _w, int _h) {
  // A zero size would also make the vertex shader divide by zero.
  if (!ok || _list.Batches().empty() || _w <= 0 || _h <= 0) return;
  Sprites::RestorePixels();  // sprites a headless run left without pixels, before they are uploaded
  // These three switches are put back at the end; blending, the viewport and the active texture
  // unit stay as set here.
  GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha accumulates as coverage, so the framebuffer stays opaque under text and screenshots
  // keep their pixels.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, _w, _h);
  glUseProgram(program);
  glUniform2f(screenLocation, static_cast<float>(_w), static_cast<float>(_h));
  glActiveTexture(GL_TEXTURE0);
  // Upload first: binding textures while streaming vertices keeps the two apart.
  std::vector<unsigned> ids;
  ids.reserve(_list.Batches().size());
  // One id per batch, in batch order, so `ids[i]` belongs to batch i below.
  for (const UIBatch& b : _list.Batches()) ids.push_back(TextureFor(b.texture));
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_list.Vertices().size() * sizeof(UIVertex)),
               _list.Vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_list.Indices().size() * sizeof(uint32_t)),
               _list.Indices().data(), GL_STREAM_DRAW);
  for (size_t i = 0; i < _list.Batches().size(); ++i) {
    const UIBatch& b = _list.Batches()[i];
    glBindTexture(GL_TEXTURE_2D, ids[i]);
    if (b.clipped) {
      // The clip is already in framebuffer pixels with y up, as glScissor expects. Negative sizes
      // become 0 because GL rejects them; an empty clip then draws nothing.
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(b.clip.min.x)), static_cast<GLint>(std::floor(b.clip.min.y)),
                static_cast<GLsizei>(std::ceil(std::max(0.0f, b.clip.size.x))),
                static_cast<GLsizei>(std::ceil(std::max(0.0f, b.clip.size.y))));
    } else {
      // The batch before may have left the scissor on.
      glDisable(GL_SCISSOR_TEST);
    }
    // The offset is in bytes: a first index of 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (scissor)
    glEnable(GL_SCISSOR_TEST);
  else
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace eng
