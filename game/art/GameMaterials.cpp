#include "game/art/GameMaterials.h"

#include "engine/render/MaterialLibrary.h"

namespace VELKT {

void RegisterGameMaterials() {
    using frost::MaterialLibrary;
    using frost::VertexAnimation;
    MaterialLibrary::define("Standard", {VertexAnimation::None, 0.1f, 0.5f});
    // White on white by day: a stronger rim keeps snowmen apart from the snow.
    MaterialLibrary::define("Snowman", {VertexAnimation::Movement, 0.2f, 1.6f});
    MaterialLibrary::define("Foliage", {VertexAnimation::Wind, 0.05f, 0.5f});
    MaterialLibrary::define("Snow", {VertexAnimation::None, 0.2f, 0.2f, 1.0f});
    // Ice mirrors the sky probe.
    MaterialLibrary::define("Ice", {VertexAnimation::None, 0.9f, 0.5f, 0.0f, 0.55f});
    MaterialLibrary::define("Glossy", {VertexAnimation::None, 0.5f, 0.5f});
    MaterialLibrary::define("Matte", {VertexAnimation::None, 0.0f, 0.5f});
    MaterialLibrary::define("Water", {VertexAnimation::None, 0.7f, 0.3f});

    frost::MaterialChannels channels;
    channels.movement = "Movement";
    // The festive pair before the level sets it: warm red and gold.
    channels.accent1 = "XMASColor1";
    channels.accent2 = "XMASColor2";
    channels.accent1Default = frost::Color(1.0f, 0.18f, 0.12f);
    channels.accent2Default = frost::Color(1.0f, 0.72f, 0.2f);
    channels.emission = "_EmissionColor";
    channels.level = "LoadLevel";
    channels.skin = "SkinColor";
    MaterialLibrary::setChannels(channels);
}

}  // namespace VELKT
