// One RGBA8 texture for every UI sprite and glyph, so a whole canvas draws
// from a single texture. A shelf packer over CPU pixels; backends upload the
// rows that changed since they last looked.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace frost {

class UiAtlas {
  public:
    static constexpr int kSize = 2048;

    struct Region {
        int x = 0, y = 0, width = 0, height = 0;  // texels; y down from the first row
    };

    // The process-wide one every canvas draws from.
    static UiAtlas& shared();

    UiAtlas();
    // A free area of width × height texels with a clear texel around it; none when full.
    std::optional<Region> allocate(int width, int height);
    // White texels with this coverage (one byte per texel, `pitch` bytes a row).
    void writeAlpha(const Region& r, const uint8_t* coverage, int pitch);
    void writeRgba(const Region& r, const uint8_t* rgba, int pitch);
    // Texture coordinates of a region: (u0, v0, u1, v1), v0 at its first row.
    Vec4 uv(const Region& r) const;
    Vec4 uv(float x, float y, float width, float height) const;

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint64_t version() const { return version_; }
    // Rows written since the last call, as [first, end); empty when none.
    std::pair<int, int> takeDirtyRows();
    // Forgets every region; the generation moves on.
    void clear();
    // Bumped by clear(): glyph and sprite places from before are void.
    uint64_t generation() const { return generation_; }
    // An allocation failed since the last clear: the UI starts the atlas afresh
    // between frames (new text sizes after many screen sizes or best fits).
    bool full() const { return full_; }

  private:
    void markDirty(int first, int end);

    std::vector<uint8_t> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyFirst_ = 0, dirtyEnd_ = 0;
    uint64_t version_ = 1;
    uint64_t generation_ = 0;
    bool full_ = false;
};

}  // namespace frost
