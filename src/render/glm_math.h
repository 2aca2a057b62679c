#pragma once
// The renderer's one way into glm. The engine builds glm with GLM_FORCE_CTOR_INIT; every file
// linked with it must agree, or the linker mixes two versions of glm's inline code.
#ifndef GLM_FORCE_CTOR_INIT
#define GLM_FORCE_CTOR_INIT
#endif
#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
