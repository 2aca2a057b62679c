/*
 * Compiles and links a vertex and a fragment shader into one GL program and sets its uniforms by
 * name. Build comes first, with a GL context current; uniform locations are then looked up once
 * per name and kept. The Set overloads write to whichever program GL has in use, so this one must
 * be made current before them.
 */
#include "render/shader_program.h"

#include <string_view>

#include "render/gl_api.h"
#include "render/glm_math.h"

namespace render {

namespace {

#ifdef BEAR_GLES
// The shaders are written for OpenGL 3.3; OpenGL ES 3.0 reads the same text under its own
// version line, with the precision it asks for stated.
std::string ForThisOpenGl(const char* source) {
    std::string text = source;
    constexpr std::string_view kDesktop = "#version 330 core";
    // Only a version line at the very start is replaced; a source with anything before it, even a
    // newline, goes through unchanged.
    if (text.compare(0, kDesktop.size(), kDesktop) == 0)
        text.replace(0, kDesktop.size(), "#version 300 es\nprecision highp float;\nprecision highp int;");
    return text;
}
#else
std::string ForThisOpenGl(const char* source) { return source; }
#endif

// Returns a shader the caller must delete, or 0 with the stage and GL's log in `error`.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    const std::string text = ForThisOpenGl(source);
    const char* sources[] = {text.c_str()};
    // GL copies the text during this call, so the local string need not outlive it.
    glShaderSource(s, 1, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex shader has already compiled and would otherwise be left behind.
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader still attached is only marked for deletion and goes away with the program, so this
    // can be done before the link result is known, covering both outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    // Locations belong to one linked program; those of an earlier one could point at other
    // uniforms.
    locations_.clear();
    return true;
}

// A name the program doesn't use gives -1, which is kept like any other location; GL ignores a
// write to -1, so setting such a uniform does nothing.
GLint ShaderProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint at = glGetUniformLocation(program_, name);
    locations_.emplace(name, at);
    return at;
}

void ShaderProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void ShaderProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void ShaderProgram::Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* name, const glm::ivec2& v) { glUniform2iv(Location(name), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* name, const glm::vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* name, const glm::mat3& m) {
    // GL_FALSE means no transposing: glm stores matrices by column, as GL expects them.
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace render
