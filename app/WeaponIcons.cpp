/*
 * Draws one small side view of each listed gun and hands it to the UI sprites under the icon's
 * name. A private scene with a light, a camera and a single gun object serves all of them: each
 * pass switches the model, fits the camera to the new mesh and renders. A gun that fails at any
 * step before the sprite is added is skipped, and the loop goes on with the next. The pixels come
 * bottom row first, so they are flipped on the way.
 */
#include "app/WeaponIcons.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiSprites.h"
#include "game/art/ProceduralModel.h"

#include <algorithm>
#include <vector>

namespace snowball {

namespace {

constexpr int kSize = 64;

struct Icon {
    const char* model;   // ModelLibrary name
    const char* sprite;  // the overlay's icon
};
// Pairs each model with the sprite it stands in for; a new gun needs only a new row here.
constexpr Icon kIcons[] = {{"Pistol", "hud/pistol"},         {"ShotGun", "hud/shotgun"},
                           {"MachineGun", "hud/machinegun"}, {"Sniper", "hud/sniper"},
                           {"FlareGun", "hud/flare"},        {"BubbleGun", "hud/bubble"}};

}  // namespace

int renderWeaponIcons(frost::gl::GlRenderer& renderer, std::vector<WeaponIcon>* pictures) {
    frost::Scene scene{"WeaponIcons"};
    frost::Object& sun = scene.createObject("Light");
    auto& light = sun.addComponent<frost::Light>();
    light.type = frost::Light::Type::Directional;
    light.intensity = 1.3f;
    sun.setRotation(frost::lookRotation(glm::normalize(frost::Vec3(-1.0f, -1.2f, 0.4f))));
    frost::Object& eye = scene.createObject("Camera");
    auto& camera = eye.addComponent<frost::Camera>();
    camera.orthographic = true;
    camera.nearClip = 0.01f;
    camera.farClip = 10.0f;
    camera.renderShadows = false;
    frost::Object& gun = scene.createObject("Gun");
    auto& model = gun.addComponent<VELKT::ProceduralModel>();
    model.castShadows = false;

    int replaced = 0;
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    for (const Icon& icon : kIcons) {
        model.model = icon.model;
        if (!model.Apply()) continue;
        // Looked up after Apply() on each pass, because the camera must be fitted to the mesh of
        // the gun now shown.
        auto* mesh = gun.getComponent<frost::MeshRenderer>();
        if (!mesh || !mesh->sharedMesh) continue;
        frost::Bounds bounds = mesh->sharedMesh->bounds();
        // From the gun's left: the barrel (+z) points to the right of the picture.
        eye.setPosition(bounds.center() + frost::Vec3(2.0f, 0.0f, 0.0f));
        // Looks back along -x at the bounds' centre from 2 units away. With clip planes at 0.01
        // and 10, the gun has to fit between 1.99 units in front of its centre and 8 behind it.
        eye.setRotation(frost::lookRotation(frost::Vec3(-1.0f, 0.0f, 0.0f)));
        // Only y and z count, as x runs along the view. The larger one sets the size because the
        // picture is square: a gun 0.2 high and 0.6 long gives 0.55 * 0.6 = 0.33.
        camera.orthographicSize = 0.55f * std::max(bounds.size().y, bounds.size().z);
        frost::PixelImage pixels;
        if (!renderer.renderCamera(scene, camera, kSize, kSize, true, pixels) ||
            pixels.width != kSize || pixels.height != kSize)
            continue;
        // A row is 64 * 4 = 256 bytes, so output row 0 is copied from source row 63, at byte
        // 16128.
        const size_t row = kSize * 4;
        for (int y = 0; y < kSize; ++y)  // the sprites want the top row first
            std::copy_n(&pixels.rgba[static_cast<size_t>(kSize - 1 - y) * row], row,
                        &rgba[static_cast<size_t>(y) * row]);
        if (frost::UiSprites::add(icon.sprite, kSize, kSize, rgba.data())) ++replaced;
        // The list gets its own copy, since `rgba` is overwritten by the next gun. An entry is
        // added even if the sprite was not, so the list can be longer than the returned count.
        if (pictures) pictures->push_back({icon.sprite, kSize, kSize, rgba});
    }
    return replaced;
}

}  // namespace snowball
