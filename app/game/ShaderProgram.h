#pragma once
// A GL program from two GLSL bodies. The bodies are written to compile as
// GLSL 3.30 core and as GLSL ES 3.00 alike; only the version line differs,
// so the same sources serve a phone build.

#include <string>

namespace pd {

class ShaderProgram {
public:
    static constexpr const char* kDesktopVersion = "#version 330 core\n";
    static constexpr const char* kEmbeddedVersion = "#version 300 es\n";

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's log in `error`.
    bool build(const char* versionLine, const char* vertexBody, const char* fragmentBody, std::string& error);
    void use() const;
    int uniform(const char* name) const;
    unsigned id() const { return program_; }

private:
    unsigned program_ = 0;
};

}  // namespace pd
