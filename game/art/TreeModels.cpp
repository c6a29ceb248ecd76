// The decorated tree at the centre of the level and the plain snowy pines
// around it. Both sway in the wind: the vertex weight grows with height.
#include "game/art/ModelBuilders.h"

namespace VELKT::Models {
namespace {

using frost::Color;
using frost::MeshPart;
using frost::Vec3;

// One cone of branches: base is the height of its lower edge, and it narrows to a point at base +
// height.
struct Tier {
    float base, radius, height;
};

// Green tiers, each with snow resting on its upper part.
void Tiers(MeshBuilder& b, const std::vector<Tier>& tiers, int sides) {
    for (size_t i = 0; i < tiers.size(); ++i) {
        const Tier& t = tiers[i];
        // Saves the transform so that each tier's turn starts from zero instead of adding to the
        // last. The differing turns keep the cones' facets from lining up.
        b.Push(At({0, 0, 0}));
        b.Rotate(static_cast<float>(i) * 23.0f, {0, 1, 0});
        b.SetColor(i % 2 ? Palette::PineGreen() : Srgb(0x1A5E33));
        b.Cylinder({0, t.base, 0}, t.radius, 0.0f, t.height, sides);
        const float from = 0.58f;  // snow covers the cone above this fraction
        b.SetColor(Palette::Snow());
        // At 58% of its height the green cone has 42% of its radius left, and the extra 7% holds
        // the snow outside it. For radius 2.3 that is 0.97 against 1.03. The snow's tip ends 0.03
        // above the green one.
        b.Cylinder({0, t.base + t.height * from - 0.01f, 0}, t.radius * (1.0f - from) * 1.07f, 0.0f,
                   t.height * (1.0f - from) + 0.04f, sides);
        b.Pop();
    }
}

void WindWeights(MeshBuilder& b, float groundY, float top) {
    b.ForEachVertex([&](Vec3 p, Vec3, Color&, frost::Vec2& uv) {
        // The weight goes from 0 at groundY to 1 at top, with the power holding the lower part
        // stiffer: halfway up it is about 0.41. Call it after all geometry is added, so
        // decorations sway with the branches at their height. top must be above groundY.
        uv.y = std::pow(frost::clamp01((p.y - groundY) / (top - groundY)), 1.3f);
    });
}

// A flat five-pointed star facing +z.
void Star(MeshBuilder& b, Vec3 centre, float outer, float inner, float depth) {
    std::vector<Vec3> rim;
    for (int i = 0; i < 10; ++i) {
        float a = frost::kPi * 2.0f * static_cast<float>(i) / 10.0f;
        float r = i % 2 ? inner : outer;
        rim.push_back(centre + Vec3(std::sin(a) * r, std::cos(a) * r, 0));
    }
    Vec3 front = centre + Vec3(0, 0, depth), back = centre - Vec3(0, 0, depth);
    for (size_t i = 0; i < rim.size(); ++i) {
        Vec3 a = rim[i], c = rim[(i + 1) % rim.size()];
        // The two faces list their corners in opposite order so that each one faces outwards.
        b.Triangle(front, c, a);
        b.Triangle(back, a, c);
    }
}

}  // namespace

frost::MeshHandle Tree(const ModelParams&) {
    MeshBuilder b;
    b.SetColor(Palette::Snow());  // snow heaped around the trunk
    b.Cylinder({0, -0.1f, 0}, 1.2f, 0.5f, 0.22f, 10);
    b.SetColor(Palette::DarkWood());
    b.Cylinder({0, 0, 0}, 0.3f, 0.24f, 1.1f, 8);

    std::vector<Tier> tiers;
    // Bases rise from 0.8 to 4.88 while radii shrink from 2.3 to 0.62. Each tier starts below the
    // tip of the one under it, so no trunk shows between them.
    for (int i = 0; i < 5; ++i)
        tiers.push_back({0.8f + static_cast<float>(i) * 1.02f, 2.3f - static_cast<float>(i) * 0.42f,
                         1.75f - static_cast<float>(i) * 0.12f});
    Tiers(b, tiers, 9);

    // Festive bulbs around each tier's lower edge, the two colours alternating.
    int bulb = 0;
    for (size_t i = 0; i < tiers.size(); ++i) {
        const Tier& t = tiers[i];
        int count = 9 - static_cast<int>(i);
        for (int k = 0; k < count; ++k) {
            float a = frost::kPi * 2.0f *
                      (static_cast<float>(k) + 0.5f * static_cast<float>(i % 2)) /
                      static_cast<float>(count);
            // Alternate bulbs sit at 12% and 22% of the tier's height. The radius below follows
            // the cone's slope at that height, so they rest on its surface: 2.3 * 0.88 + 0.02 =
            // 2.04 on the lowest tier.
            float up = 0.12f + 0.1f * static_cast<float>(k % 2);
            float r = t.radius * (1.0f - up) + 0.02f;
            Vec3 p{std::sin(a) * r, t.base + t.height * up, std::cos(a) * r};
            b.SetPart(bulb++ % 2 ? MeshPart::Accent2 : MeshPart::Accent1);
            b.SetColor(Color::white());
            b.Sphere(p, Vec3(0.09f), 5, 3);
        }
    }
    b.SetPart(MeshPart::Plain);

    // Baubles between the bulbs.
    const Color baubles[] = {Srgb(0xD7263D), Palette::Gold(), Srgb(0x3D6BE0), Srgb(0xE8E8F0)};
    int n = 0;
    // The top tier gets no baubles, which leaves 4 on each of the other 4 tiers.
    for (size_t i = 0; i + 1 < tiers.size(); ++i) {
        const Tier& t = tiers[i];
        for (int k = 0; k < 4; ++k) {
            float a =
                frost::kPi * 2.0f * (static_cast<float>(k) + 0.25f) / 4.0f + static_cast<float>(i);
            float up = 0.32f;
            float r = t.radius * (1.0f - up) + 0.04f;
            b.SetColor(baubles[n++ % 4]);
            b.Sphere({std::sin(a) * r, t.base + t.height * up - 0.08f, std::cos(a) * r},
                     Vec3(0.11f), 7, 5);
        }
    }

    float top = tiers.back().base + tiers.back().height;
    b.SetColor(Palette::Gold());
    b.SetPart(MeshPart::Glow);
    Star(b, {0, top + 0.22f, 0}, 0.34f, 0.14f, 0.07f);
    b.SetPart(MeshPart::Plain);
    // Anything below 0.6 stays still, which holds the lower trunk and the snow heap in place.
    WindWeights(b, 0.6f, top + 0.5f);
    return b.Build("Tree");
}

frost::MeshHandle Pine(const ModelParams& p) {
    // Only the height of the size counts. Widths scale with it from a 4 metre design, whose top
    // tier ends at 3.85.
    float height = p.size.y > 0 ? p.size.y : 4.0f;
    float s = height / 4.0f;
    MeshBuilder b;
    b.SetColor(Palette::DarkWood());
    b.Cylinder({0, -0.5f, 0}, 0.18f * s, 0.14f * s, 1.2f * s, 6);
    std::vector<Tier> tiers;
    for (int i = 0; i < 3; ++i)
        tiers.push_back({(0.55f + static_cast<float>(i) * 1.0f) * s,
                         (1.35f - static_cast<float>(i) * 0.33f) * s,
                         (1.6f - static_cast<float>(i) * 0.15f) * s});
    Tiers(b, tiers, 7);
    WindWeights(b, 0.4f * s, height);
    return b.Build("Pine");
}

}  // namespace VELKT::Models
