/*
 * Compiles a vertex and a fragment shader and links them, giving 0 and a message in error at the
 * first failure. Each failure path deletes what was made so far, so the caller owns nothing but a
 * finished program.
 */
#include "platform/render/GlProgram.h"

#include "platform/engine/Log.h"

namespace Platform {

namespace {
GLuint Compile(GLenum type, const char* source, const char* name, std::string& error) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        // One byte less than the zeroed buffer, so the text ends in a null even when the log is
        // cut short.
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        Debug::LogError(std::string("[GL] The ") + name + " shader does not compile:\n" + log);
        error = std::string("the ") + name + " shader does not compile (see the log)";
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint GlLinkProgram(const char* vs, const char* fs, const char* name, std::string& error) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, name, error);
    if (!v) return 0;
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, name, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting attached shaders only marks them; GL frees them along with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        Debug::LogError(std::string("[GL] The ") + name + " shaders do not link:\n" + log);
        error = std::string("the ") + name + " shaders do not link (see the log)";
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace Platform
