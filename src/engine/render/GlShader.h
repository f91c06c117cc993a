#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The first line of every shader. Desktop GL 3.3 core; the bodies stay inside the
// subset that OpenGL ES 3.0 also accepts, so a phone build swaps only this line.
std::string_view glslVersionLine();

// A linked GLSL program. Construction compiles and links; a failure throws
// std::runtime_error with the compiler's log (a shader bug, not a player's problem).
class GlProgram {
public:
    GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    void use() const;
    // -1 when the uniform is absent or optimised away (setting it is then a no-op).
    int uniform(const char* name) const;

private:
    unsigned id_ = 0;
    mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
