// What a frame of UI draws: screen-pixel triangles (origin bottom-left, y up)
// over the one UI atlas, split into batches the backend draws in order.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace frost {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    uint32_t color;  // RGBA8, red in the lowest byte
};

struct UiBatch {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
    int width = 0, height = 0;  // the screen it was built for
    uint64_t version = 0;       // moves whenever the content changes

    void clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    static uint32_t pack(Color c);
};

}  // namespace frost
