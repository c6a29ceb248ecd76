#include "engine/render/NullRenderer.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace frost {

void NullRenderer::render(Scene& scene, int width, int height) {
    // The UI lays out as the GL backend would, so hit tests agree headless.
    if (!layoutUi) {
        if (UiSystem* ui = scene.findSystem<UiSystem>())
            ui->setScreen(Vec2(static_cast<float>(width), static_cast<float>(height)));
    } else if (UiSystem* ui = scene.findSystem<UiSystem>()) {
        ui->buildFrame(width, height);
    }
    ++frames_;
}

bool NullRenderer::readPixels(PixelImage& out) {
    out = {};
    return false;
}

}  // namespace frost
