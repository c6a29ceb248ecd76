/*
 * Shares meshes by name across the process through one map of counted handles.
 */
#include "engine/render/MeshLibrary.h"

#include <map>

namespace frost {

static std::map<std::string, MeshHandle, std::less<>>& meshes() {
    // std::less<> lets a string_view be looked up without building a string.
    static std::map<std::string, MeshHandle, std::less<>> all;
    return all;
}

void MeshLibrary::add(std::string name, MeshHandle mesh) {
    // An existing name is replaced; holders of the old handle keep their mesh.
    meshes()[std::move(name)] = std::move(mesh);
}

MeshHandle MeshLibrary::find(std::string_view name) {
    auto it = meshes().find(name);
    return it == meshes().end() ? nullptr : it->second;
}

void MeshLibrary::remove(std::string_view name) {
    auto it = meshes().find(name);
    if (it != meshes().end()) meshes().erase(it);
}

void MeshLibrary::clear() {
    meshes().clear();
}

}  // namespace frost
