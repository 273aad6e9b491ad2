#pragma once
// The OpenGL entry points of the renderer: desktop OpenGL 3.3 core through
// libepoxy, or the browser's WebGL 2 (OpenGL ES 3.0) through emscripten's
// headers. The renderer uses only calls the two have in common.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
