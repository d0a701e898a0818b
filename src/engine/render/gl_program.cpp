/*
 * Turns shader bodies into linked GL programs for the flavour held in one file-level variable.
 * Build compiles the vertex body, then the fragment body, and links them; Compile puts Header()
 * before each body. SetFlavour therefore has to run before the first Build, and a context must be
 * current.
 */
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace eng::GlProgram {
namespace {
GlFlavour flavour = GlFlavour::DESKTOP_33;

// Returns 0 on failure with the shader already deleted. GL copies the text in glShaderSource, so
// the local header string need not outlive the call.
GLuint Compile(GLenum _type, const char* _body, const char* _name, const char* _tag) {
  const std::string header = Header();
  const char* parts[2] = {header.c_str(), _body};
  GLuint s = glCreateShader(_type);
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(_tag, "{} shader '{}' does not compile: {}", _type == GL_VERTEX_SHADER ? "vertex" : "fragment", _name,
               log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

void SetFlavour(GlFlavour _flavour) { flavour = _flavour; }
GlFlavour Flavour() { return flavour; }

std::string Header() {
  if (flavour == GlFlavour::ES_30)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

unsigned Build(const char* _vertexBody, const char* _fragmentBody, const char* _name, const char* _tag) {
  GLuint v = Compile(GL_VERTEX_SHADER, _vertexBody, _name, _tag);
  // Skipped after a vertex failure, so one broken program logs one stage at a time and only the
  // vertex shader can be left to delete.
  GLuint f = v ? Compile(GL_FRAGMENT_SHADER, _fragmentBody, _name, _tag) : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Flagged for deletion now; they go with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(_tag, "shader '{}' does not link: {}", _name, log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace eng::GlProgram
