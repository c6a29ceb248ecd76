// Writes every program's assembled stages for both targets into a folder, as
// name.gl33.vert, name.es30.frag ..., for glslangValidator to check.
#include "engine/render/gl/ShaderLibrary.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace frost::gl;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-shader-dump FOLDER\n");
        return 2;
    }
    // Each program gives four files, two targets times two stages, so a program p yields
    // p.gl33.vert, p.gl33.frag, p.es30.vert and p.es30.frag.
    for (ProgramId program : kAllPrograms)
        for (auto [target, tag] :
             {std::pair{ShaderTarget::Gl33, "gl33"}, std::pair{ShaderTarget::Es30, "es30"}})
            for (auto [stage, ext] : {std::pair{ShaderStage::Vertex, "vert"},
                                      std::pair{ShaderStage::Fragment, "frag"}}) {
                std::string source = shaderSource(program, stage, target);
                // An empty source ends the run with 1, apart from the 2 for wrong usage; files
                // written before that stay in the folder.
                if (source.empty()) {
                    std::fprintf(stderr, "%s: a shader part is missing\n", programName(program));
                    return 1;
                }
                std::string path =
                    std::string(argv[1]) + "/" + programName(program) + "." + tag + "." + ext;
                // The stream creates the file but not its folder, which must exist beforehand.
                std::ofstream(path) << source;
            }
    return 0;
}
