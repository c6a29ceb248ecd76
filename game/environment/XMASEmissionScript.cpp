#include "game/environment/XMASEmissionScript.h"

#include "engine/render/MeshRenderer.h"
#include "game/level/LevelManagementScript.h"

namespace VELKT {

void XMASEmissionScript::reflect(frost::Fields& f) { f("xmasMesh", xmasMesh); }

void XMASEmissionScript::Apply(frost::MeshRenderer& renderer, const XMASColors& colors) {
    renderer.properties.setColor("XMASColor1", colors.colorA);
    renderer.properties.setColor("XMASColor2", colors.colorB);
}

void XMASEmissionScript::update() {
    LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
    if (tree && xmasMesh) Apply(*xmasMesh, tree->CurrentXMASColors());
}

}  // namespace VELKT
