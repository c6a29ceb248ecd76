/*
 * Builds a stage's GLSL by joining a version line, precision lines and the parts that partsOf
 * lists for the program, each found by name in shaderFiles. The same parts serve both targets, and
 * only the version line differs.
 */
#include "engine/render/gl/ShaderLibrary.h"

#include <cstring>
#include <initializer_list>

namespace frost::gl {
namespace {

// An initializer_list does not own its strings' array, which lives only as long as the object
// built with it. The instances are static so that the reference partsOf returns stays valid.
struct ProgramParts {
    const char* name;
    std::initializer_list<const char*> vertex;
    std::initializer_list<const char*> fragment;
};

const ProgramParts& partsOf(ProgramId program) {
    // The order of parts is the order in the source, and GLSL needs declarations before use, so
    // shared parts come first.
    static const ProgramParts mesh{
        "mesh", {"common.glsl", "instance.glsl", "mesh.vert"}, {"common.glsl", "mesh.frag"}};
    static const ProgramParts shadow{
        "shadow", {"common.glsl", "instance.glsl", "shadow.vert"}, {"shadow.frag"}};
    static const ProgramParts sky{"sky", {"sky.vert"}, {"common.glsl", "sky.frag"}};
    static const ProgramParts particle{
        "particle", {"common.glsl", "particle.vert"}, {"common.glsl", "particle.frag"}};
    static const ProgramParts ui{"ui", {"ui.vert"}, {"ui.frag"}};
    // Bloom and post reuse the sky's vertex stage.
    static const ProgramParts bloom{"bloom", {"sky.vert"}, {"bloom.frag"}};
    static const ProgramParts post{"post", {"sky.vert"}, {"common.glsl", "post.frag"}};
    switch (program) {
        case ProgramId::Mesh:
            return mesh;
        case ProgramId::Shadow:
            return shadow;
        case ProgramId::Sky:
            return sky;
        case ProgramId::Particle:
            return particle;
        case ProgramId::Ui:
            return ui;
        case ProgramId::Bloom:
            return bloom;
        case ProgramId::Post:
            return post;
    }
    // Reached only by a value outside the enumeration.
    return mesh;
}

const char* fileText(const char* name) {
    for (const ShaderFile& f : shaderFiles())
        if (std::strcmp(f.name, name) == 0) return f.text;
    return nullptr;
}

}  // namespace

const char* programName(ProgramId program) {
    return partsOf(program).name;
}

std::string shaderSource(ProgramId program, ShaderStage stage, ShaderTarget target) {
    // ES has no default precision for floats in fragment shaders nor for
    // shadow samplers anywhere; desktop GLSL accepts and ignores these lines.
    std::string source = target == ShaderTarget::Gl33 ? "#version 330 core\n" : "#version 300 es\n";
    // Must follow the version line, since GLSL allows only comments and white space before
    // #version.
    source +=
        "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
        "precision highp sampler2DShadow;\n";
    const ProgramParts& parts = partsOf(program);
    int index = 0;
    for (const char* name : stage == ShaderStage::Vertex ? parts.vertex : parts.fragment) {
        const char* text = fileText(name);
        // One missing part empties the whole source, so callers never get a half-built shader.
        if (!text) return {};
        // "#line 1 n": errors name the part by its place in the program's list.
        source += "#line 1 " + std::to_string(++index) + "\n";
        source += text;
        // Keeps the next #line at the start of a line, even when a part does not end in a newline.
        source += "\n";
    }
    return source;
}

}  // namespace frost::gl
