#pragma once
// The one place the renderer reaches OpenGL. The system's libGL exports every core entry
// point, so no loader is needed.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
