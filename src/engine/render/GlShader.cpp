/*
 * Builds a GL program from two shader bodies and looks up its uniforms. Construction either yields
 * a linked program or throws with the driver's log, releasing the GL objects made so far.
 */
#include "engine/render/GlShader.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// GLSL wants the version directive ahead of any other code, so it is prepended here and the bodies
// must not carry their own.
std::string_view glslVersionLine() { return "#version 330 core\n"; }

namespace {

unsigned compile(GLenum kind, std::string_view name, std::string_view body) {
    const std::string source = std::string(glslVersionLine()) + std::string(body);
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // The extra byte keeps the text zero-terminated even when the driver reports a log length
        // of 0.
        std::vector<char> log(static_cast<std::size_t>(len) + 1);
        glGetShaderInfoLog(shader, len, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log.data());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    const unsigned vs = compile(GL_VERTEX_SHADER, name, vertexBody);
    unsigned fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, name, fragmentBody);
    } catch (...) {
        // The vertex shader is held by a plain local, so nothing else would free it when the
        // fragment shader fails.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion here; GL keeps them until the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len) + 1);
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        // A constructor that throws never gets its destructor run, so the program is deleted by
        // hand.
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error(std::string(name) + " shader program does not link: " + log.data());
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::uniform(const char* name) const {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(id_, name);
    // A name the program lacks is cached too, as -1, which GL ignores when setting uniforms.
    // Entries stay valid because the program is linked just once.
    locations_.emplace(name, loc);
    return loc;
}

}  // namespace engine
