// One FreeType face and its glyphs, rasterised per pixel size into the UI
// atlas on first use. Bitmaps at the size they are shown stay crisp at every
// canvas scale, which signed distances would blur at small text sizes.
#pragma once

#include "engine/ui/UiAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace frost {

struct Glyph {
    UiAtlas::Region region;            // empty for blanks
    float bearingX = 0, bearingY = 0;  // pen to the bitmap's left edge / top row, pixels, y up
    float advance = 0;
    uint32_t index = 0;     // the face's glyph index, for kerning
    bool missing = false;   // drawn as the face's replacement box
    bool borrowed = false;  // from the fallback face: no kerning with this one
};

struct FontMetrics {
    float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender below zero
};

class Font {
  public:
    // Reads the file through ContentReader; null and the reason in `error` when
    // it cannot be read or FreeType refuses it.
    static std::unique_ptr<Font> open(const std::string& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    // The glyph of `codepoint` at `pixelSize`; code points the face lacks give
    // its replacement box and are logged once.
    const Glyph& glyph(uint32_t codepoint, int pixelSize);
    bool hasGlyph(uint32_t codepoint) const;
    FontMetrics metrics(int pixelSize);
    // Extra advance between two glyphs of one size, in pixels.
    float kerning(const Glyph& left, const Glyph& right, int pixelSize);
    // Where code points this face lacks come from before the replacement box.
    void setFallback(Font* fallback) { fallback_ = fallback; }
    // Forgets the glyphs (after the atlas was cleared).
    void forgetGlyphs() { glyphs_.clear(); }

  private:
    Font() = default;
    void setSize(int pixelSize);

    struct Library;
    std::string path_;
    std::string bytes_;     // the face reads from these while it lives
    void* face_ = nullptr;  // FT_Face
    int size_ = 0;
    bool hasKerning_ = false;
    Font* fallback_ = nullptr;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<int, FontMetrics> metrics_;
    std::unordered_set<uint32_t> reportedMissing_;
};

}  // namespace frost
