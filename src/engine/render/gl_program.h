#pragma once
// Shader programs for both GL flavours the renderer runs on: desktop OpenGL 3.3 core and
// OpenGL ES 3.0 (a phone's). Shaders are written once, without a #version line, in the GLSL both
// share; the helper puts the right header in front. Engine-internal (render and UI renderers).
#include <string>

namespace eng {

enum class GlFlavour { DESKTOP_33, ES_30 };

namespace GlProgram {
// The flavour of the context the window made (set once it exists; desktop until then).
void SetFlavour(GlFlavour _flavour);
GlFlavour Flavour();
// "#version ..." and, for ES, the default precisions, for the flavour in force.
std::string Header();
// Compiles and links a program from shader bodies. On any failure it logs the compiler's or the
// linker's words under `_tag` and returns 0, having deleted every shader and program it made.
// The caller owns the program (glDeleteProgram).
unsigned Build(const char* _vertexBody, const char* _fragmentBody, const char* _name, const char* _tag = "RENDER");
}  // namespace GlProgram

}  // namespace eng
