#pragma once
// Engine-internal: draws a UI draw list with OpenGL 3.3 (one textured, coloured shader; one draw
// call per texture batch). Needs the render system's context current in every call, including
// the destructor.
#include <cstdint>
#include <unordered_map>

#include "engine/ui/draw_list.h"

namespace eng {

class UIRenderer {
 public:
  UIRenderer();
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  void Draw(const DrawList& _list, int _widthPx, int _heightPx);

 private:
  unsigned TextureFor(const UITexture* _texture);
  struct Uploaded {
    unsigned id;
    uint64_t version;
  };
  std::unordered_map<uint64_t, Uploaded> textures;  // by UITexture::serial
  unsigned program = 0, vao = 0, vbo = 0, ebo = 0;
  int screenLocation = -1;
  bool ok = false;
};

}  // namespace eng
