// The backend's GLSL, one source per stage for both targets: each program is
// its shared parts and stage file behind a version line for OpenGL 3.3 core or
// OpenGL ES 3.0. The same assembled text is what the validation test checks.
#pragma once

#include <string>
#include <vector>

namespace frost::gl {

enum class ShaderTarget { Gl33, Es30 };
enum class ShaderStage { Vertex, Fragment };
enum class ProgramId { Mesh, Shadow, Sky, Particle, Bloom, Post, Ui };

inline constexpr ProgramId kAllPrograms[] = {
    ProgramId::Mesh,  ProgramId::Shadow, ProgramId::Sky, ProgramId::Particle,
    ProgramId::Bloom, ProgramId::Post,   ProgramId::Ui};

struct ShaderFile {
    const char* name;
    const char* text;
};

// The files of shaders/, baked in at build time.
const std::vector<ShaderFile>& shaderFiles();

const char* programName(ProgramId program);
// The complete source of one stage; empty when a part is missing.
std::string shaderSource(ProgramId program, ShaderStage stage, ShaderTarget target);

}  // namespace frost::gl
