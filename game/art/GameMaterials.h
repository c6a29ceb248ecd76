// The materials and per-object channels of Snowball Siege, told to the renderer.
#pragma once

namespace VELKT {

// Defines "Snowman", "Foliage", "Snow", "Ice", "Glossy", "Matte" and "Water",
// and the channels "Movement", "XMASColor1", "XMASColor2", "_EmissionColor",
// "LoadLevel" and "SkinColor". Safe to call more than once.
void RegisterGameMaterials();

}  // namespace VELKT
