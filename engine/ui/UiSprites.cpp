/*
 * Keeps one process-wide list of named sprites, each a rectangle of the shared atlas with a size
 * and a border. Shapes are computed texel by texel from distance functions and written as alpha,
 * while icons reuse the regions where the icon font put its glyphs. The first lookup or addition
 * triggers the drawing, and lookups then scan the list by name. Sprites handed in as RGBA are also
 * kept as copies, so rebuild can draw the whole set again once the atlas and the glyphs have been
 * cleared.
 */
#include "engine/ui/UiSprites.h"

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace frost {
namespace {

constexpr int kIconSize = 96;

struct Icon {
    const char* name;
    uint32_t codepoint;
};

// Material Design Icons code points of the icons the menus and overlay name.
constexpr Icon kIcons[] = {
    {"icon/battery0", 0xF08E},    {"icon/battery1", 0xF07A},    {"icon/battery2", 0xF07B},
    {"icon/battery3", 0xF07C},    {"icon/battery4", 0xF07D},    {"icon/battery5", 0xF07E},
    {"icon/battery6", 0xF07F},    {"icon/battery7", 0xF080},    {"icon/battery8", 0xF081},
    {"icon/battery9", 0xF082},    {"icon/battery10", 0xF079},   {"icon/settings", 0xF493},
    {"icon/sound", 0xF57E},       {"icon/soundOff", 0xF581},    {"icon/language", 0xF5CA},
    {"icon/pause", 0xF3E4},       {"icon/play", 0xF40A},        {"icon/trophy", 0xF538},
    {"icon/achievement", 0xF539}, {"icon/check", 0xF12C},       {"icon/close", 0xF156},
    {"icon/left", 0xF141},        {"icon/right", 0xF142},       {"icon/star", 0xF4CE},
    {"icon/gift", 0xF2A1},        {"icon/home", 0xF2DC},        {"icon/help", 0xF2D7},
    {"icon/info", 0xF2FC},        {"icon/leaderboard", 0xF41F}, {"icon/account", 0xF009},
    {"icon/cookie", 0xF198},      {"icon/music", 0xF387},       {"icon/gamepad", 0xF297},
    {"icon/phone", 0xF11C},       {"icon/keyboard", 0xF30C},    {"icon/mouse", 0xF37D},
    {"icon/restart", 0xF343},     {"icon/lock", 0xF33E},        {"icon/stats", 0xF27B},
    {"icon/run", 0xF46E},         {"icon/lightbulb", 0xF335},   {"icon/fire", 0xF238},
    {"icon/paw", 0xF3E9},
};

struct Added {
    std::string name;
    int width, height;
    std::vector<uint8_t> rgba;
    Vec4 border;
};

// Sprites sit behind unique_ptr so that their addresses survive the vector growing, since callers
// are handed raw pointers to them.
struct Library {
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<Added> added;  // game-drawn sprites, kept to draw again after a reset
    bool built = false;
};

// Constructed on the first call, so it is ready even for a caller that runs during static
// initialisation.
Library& library() {
    static Library l;
    return l;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Signed distance to a rounded box centred at c with half size h and radius r.
float roundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    // q is the offset from the inner box left after taking r off each half size. With centre 32, h
    // 32 and r 22, the point (64, 32) gives qx = 22 and qy = -10, so the distance is 22 + 0 - 22 =
    // 0, right on the edge. The centre gives -10 - 22 = -32.
    float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Distance from a point to the line piece a-b: the point is projected onto the line and t is
// clamped, so beyond the ends the distance is to the end point, which gives strokes round caps.
// The ends must differ, or t becomes zero divided by zero.
float segment(float x, float y, float ax, float ay, float bx, float by) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float t = clamp01((px * dx + py * dy) / (dx * dx + dy * dy));
    return std::hypot(px - dx * t, py - dy * t);
}

using Shape = std::function<float(float x, float y)>;  // coverage 0..1 at a texel centre

// Registers a region under a name. Names stay unique: a known name has its contents overwritten in
// place, so pointers already handed out for it show the new region.
const Sprite* store(std::string name, const UiAtlas::Region& region, Vec4 border) {
    Library& lib = library();
    auto s = std::make_unique<Sprite>();
    s->name = std::move(name);
    // Half a texel in, so bilinear filtering never reaches a neighbour.
    s->uv =
        UiAtlas::shared().uv(static_cast<float>(region.x), static_cast<float>(region.y),
                             static_cast<float>(region.width), static_cast<float>(region.height));
    s->size = {static_cast<float>(region.width), static_cast<float>(region.height)};
    s->border = border;
    for (auto& existing : lib.sprites)
        if (existing->name == s->name) {
            *existing = *s;
            return existing.get();
        }
    lib.sprites.push_back(std::move(s));
    return lib.sprites.back().get();
}

// Rasterises a shape into a fresh region. When the atlas has no room the sprite is never
// registered, so looking up its name gives null.
void draw(const char* name, int w, int h, Vec4 border, const Shape& shape) {
    auto region = UiAtlas::shared().allocate(w, h);
    if (!region)
        return log::warning(std::string("UI atlas is full: sprite ") + name + " is left out");
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            coverage[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(std::lround(
                255.0f *
                clamp01(shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))));
    UiAtlas::shared().writeAlpha(*region, coverage.data(), w);
    store(name, *region, border);
}

// The glyph's tight bitmap; images keep its aspect with preserveAspect.
void drawIcon(const Icon& icon, Font& font) {
    const Glyph& g = font.glyph(icon.codepoint, kIconSize);
    if (g.missing || g.region.width == 0) return;
    // No copy is made: the sprite shares the region the font's glyph occupies, so it is valid just
    // as long as that glyph stays in the atlas.
    store(icon.name, g.region, Vec4(0));
}

void build() {
    Library& lib = library();
    // Raised before the drawing, so an early return for a missing icon font still counts as built
    // and later lookups don't repeat the work or the error.
    lib.built = true;
    UiAtlas& atlas = UiAtlas::shared();
    // The middle of the white block at the atlas's corner.
    {
        // Added without allocating a region, so it exists even when the atlas is full. white()
        // relies on this, as it dereferences the result unchecked.
        auto s = std::make_unique<Sprite>();
        s->name = "white";
        s->uv = atlas.uv(1.5f, 1.5f, 1.0f, 1.0f);
        s->size = {1, 1};
        lib.sprites.push_back(std::move(s));
    }
    const float edge = 1.0f;  // anti-aliasing width in texels
    // Turns a distance in texels into coverage: -0.5 or less is 1, the edge at 0 is 0.5, and 0.5
    // or more is 0.
    auto fill = [edge](float d) { return clamp01(0.5f - d / edge); };
    // The border of 24 exceeds the corner radius of 22, so the curves stay inside the corners that
    // nine-slicing leaves unstretched.
    draw("rounded", 64, 64, Vec4(24),
         [&](float x, float y) { return fill(roundedBox(x, y, 32, 32, 32, 32, 22)); });
    draw("roundedOutline", 64, 64, Vec4(24), [&](float x, float y) {
        float d = roundedBox(x, y, 32, 32, 32, 32, 22);
        // Inside the shape but not inside the same shape shrunk by 5, which leaves a band 5 texels
        // wide.
        return fill(d) * (1.0f - fill(d + 5.0f));
    });
    draw("shadow", 64, 64, Vec4(28), [](float x, float y) {
        float d = roundedBox(x, y, 32, 32, 30, 30, 24);
        // A soft ramp: coverage is 0.6 at d = -12, 0.15 on the box's edge and 0 from d = 4
        // outwards. Further in, it climbs until the clamp holds it at 1.
        return clamp01(0.6f * (1.0f - (d + 12.0f) / 16.0f));
    });
    draw("circle", 64, 64, Vec4(0),
         [&](float x, float y) { return fill(std::hypot(x - 32, y - 32) - 31.0f); });
    draw("ring", 64, 64, Vec4(0), [&](float x, float y) {
        float d = std::hypot(x - 32, y - 32);
        return fill(d - 31.0f) * (1.0f - fill(d - 25.0f));
    });
    draw("check", 64, 64, Vec4(0), [&](float x, float y) {
        // The smaller of two distances joins the strokes, which share the point (26, 47); the 5
        // below is half their thickness.
        float d = std::min(segment(x, y, 12, 32, 26, 47), segment(x, y, 26, 47, 52, 16));
        return fill(d - 5.0f);
    });
    draw("snowflake", 64, 64, Vec4(0), [&](float x, float y) {
        float d = 1e9f;
        // Six arms 60 degrees apart, each 28 long, with two side branches of length 10 starting at
        // 0.55 * 28 = 15.4 from the centre and turned 0.6 radians either way.
        for (int k = 0; k < 6; ++k) {
            float a = static_cast<float>(k) * 3.14159265f / 3.0f, ca = std::cos(a),
                  sa = std::sin(a);
            d = std::min(d, segment(x, y, 32, 32, 32 + 28 * ca, 32 + 28 * sa));
            for (float t : {0.55f}) {
                float bx = 32 + 28 * t * ca, by = 32 + 28 * t * sa;
                for (float turn : {0.6f, -0.6f}) {
                    float c2 = std::cos(a + turn), s2 = std::sin(a + turn);
                    d = std::min(d, segment(x, y, bx, by, bx + 10 * c2, by + 10 * s2));
                }
            }
        }
        return fill(d - 2.5f);
    });
    Font* icons = FontLibrary::find("icons");
    if (!icons) return log::error("UI icons are missing: the icon font did not open");
    for (const Icon& icon : kIcons) drawIcon(icon, *icons);
}

}  // namespace

const Sprite* UiSprites::find(std::string_view name) {
    Library& lib = library();
    if (!lib.built) build();
    for (auto& s : lib.sprites)
        if (s->name == name) return s.get();
    return nullptr;
}

// Looked up once and remembered in a static, so later calls skip the scan.
const Sprite& UiSprites::white() {
    static const Sprite* w = find("white");
    return *w;
}

std::vector<std::string> UiSprites::names() {
    // Called just for its side effect of building the library, so the list isn't empty on first
    // use.
    find("white");
    std::vector<std::string> out;
    for (auto& s : library().sprites) out.push_back(s->name);
    return out;
}

const Sprite* UiSprites::add(std::string name, int width, int height, const uint8_t* rgba,
                             Vec4 border) {
    Library& lib = library();
    if (!lib.built) build();
    // Drops an earlier copy of the same name, so a rebuild draws the latest version alone.
    std::erase_if(lib.added, [&](const Added& a) { return a.name == name; });
    lib.added.push_back({name, width, height,
                         std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(width) *
                                                               static_cast<size_t>(height) * 4),
                         border});
    auto region = UiAtlas::shared().allocate(width, height);
    // The copy stays in the added list even when there is no room now, so a later rebuild tries
    // this sprite again.
    if (!region) return nullptr;
    UiAtlas::shared().writeRgba(*region, rgba, width * 4);
    return store(std::move(name), *region, border);
}

void UiSprites::rebuild() {
    Library& lib = library();
    lib.sprites.clear();
    build();
    // Game sprites come after build() so that one sharing a built-in name replaces it again, as it
    // did when it was added.
    for (const Added& a : lib.added)
        if (auto region = UiAtlas::shared().allocate(a.width, a.height)) {
            UiAtlas::shared().writeRgba(*region, a.rgba.data(), a.width * 4);
            store(a.name, *region, a.border);
        }
}

}  // namespace frost
