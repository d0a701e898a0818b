// The browser build's GL: WebGL 2, which is OpenGL ES 3.0, under the name the renderer includes
// on the desktop (the renderer keeps to the ES 3.0 subset wherever --gles can run).
#pragma once
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
