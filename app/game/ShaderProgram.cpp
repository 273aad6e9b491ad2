/*
 * Compiles a vertex and a fragment body behind one version line, links them and owns the resulting
 * GL program until destruction. A failed step leaves GL's log in error and frees what build made
 * so far. GL calls need a current context, and build must succeed before use or uniform.
 */
#include "app/game/ShaderProgram.h"

#include "app/game/GL.h"

namespace pd {

namespace {

GLuint compile(GLenum kind, const char* versionLine, const char* body, std::string& error) {
#ifdef __EMSCRIPTEN__
    // WebGL 2 compiles GLSL ES only; the bodies are written for both, so
    // only the version line changes (any defines after it stay).
    std::string header = versionLine;
    // Under Emscripten "#version 330 core\n#define BATCHED\n" becomes "#version 300 es\n#define
    // BATCHED\n".
    const std::string desktop = ShaderProgram::kDesktopVersion;
    if (header.compare(0, desktop.size(), desktop) == 0)
        header = ShaderProgram::kEmbeddedVersion + header.substr(desktop.size());
    versionLine = header.c_str();
#endif
    GLuint shader = glCreateShader(kind);
    // GL joins the strings in order, and the version line must come first in GLSL.
    const char* parts[2] = {versionLine, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const char* versionLine, const char* vertexBody, const char* fragmentBody,
                          std::string& error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, versionLine, vertexBody, error);
    if (!vertex) return false;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, versionLine, fragmentBody, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it, so it goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program_);
    // Zeroed so the destructor does not delete the program again.
    program_ = 0;
    return false;
}

void ShaderProgram::use() const { glUseProgram(program_); }

// Gives -1 for a name the linked program does not use, which glUniform calls ignore.
int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace pd
