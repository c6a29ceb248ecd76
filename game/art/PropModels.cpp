// The level's props, sized from the boxes the scene gives them: houses with
// snowy roofs and lit windows, porches, fences, rocks, ice, lanterns and
// camp fires. Each stands on its origin; houses and rocks reach below it so
// they never float on a slope.
#include "game/art/ModelBuilders.h"

namespace VELKT::Models {
namespace {

using frost::Color;
using frost::MeshPart;
using frost::Vec2;
using frost::Vec3;

// Only x decides. A size with x at zero is replaced whole, even if y or z is set, and a size with
// x set is used as it is.
Vec3 SizeOr(const ModelParams& p, Vec3 fallback) {
    return p.size.x > 0 ? p.size : fallback;
}

// A repeatable value from 0 to 1 for a pair of integers, so a model comes out the same on each
// build. The unsigned arithmetic wraps on overflow by definition.
float Hash(int a, int b) {
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Recolours vertices already in the builder, so it has to run after the geometry is added.
void SnowOnTop(MeshBuilder& b, float minUp) {
    Color snow = Palette::Snow();
    b.ForEachVertex([&](Vec3, Vec3 n, Color& c, Vec2&) {
        if (n.y > minUp) c = snow;
    });
}

// A window facing +z: glowing panes behind a white frame and a cross.
void Window(MeshBuilder& b, Vec3 centre, Vec2 size) {
    b.SetColor(Srgb(0xFFC66B));
    // Only the pane glows. The part returns to Plain before the frame, which also leaves the
    // builder Plain for whatever the caller adds next.
    b.SetPart(MeshPart::Glow);
    b.Box(centre, {size.x, size.y, 0.04f});
    b.SetPart(MeshPart::Plain);
    b.SetColor(Srgb(0xF2EEE6));
    float t = 0.07f;
    b.Box(centre + Vec3(0, size.y * 0.5f, 0.03f), {size.x + t, t, 0.06f});
    // Subtracting a negative z moves the sill forward while y moves it down. It is deeper than the
    // other bars, so it juts out.
    b.Box(centre - Vec3(0, size.y * 0.5f, -0.03f), {size.x + t * 2, t * 1.4f, 0.1f});
    b.Box(centre + Vec3(size.x * 0.5f, 0, 0.03f), {t, size.y, 0.06f});
    b.Box(centre - Vec3(size.x * 0.5f, 0, -0.03f), {t, size.y, 0.06f});
    b.Box(centre + Vec3(0, 0, 0.03f), {t * 0.6f, size.y, 0.05f});
    b.Box(centre + Vec3(0, 0, 0.03f), {size.x, t * 0.6f, 0.05f});
    // Snow on the sill.
    b.SetColor(Palette::Snow());
    // On a 0.75 high window the sill's top is 0.326 below the centre and the snow's underside
    // about 0.33, so the two overlap slightly and show no gap.
    b.Box(centre - Vec3(0, size.y * 0.5f - t * 0.9f, -0.05f), {size.x + t * 2, t * 0.5f, 0.12f});
}

}  // namespace

frost::MeshHandle House(const ModelParams& p) {
    static const uint32_t walls[] = {0xA63A32, 0x4A6FA5, 0xD9A441, 0x3F7D5A};
    Vec3 s = SizeOr(p, {7, 5, 6});
    // Walls take 60% of the height and the roof the rest: 3 and 2 for the default height of 5.
    float wallTop = s.y * 0.6f;
    MeshBuilder b;
    b.SetColor(Palette::Stone());
    // The foundation spans -1.5 to 0.3, which is why the walls and the door start at 0.3.
    b.Box({0, -0.6f, 0}, {s.x + 0.2f, 1.8f, s.z + 0.2f});
    // Casting to unsigned before the modulo keeps the index in range for a negative variant too:
    // -1 picks the last colour.
    b.SetColor(Srgb(walls[static_cast<size_t>(p.variant) % std::size(walls)]));
    b.Box({0, 0.3f + (wallTop - 0.3f) * 0.5f, 0}, {s.x, wallTop - 0.3f, s.z});
    // Planks: thin darker strips across the walls.
    b.SetColor(Palette::DarkWood());
    // Posts are centred on the wall corners, so each stands out 0.11 from both walls it joins.
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f})
            b.Box({x * s.x, 0.3f + (wallTop - 0.3f) * 0.5f, z * s.z},
                  {0.22f, wallTop - 0.3f, 0.22f});
    b.Box({0, wallTop - 0.08f, 0}, {s.x + 0.1f, 0.16f, s.z + 0.1f});

    // Roof: dark eaves under a thick layer of snow.
    float roofHeight = s.y - wallTop;
    b.SetColor(Palette::DarkWood());
    b.Prism({0, wallTop + roofHeight * 0.5f, 0}, {s.x + 0.5f, roofHeight, s.z + 0.9f});
    b.SetColor(Palette::Snow());
    // Slightly larger than the wood and raised, so the snow covers it but leaves about 0.13 of
    // dark eaves showing along the bottom.
    b.Prism({0, wallTop + roofHeight * 0.5f + 0.14f, 0},
            {s.x + 0.62f, roofHeight + 0.02f, s.z + 1.0f});
    // Chimney with snow on it.
    b.SetColor(Srgb(0x8C4B3B));
    float cx = s.x * 0.28f, cz = -s.z * 0.18f;
    // Runs from 0.3 to 1.2 of the roof height, so it starts inside the roof and clears the ridge
    // at any size. A default house has its ridge at 5 and its chimney top at 5.4, above the
    // requested height.
    b.Box({cx, wallTop + roofHeight * 0.75f, cz}, {0.6f, roofHeight * 0.9f, 0.6f});
    b.SetColor(Palette::Snow());
    b.Box({cx, wallTop + roofHeight * 1.2f + 0.06f, cz}, {0.72f, 0.14f, 0.72f});

    // Door and windows on the front (+z); windows on the sides.
    float front = s.z * 0.5f;
    b.SetColor(Palette::DarkWood());
    // The door keeps its size whatever the house measures. Its top is at 2.1, so the house must be
    // at least 3.5 high for the door to stay below the roof.
    b.Box({0, 0.3f + 0.9f, front + 0.03f}, {1.0f, 1.8f, 0.1f});
    b.SetColor(Palette::Gold());
    b.Box({0.32f, 1.15f, front + 0.1f}, {0.08f, 0.08f, 0.06f});
    float wy = 0.3f + (wallTop - 0.3f) * 0.55f;
    for (float x : {-0.3f, 0.3f}) Window(b, {x * s.x, wy, front + 0.03f}, {0.9f, 0.75f});
    for (float side : {-1.0f, 1.0f}) {
        // The move comes before the turn, so the window pivots at the wall and its +z ends up
        // facing outwards. Pop undoes both before the other side is placed.
        b.Push(At({side * s.x * 0.5f, 0, 0}));
        b.Rotate(side * 90.0f, {0, 1, 0});
        Window(b, {0, wy, 0.03f}, {0.9f, 0.75f});
        b.Pop();
    }
    return b.Build("House");
}

frost::MeshHandle Porch(const ModelParams& p) {
    Vec3 s = SizeOr(p, {4, 0.3f, 2.5f});
    MeshBuilder b;
    // The count is rounded down and the width worked out again from it, so the planks fill the
    // deck exactly: a width of 4 gives 13 planks of about 0.31.
    int planks = std::max(3, static_cast<int>(s.x / 0.3f));
    float w = s.x / static_cast<float>(planks);
    for (int i = 0; i < planks; ++i) {
        b.SetColor(i % 2 ? Palette::Wood() : Srgb(0x9A6A42));
        b.Box({-s.x * 0.5f + w * (static_cast<float>(i) + 0.5f), s.y * 0.5f, 0},
              {w * 0.92f, s.y, s.z});
    }
    b.SetColor(Palette::DarkWood());
    for (float x : {-0.45f, 0.45f})
        for (float z : {-0.4f, 0.4f}) b.Box({x * s.x, -0.4f, z * s.z}, {0.2f, 1.0f, 0.2f});
    b.SetColor(Srgb(0x9A6A42));
    // The step starts at the deck's front edge and reaches 0.4 beyond the footprint. Its top is at
    // 70% of the deck height.
    b.Box({0, s.y * 0.35f, s.z * 0.5f + 0.2f}, {s.x * 0.5f, s.y * 0.7f, 0.4f});  // the step
    b.SetColor(Palette::Snow());
    b.Box({-s.x * 0.3f, s.y + 0.02f, -s.z * 0.3f}, {s.x * 0.3f, 0.04f, s.z * 0.3f});
    return b.Build("Porch");
}

frost::MeshHandle Fence(const ModelParams& p) {
    Vec3 s = SizeOr(p, {10, 1, 0.3f});
    bool alongZ = s.z > s.x;
    float length = alongZ ? s.z : s.x;
    MeshBuilder b;
    // The fence is built along x, and this turns everything added after it. Only the longer side
    // and the height of the size are used.
    if (alongZ) b.Rotate(90.0f, {0, 1, 0});
    // At least two posts, so the gap below never divides by zero. The gap then stretches to put a
    // post at both ends: length 4 gives 4 posts 1.33 apart.
    int posts = std::max(2, static_cast<int>(length / 1.25f) + 1);
    float gap = length / static_cast<float>(posts - 1);
    for (int i = 0; i < posts; ++i) {
        float x = -length * 0.5f + gap * static_cast<float>(i);
        b.SetColor(Palette::DarkWood());
        b.Box({x, s.y * 0.5f - 0.5f, 0},
              {0.14f, s.y + 1.0f, 0.14f});  // deep enough for a dip in the ground
        b.SetColor(Palette::Snow());
        b.Box({x, s.y + 0.03f, 0}, {0.17f, 0.07f, 0.17f});
    }
    b.SetColor(Palette::Wood());
    // The rails' backs sit at z 0.065 and the posts' fronts at 0.07, so they overlap by a hair and
    // look fastened on.
    for (float y : {0.35f, 0.75f}) b.Box({0, y * s.y, 0.09f}, {length, 0.1f, 0.05f});
    b.SetColor(Palette::Snow());
    b.Box({0, 0.75f * s.y + 0.065f, 0.09f}, {length, 0.03f, 0.07f});
    return b.Build("Fence");
}

frost::MeshHandle Rock(const ModelParams& p) {
    Vec3 s = SizeOr(p, {3, 2, 2.5f});
    const int segments = 9, rings = 6;
    auto point = [&](int seg, int ring) {
        // Segment 9 becomes segment 0 again, so the last column gets the same angle and bump as
        // the first and the surface closes.
        int wrapped = seg % segments;
        float theta = frost::kPi * static_cast<float>(ring) / static_cast<float>(rings);
        float phi = frost::kPi * 2.0f * static_cast<float>(wrapped) / static_cast<float>(segments);
        // The poles take a fixed bump because all segments meet there, and differing values would
        // tear the tip open. Variants are 31 apart, more than the 9 segments, so no two share a
        // column of hashes.
        float bump =
            ring == 0 || ring == rings ? 1.0f : 0.8f + 0.35f * Hash(wrapped + p.variant * 31, ring);
        // Ring 0 is the top. A rock of height 2 peaks at 1.79 and reaches 0.72 below its origin.
        Vec3 d(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
        // Flattened on top; the lower half reaches well into the ground.
        return Vec3(d.x * s.x * 0.5f * bump,
                    (d.y * 0.5f + 0.2f) * s.y * (d.y > 0 ? 0.85f : 2.2f) * bump + s.y * 0.3f,
                    d.z * s.z * 0.5f * bump);
    };
    MeshBuilder b;
    b.SetColor(Palette::Stone());
    for (int r = 0; r < rings; ++r)
        for (int sgm = 0; sgm < segments; ++sgm) {
            Vec3 a = point(sgm, r), bb = point(sgm + 1, r), c = point(sgm + 1, r + 1),
                 d = point(sgm, r + 1);
            // At each pole two corners of the quad coincide, so the triangle that would have no
            // area is left out.
            if (r > 0) b.Triangle(a, d, bb);
            if (r < rings - 1) b.Triangle(bb, d, c);
        }
    // A normal with y above 0.6 belongs to a surface tilted less than about 53 degrees from level.
    SnowOnTop(b, 0.6f);
    return b.Build("Rock");
}

frost::MeshHandle IcePatch(const ModelParams& p) {
    Vec3 s = SizeOr(p, {5, 0.05f, 4});
    const int sides = 16;
    MeshBuilder b;
    auto rim = [&](int i, float scale) {
        float a = frost::kPi * 2.0f * static_cast<float>(i % sides) / static_cast<float>(sides);
        float r = (0.86f + 0.14f * Hash(i % sides, 5)) * scale;
        return Vec3(std::sin(a) * s.x * 0.5f * r, 0.0f, std::cos(a) * s.z * 0.5f * r);
    };
    // The surface height is fixed, and the y of the size has no effect.
    float top = 0.035f;
    for (int i = 0; i < sides; ++i) {
        Vec3 a = rim(i, 1.0f), c = rim(i + 1, 1.0f);
        b.SetColor(Srgb(0xBFE6FF));
        b.Triangle({0, top, 0}, a + Vec3(0, top, 0), c + Vec3(0, top, 0));
        b.SetColor(Srgb(0x9CCFEF));
        // The skirt slopes outwards by 4% and ends 0.12 below the origin, which hides the edge on
        // uneven ground.
        b.Quad(a + Vec3(0, top, 0), a * 1.04f + Vec3(0, -0.12f, 0), c * 1.04f + Vec3(0, -0.12f, 0),
               c + Vec3(0, top, 0));
    }
    // Pale streaks where the ice catches the light.
    b.SetColor(Srgb(0xE8F7FF));
    for (int i = 0; i < 3; ++i) {
        float x = (Hash(i, 9) - 0.5f) * s.x * 0.5f, z = (Hash(i, 11) - 0.5f) * s.z * 0.5f;
        // The streak's underside floats 0.001 above the ice, so the two surfaces don't flicker
        // against each other.
        b.Box({x, top + 0.004f, z}, {s.x * 0.22f, 0.006f, 0.06f});
    }
    return b.Build("IcePatch");
}

// Santa's hand lantern: glass that takes "_EmissionColor" around a candle.
frost::MeshHandle Lantern(const ModelParams&) {
    MeshBuilder b;
    b.SetColor(Srgb(0xFFD27A));
    b.SetPart(MeshPart::Emission);
    b.Cylinder({0, -0.08f, 0}, 0.07f, 0.07f, 0.16f, 6, false);
    b.SetPart(MeshPart::Plain);
    b.SetColor(Srgb(0x2A2A30));
    b.Cylinder({0, -0.12f, 0}, 0.09f, 0.09f, 0.04f, 6);
    b.Cylinder({0, 0.08f, 0}, 0.09f, 0.02f, 0.08f, 6);
    b.Box({0, 0.19f, 0}, {0.02f, 0.06f, 0.12f});
    return b.Build("Lantern");
}

frost::MeshHandle LanternPost(const ModelParams&) {
    MeshBuilder b;
    b.SetColor(Srgb(0x2A2A30));
    b.Cylinder({0, -0.3f, 0}, 0.07f, 0.06f, 2.6f, 6);
    b.Box({0.22f, 2.2f, 0}, {0.5f, 0.05f, 0.05f});
    b.SetColor(Palette::Snow());
    b.Box({0.22f, 2.24f, 0}, {0.5f, 0.03f, 0.07f});
    // The lamp's parts are placed around a point under the arm's outer end. Its lid tops out at
    // 2.19, just inside the arm, so it appears to hang from it.
    b.Push(At({0.42f, 1.95f, 0}));
    b.SetColor(Srgb(0xFFD27A));
    b.SetPart(MeshPart::Emission);
    b.Cylinder({0, -0.14f, 0}, 0.11f, 0.11f, 0.26f, 6, false);
    b.SetPart(MeshPart::Glow);
    b.SetColor(Srgb(0xFFB347));
    b.Sphere({0, -0.04f, 0}, Vec3(0.03f, 0.05f, 0.03f), 5, 3);
    b.SetPart(MeshPart::Plain);
    b.SetColor(Srgb(0x2A2A30));
    b.Cylinder({0, -0.18f, 0}, 0.13f, 0.13f, 0.05f, 6);
    b.Cylinder({0, 0.12f, 0}, 0.14f, 0.02f, 0.12f, 6);
    b.SetColor(Palette::Snow());
    b.Cylinder({0, 0.15f, 0}, 0.1f, 0.02f, 0.08f, 6);
    b.Pop();
    return b.Build("LanternPost");
}

// Stones in a ring, a teepee of logs and flames that glow on their own.
frost::MeshHandle Fire(const ModelParams&) {
    MeshBuilder b;
    for (int i = 0; i < 9; ++i) {
        float a = frost::kPi * 2.0f * static_cast<float>(i) / 9.0f;
        b.SetColor(i % 2 ? Palette::Stone() : Srgb(0x62666E));
        b.Sphere({std::sin(a) * 0.62f, 0.06f, std::cos(a) * 0.62f}, Vec3(0.17f, 0.13f, 0.15f), 6,
                 4);
    }
    b.SetColor(Srgb(0x2B211B));
    b.Cylinder({0, -0.02f, 0}, 0.5f, 0.45f, 0.04f, 9);
    b.SetColor(Palette::DarkWood());
    for (int i = 0; i < 4; ++i) {
        b.Push(At({0, 0.05f, 0}));
        // The turn around y gives each log its own direction, and the tilt then leans it 62
        // degrees from upright. Outer ends reach about 0.57 from the middle and 0.36 high, inside
        // the ring of stones.
        b.Rotate(45.0f + 90.0f * static_cast<float>(i), {0, 1, 0});
        b.Rotate(-62.0f, {1, 0, 0});
        b.Box({0, 0.3f, 0}, {0.09f, 0.7f, 0.09f});
        b.Pop();
    }
    b.SetPart(MeshPart::Glow);
    // The offsets keep the tips apart: the first three cones peak at 0.77, 0.99 and 0.74.
    const struct {
        Vec3 at;
        float radius, height;
        uint32_t color;
    } flames[] = {{{0, 0.02f, 0}, 0.3f, 0.75f, 0xFF6A1A},
                  {{0.09f, 0.04f, 0.05f}, 0.2f, 0.95f, 0xFF9A2E},
                  {{-0.08f, 0.04f, -0.04f}, 0.17f, 0.7f, 0xFFB13B},
                  {{0, 0.05f, 0}, 0.1f, 0.55f, 0xFFE27A}};
    for (const auto& f : flames) {
        b.SetColor(Srgb(f.color));
        b.Cylinder(f.at, f.radius, 0.0f, f.height, 6);
    }
    return b.Build("Fire");
}

}  // namespace VELKT::Models
