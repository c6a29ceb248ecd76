// Meshes by name for the whole process, so scene files can name the
// procedural models the art code builds at start-up.
#pragma once

#include "engine/render/Mesh.h"

#include <string>
#include <string_view>

namespace frost {

class MeshLibrary {
  public:
    // Replaces any mesh of the same name.
    static void add(std::string name, MeshHandle mesh);
    static MeshHandle find(std::string_view name);  // null when unknown
    static void remove(std::string_view name);
    static void clear();
};

}  // namespace frost
