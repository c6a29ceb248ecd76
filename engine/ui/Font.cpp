/*
 * Turns a code point and a pixel size into metrics and an atlas region. A FreeType face holds one
 * current size, so whatever reads scaled values goes through setSize first. glyph() tries its
 * cache, this face, then the fallback, and stores the outcome. Cached glyphs point into the atlas
 * and must go when it is cleared; cached metrics do not depend on it and stay.
 */
#include "engine/ui/Font.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace frost {
namespace {

FT_Library library() {
    // Initialised once; a failure stays null for later callers. The handle is not released here,
    // so fonts destroyed at exit can still close their faces.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// FreeType gives these distances in 26.6 fixed point: 832 becomes 13.0 pixels.
float fromFixed(FT_Pos v) {
    return static_cast<float>(v) / 64.0f;
}

}  // namespace

std::unique_ptr<Font> Font::open(const std::string& path, std::string& error) {
    if (!library()) {
        error = "FreeType did not start";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    std::string reason;
    if (!ContentReader::read(path, font->bytes_, reason)) {
        error = "cannot read the font file \"" + path + "\": " + reason;
        return nullptr;
    }
    FT_Face face = nullptr;
    // FreeType keeps this pointer without copying, so the bytes already sit in the font's own
    // string, which must not change while the face is open.
    if (FT_New_Memory_Face(library(), reinterpret_cast<const FT_Byte*>(font->bytes_.data()),
                           static_cast<FT_Long>(font->bytes_.size()), 0, &face) != 0) {
        error = "cannot read the font file \"" + path + "\"";
        return nullptr;
    }
    font->path_ = path;
    font->face_ = face;
    font->hasKerning_ = FT_HAS_KERNING(face);
    return font;
}

Font::~Font() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

void Font::setSize(int pixelSize) {
    if (pixelSize == size_) return;
    FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, static_cast<FT_UInt>(pixelSize));
    size_ = pixelSize;
}

bool Font::hasGlyph(uint32_t codepoint) const {
    return FT_Get_Char_Index(static_cast<FT_Face>(face_), codepoint) != 0;
}

FontMetrics Font::metrics(int pixelSize) {
    auto it = metrics_.find(pixelSize);
    if (it != metrics_.end()) return it->second;
    setSize(pixelSize);
    const FT_Size_Metrics& m = static_cast<FT_Face>(face_)->size->metrics;
    FontMetrics out{fromFixed(m.ascender), fromFixed(m.descender), fromFixed(m.height)};
    metrics_[pixelSize] = out;
    return out;
}

const Glyph& Font::glyph(uint32_t codepoint, int pixelSize) {
    // Size in the high half, code point in the low: size 24 with U+0041 gives 0x1800000041.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    FT_Face face = static_cast<FT_Face>(face_);
    Glyph g;
    g.index = FT_Get_Char_Index(face, codepoint);
    // hasGlyph asks the fallback's own face alone, so a chain of fallbacks is not followed. The
    // copy's index belongs to that other face, which is why kerning() turns borrowed glyphs away.
    if (g.index == 0 && fallback_ && fallback_->hasGlyph(codepoint)) {
        g = fallback_->glyph(codepoint, pixelSize);
        g.borrowed = true;
        return glyphs_.emplace(key, g).first->second;
    }
    if (g.index == 0) {
        g.missing = true;
        if (reportedMissing_.insert(codepoint).second) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", codepoint);
            log::warning(std::string("Missing glyph ") + hex + " in " + path_);
        }
    }
    setSize(pixelSize);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        g.advance = fromFixed(slot->advance.x);
        g.bearingX = static_cast<float>(slot->bitmap_left);
        g.bearingY = static_cast<float>(slot->bitmap_top);
        const FT_Bitmap& bm = slot->bitmap;
        // Blanks such as a space have no bitmap: the region stays empty but the advance counts.
        if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            UiAtlas& atlas = UiAtlas::shared();
            if (auto region =
                    atlas.allocate(static_cast<int>(bm.width), static_cast<int>(bm.rows))) {
                atlas.writeAlpha(*region, bm.buffer, bm.pitch);
                g.region = *region;
            } else {
                log::warning("UI atlas is full: a glyph of " + path_ + " is left out");
            }
        }
    }
    // Failed loads and glyphs the atlas had no room for are stored too, so they are not retried
    // before forgetGlyphs(). The returned reference lasts until then, as unordered_map does not
    // move its elements.
    return glyphs_.emplace(key, g).first->second;
}

float Font::kerning(const Glyph& left, const Glyph& right, int pixelSize) {
    if (!hasKerning_ || !left.index || !right.index || left.borrowed || right.borrowed) return 0.0f;
    setSize(pixelSize);
    FT_Vector delta{};
    FT_Get_Kerning(static_cast<FT_Face>(face_), left.index, right.index, FT_KERNING_DEFAULT,
                   &delta);
    return fromFixed(delta.x);
}

}  // namespace frost
