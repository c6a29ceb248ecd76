// A linked GL program built from the ShaderLibrary for the context's target.
#pragma once

#include "engine/render/gl/ShaderLibrary.h"

#include <epoxy/gl.h>

#include <string>

namespace frost::gl {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's log in `error`.
    bool build(ProgramId program, ShaderTarget target, std::string& error);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

// The target of the current context: ES on ES contexts, else 3.3 core.
ShaderTarget currentShaderTarget();

}  // namespace frost::gl
