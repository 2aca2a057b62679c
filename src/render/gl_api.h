#pragma once
// The one place the renderer reaches OpenGL. The system's libGL exports every core entry
// point, so no loader is needed; in the browser the same calls are WebGL2's (OpenGL ES 3.0).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define BEAR_GLES 1
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
