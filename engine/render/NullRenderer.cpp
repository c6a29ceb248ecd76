#include "engine/render/NullRenderer.h"

namespace frost {

void NullRenderer::render(Scene&, int, int) { ++frames_; }

bool NullRenderer::readPixels(PixelImage& out) {
    out = {};
    return false;
}

}  // namespace frost
