#include "game/environment/XMASEmissionMultiMeshScript.h"

#include "engine/render/MeshRenderer.h"
#include "game/environment/XMASEmissionScript.h"
#include "game/level/LevelManagementScript.h"

namespace VELKT {

void XMASEmissionMultiMeshScript::reflect(frost::Fields& f) { f("xmasMeshes", xmasMeshes); }

void XMASEmissionMultiMeshScript::update() {
    LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
    if (!tree) return;
    for (auto& mesh : xmasMeshes)
        if (mesh) XMASEmissionScript::Apply(*mesh, tree->CurrentXMASColors());
}

}  // namespace VELKT
