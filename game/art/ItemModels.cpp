// Presents, pickup boxes, cookies and what Santa throws. Presents and cookies
// are centred on their origin (their triggers are); pickup boxes stand on it.
#include "game/art/ModelBuilders.h"

namespace VELKT::Models {
namespace {

using frost::Color;
using frost::MeshPart;
using frost::Vec3;

// Two ribbons crossing over a box, and a bow on top.
void Ribbons(MeshBuilder& b, Vec3 centre, Vec3 size, float width, bool bow) {
    Vec3 s = size + Vec3(0.012f);
    b.Box(centre, {width, s.y, s.z});
    b.Box(centre, {s.x, s.y, width});
    if (!bow) return;
    float top = centre.y + size.y * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        b.Push(At({centre.x + side * width * 0.9f, top + width * 0.55f, centre.z}));
        b.Rotate(side * 35.0f, {0, 0, 1});
        b.Box({0, 0, 0}, {width * 1.7f, width * 0.9f, width * 0.7f});
        b.Pop();
    }
    b.Sphere({centre.x, top + width * 0.35f, centre.z}, Vec3(width * 0.45f), 6, 4);
}

}  // namespace

frost::MeshHandle Present(const ModelParams& p) {
    struct Look {
        uint32_t paper, ribbon;
    };
    static const Look looks[] = {
        {0xD7263D, 0xF4C430}, {0x2E9E4F, 0xE23A3A}, {0x2B59C3, 0xF3F3F3}, {0xE8B530, 0xC8102E}};
    const Look& look = looks[static_cast<size_t>(p.variant) % std::size(looks)];
    Vec3 size = p.size.x > 0 ? p.size : Vec3(0.5f, 0.4f, 0.5f);
    MeshBuilder b;
    b.SetColor(Srgb(look.paper));
    b.Box({0, 0, 0}, size);
    b.SetColor(Srgb(look.ribbon));
    b.SetPart(MeshPart::Ribbon);  // satin: catches the sky
    Ribbons(b, {0, 0, 0}, size, std::min(size.x, size.z) * 0.2f, true);
    return b.Build("Present");
}

frost::MeshHandle PickupBox(const ModelParams& p) {
    Color body = p.variant % 2 ? Palette::Gold() : Srgb(0xD62839);
    Color trim = p.variant % 2 ? Srgb(0xC8102E) : Srgb(0xF7F3E8);
    float edge = p.size.x > 0 ? p.size.x * 0.6f : 0.72f;
    Vec3 size(edge);
    Vec3 centre(0, edge * 0.5f, 0);
    MeshBuilder b;
    b.SetColor(body);
    b.Box(centre, size);
    b.SetColor(trim);
    Ribbons(b, centre, size, edge * 0.16f, true);
    // Glowing diamonds on the four sides, so a box is easy to spot at night.
    b.SetColor(p.variant % 2 ? Srgb(0xFFF1B0) : Srgb(0xFFD27A));
    b.SetPart(MeshPart::Glow);
    for (int side = 0; side < 4; ++side) {
        b.Push(At(centre));
        b.Rotate(90.0f * static_cast<float>(side), {0, 1, 0});
        b.Push(At({edge * 0.27f, edge * 0.22f, edge * 0.5f + 0.01f}));
        b.Rotate(45.0f, {0, 0, 1});
        b.Box({0, 0, 0}, {edge * 0.12f, edge * 0.12f, 0.02f});
        b.Pop();
        b.Pop();
    }
    return b.Build("PickupBox");
}

frost::MeshHandle Cookie(const ModelParams&) {
    MeshBuilder b;
    b.Push(At({0, 0, 0}));
    b.Rotate(90.0f, {1, 0, 0});  // stands up, facing +z and -z
    b.SetColor(Srgb(0xC98A4B));
    b.Cylinder({0, -0.045f, 0}, 0.33f, 0.33f, 0.09f, 12);
    b.SetColor(Srgb(0xE8B77A));  // a paler ring of icing on each face
    for (float y : {0.047f, -0.055f}) b.Cylinder({0, y, 0}, 0.26f, 0.24f, 0.008f, 12);
    b.SetColor(Srgb(0x3B2314));
    const float chips[][2] = {
        {0.1f, 0.12f}, {-0.14f, 0.05f}, {0.03f, -0.15f}, {-0.05f, 0.18f}, {0.17f, -0.06f}};
    for (auto [x, z] : chips)
        for (float y : {0.056f, -0.066f}) b.Box({x, y, z}, {0.06f, 0.02f, 0.05f});
    b.Pop();
    return b.Build("Cookie");
}

frost::MeshHandle Snowball(const ModelParams& p) {
    float r = p.size.x > 0 ? p.size.x * 0.5f : 0.12f;
    MeshBuilder b;
    b.SetColor(Palette::Snow());
    b.Sphere({0, 0, 0}, Vec3(r), 8, 6, true);
    return b.Build("Snowball");
}

frost::MeshHandle FlareShell(const ModelParams&) {
    MeshBuilder b;
    b.Push(At({0, 0, -0.14f}));
    b.Rotate(90.0f, {1, 0, 0});
    b.SetColor(Srgb(0xC8102E));
    b.Cylinder({0, 0, 0}, 0.06f, 0.06f, 0.22f, 8);
    b.SetColor(Srgb(0xFF6A2A));
    b.SetPart(MeshPart::Glow);
    b.Cylinder({0, 0.22f, 0}, 0.065f, 0.03f, 0.08f, 8);
    b.Pop();
    return b.Build("Flare");
}

// A ring of soap bubbles on the ground at the area's edge, a few floating inside.
frost::MeshHandle Bubble(const ModelParams& p) {
    float radius = p.size.x > 0 ? p.size.x * 0.5f : 2.0f;
    MeshBuilder b;
    b.SetPart(MeshPart::Glow);
    for (int i = 0; i < 18; ++i) {
        float a = frost::kPi * 2.0f * static_cast<float>(i) / 18.0f;
        float r = 0.12f + 0.08f * static_cast<float>(i % 3);
        b.SetColor(i % 2 ? Srgb(0x8FE3FF) : Srgb(0xC9B6FF));
        b.Sphere(
            {std::sin(a) * radius, r + 0.05f * static_cast<float>(i % 4), std::cos(a) * radius},
            Vec3(r), 7, 5, true);
    }
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 2.4f;
        b.SetColor(Srgb(0xB5F0FF));
        b.Sphere({std::sin(a) * radius * 0.5f, 0.6f + 0.25f * static_cast<float>(i % 3),
                  std::cos(a) * radius * 0.5f},
                 Vec3(0.1f), 6, 4, true);
    }
    return b.Build("Bubble");
}

}  // namespace VELKT::Models
