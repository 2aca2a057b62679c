/*
 * Owns one GL program handle from a successful Build to destruction, and sends uniform values to
 * it through a per-name cache.
 */
#pragma once
#include <string>
#include <unordered_map>

#include "render/glm_math.h"

#include "render/gl_api.h"

namespace render {

// A linked vertex + fragment program with cached uniform locations.
class ShaderProgram {
public:
    ShaderProgram() = default;
    // Needs the GL context still current if a program was built.
    ~ShaderProgram();
    // A copy would share the handle, and both destructors would delete it.
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with `error` holding the compiler's or linker's message.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    // False until a Build has succeeded.
    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }

    void Set(const char* name, float v);
    void Set(const char* name, int v);
    void Set(const char* name, const glm::vec2& v);
    void Set(const char* name, const glm::ivec2& v);
    void Set(const char* name, const glm::vec3& v);
    void Set(const char* name, const glm::vec4& v);
    void Set(const char* name, const glm::mat3& m);
    void Set(const char* name, const glm::mat4& m);

private:
    // Asks GL once per name, then answers from locations_.
    GLint Location(const char* name);
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace render
