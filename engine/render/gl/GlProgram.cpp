/*
 * Turns a program's vertex and fragment source into a linked GL program. build() fetches both
 * sources for the target, compiles each, links them and ties the shared uniform block to its
 * binding point. Every failure puts the program's name and the reason in the error string and
 * frees the GL objects made so far. A GL context must be current throughout, even for choosing the
 * target.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace frost::gl {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing zero and may be 0 when there is no log. At least one zeroed
    // char keeps the string terminated either way.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum type, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderTarget currentShaderTarget() {
    return epoxy_is_desktop_gl() ? ShaderTarget::Gl33 : ShaderTarget::Es30;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(ProgramId program, ShaderTarget target, std::string& error) {
    std::string name = programName(program);
    std::string vs = shaderSource(program, ShaderStage::Vertex, target);
    std::string fs = shaderSource(program, ShaderStage::Fragment, target);
    if (vs.empty() || fs.empty()) {
        error = name + ": shader files missing";
        return false;
    }
    std::string log;
    GLuint v = compile(GL_VERTEX_SHADER, vs, log);
    if (!v) {
        error = name + " vertex shader: " + log;
        return false;
    }
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, log);
    if (!f) {
        glDeleteShader(v);
        error = name + " fragment shader: " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion, so the program keeps it until it is deleted
    // itself.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = name + " link: " + infoLog(id_, true);
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    // Every program that uses the frame block finds it at binding 0.
    GLuint block = glGetUniformBlockIndex(id_, "FrameBlock");
    // A program that doesn't use the block reports an invalid index and is left alone.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(id_, block, 0);
    return true;
}

}  // namespace frost::gl
