// The builders behind ModelLibrary, one per model, grouped by kind in
// CharacterModels, TreeModels, ItemModels, WeaponModels and PropModels.
#pragma once

#include "game/art/MeshBuilder.h"
#include "game/art/ModelLibrary.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace VELKT::Models {

inline frost::Mat4 At(frost::Vec3 position) {
    return glm::translate(frost::Mat4(1.0f), position);
}

// The palette every model shares, so the level reads as one piece.
namespace Palette {
frost::Color Snow();
frost::Color SnowShade();
frost::Color Coal();
frost::Color Wood();
frost::Color DarkWood();
frost::Color SantaRed();
frost::Color Fur();
frost::Color Gold();
frost::Color PineGreen();
frost::Color Stone();
}  // namespace Palette

frost::MeshHandle Snowman(const ModelParams& p);
frost::MeshHandle Santa(const ModelParams& p);
frost::MeshHandle SantaBody(const ModelParams& p);  // about the hips
frost::MeshHandle SantaHead(const ModelParams& p);  // about the neck
frost::MeshHandle SantaArm(const ModelParams& p);   // about the shoulder; variant 0 right, 1 left
frost::MeshHandle SantaLeg(const ModelParams& p);   // about the hip

frost::MeshHandle Tree(const ModelParams& p);
frost::MeshHandle Pine(const ModelParams& p);

frost::MeshHandle Present(const ModelParams& p);    // variant: 0 red, 1 green, 2 blue, 3 gold
frost::MeshHandle PickupBox(const ModelParams& p);  // variant: 0 red, 1 gold
frost::MeshHandle Cookie(const ModelParams& p);
frost::MeshHandle Snowball(const ModelParams& p);
frost::MeshHandle FlareShell(const ModelParams& p);
frost::MeshHandle Bubble(const ModelParams& p);

frost::MeshHandle Weapon(const ModelParams& p);  // variant: the WeaponType

frost::MeshHandle House(const ModelParams& p);  // variant: wall colour
frost::MeshHandle Porch(const ModelParams& p);
frost::MeshHandle Fence(const ModelParams& p);
frost::MeshHandle Rock(const ModelParams& p);
frost::MeshHandle IcePatch(const ModelParams& p);
frost::MeshHandle Lantern(const ModelParams& p);
frost::MeshHandle LanternPost(const ModelParams& p);
frost::MeshHandle Fire(const ModelParams& p);

frost::MeshHandle Street(const ModelParams& p);

frost::MeshHandle Dog(const ModelParams& p);
frost::MeshHandle Wolf(const ModelParams& p);
frost::MeshHandle Bear(const ModelParams& p);
frost::MeshHandle Cat(const ModelParams& p);
frost::MeshHandle Fox(const ModelParams& p);
frost::MeshHandle Hare(const ModelParams& p);

}  // namespace VELKT::Models
