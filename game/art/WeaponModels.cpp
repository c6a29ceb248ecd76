// Santa's six snowball guns, held at the grip with the muzzle along +z. A
// gauge along the top lights up segment by segment with "LoadLevel".
#include "game/art/ModelBuilders.h"

namespace VELKT::Models {
namespace {

using frost::Color;
using frost::MeshPart;
using frost::Vec3;

void Barrel(MeshBuilder& b, Vec3 start, float radius, float length, int sides = 8) {
    b.Push(At(start));
    b.Rotate(90.0f, {1, 0, 0});
    b.Cylinder({0, 0, 0}, radius, radius, length, sides);
    b.Pop();
}

void Gauge(MeshBuilder& b, float y, float from, float to, Color color) {
    const int segments = 6;
    float step = (to - from) / static_cast<float>(segments);
    b.SetPart(MeshPart::Gauge);
    b.SetColor(color);
    for (int i = 0; i < segments; ++i) {
        b.SetWeight((static_cast<float>(i) + 0.5f) / static_cast<float>(segments));
        b.Box({0, y, from + step * (static_cast<float>(i) + 0.5f)}, {0.05f, 0.025f, step * 0.8f});
    }
    b.SetPart(MeshPart::Plain);
    b.SetWeight(0.0f);
}

}  // namespace

frost::MeshHandle Weapon(const ModelParams& p) {
    MeshBuilder b;
    Color grip = Srgb(0x3A2A20);
    Color metal = Srgb(0x8D96A3);
    switch (p.variant) {
        default:
        case 0:  // pistol
            b.SetColor(Srgb(0x3D7BD9));
            b.Box({0, 0.04f, 0.08f}, {0.1f, 0.1f, 0.28f});
            b.SetColor(metal);
            Barrel(b, {0, 0.05f, 0.22f}, 0.035f, 0.16f);
            Gauge(b, 0.1f, -0.03f, 0.2f, Srgb(0x7CFFB2));
            break;
        case 1:  // shotgun: two barrels side by side
            b.SetColor(Srgb(0x2F8F4E));
            b.Box({0, 0.04f, 0.05f}, {0.15f, 0.11f, 0.4f});
            b.SetColor(metal);
            for (float x : {-0.035f, 0.035f}) Barrel(b, {x, 0.06f, 0.24f}, 0.032f, 0.26f);
            Gauge(b, 0.105f, -0.1f, 0.22f, Srgb(0xFFE27A));
            break;
        case 2:  // machine gun: long barrel, drum of snowballs underneath
            b.SetColor(Srgb(0xC23B3B));
            b.Box({0, 0.04f, 0.05f}, {0.12f, 0.12f, 0.42f});
            b.SetColor(metal);
            Barrel(b, {0, 0.05f, 0.25f}, 0.03f, 0.3f);
            b.SetColor(Palette::Snow());
            b.Push(At({0, -0.04f, 0.1f}));
            b.Rotate(90.0f, {0, 0, 1});
            b.Cylinder({0, -0.06f, 0}, 0.09f, 0.09f, 0.12f, 10);
            b.Pop();
            Gauge(b, 0.11f, -0.12f, 0.24f, Srgb(0xFF9A5C));
            break;
        case 3:  // sniper: long, with a scope
            b.SetColor(Srgb(0x4A4F5C));
            b.Box({0, 0.04f, 0.05f}, {0.09f, 0.1f, 0.5f});
            b.SetColor(metal);
            Barrel(b, {0, 0.05f, 0.3f}, 0.025f, 0.4f);
            b.SetColor(Palette::Coal());
            Barrel(b, {0, 0.15f, -0.05f}, 0.035f, 0.22f);
            b.SetColor(Srgb(0x9FD8FF));
            b.SetPart(MeshPart::Glow);
            b.Box({0, 0.15f, 0.175f}, {0.05f, 0.05f, 0.01f});
            b.SetPart(MeshPart::Plain);
            Gauge(b, 0.1f, -0.18f, -0.07f, Srgb(0x7CE0FF));
            break;
        case 4:  // flare gun: a wide orange tube
            b.SetColor(Srgb(0xF08A24));
            b.Box({0, 0.03f, 0.04f}, {0.1f, 0.09f, 0.2f});
            Barrel(b, {0, 0.06f, 0.1f}, 0.065f, 0.2f, 10);
            b.SetColor(Srgb(0x5A2A10));
            Barrel(b, {0, 0.06f, 0.295f}, 0.045f, 0.01f, 10);
            Gauge(b, 0.1f, -0.05f, 0.08f, Srgb(0xFF5A3C));
            break;
        case 5:  // bubble gun: a tank of soap on top and a ring at the muzzle
            b.SetColor(Srgb(0x38C6D9));
            b.Box({0, 0.03f, 0.06f}, {0.1f, 0.09f, 0.3f});
            b.SetColor(Srgb(0xC9B6FF));
            b.SetPart(MeshPart::Glow);
            b.Sphere({0, 0.14f, 0.02f}, Vec3(0.07f), 8, 6, true);
            b.SetPart(MeshPart::Plain);
            b.SetColor(metal);
            b.Push(At({0, 0.05f, 0.24f}));
            b.Rotate(90.0f, {1, 0, 0});
            b.Cylinder({0, 0, 0}, 0.07f, 0.07f, 0.02f, 10);
            b.Pop();
            Gauge(b, 0.08f, 0.1f, 0.2f, Srgb(0x9FFFE0));
            break;
    }
    b.SetColor(grip);  // every gun has the same wooden grip
    b.Push(At({0, -0.04f, -0.02f}));
    b.Rotate(-15.0f, {1, 0, 0});
    b.Box({0, -0.06f, 0}, {0.07f, 0.15f, 0.08f});
    b.Pop();
    return b.Build("Weapon");
}

}  // namespace VELKT::Models
