// Snowmen and Santa. Both face +z with their feet at the origin.
#include "game/art/ModelBuilders.h"

namespace VELKT::Models {

using frost::Color;
using frost::MeshPart;
using frost::Vec3;

namespace Palette {
Color Snow() {
    return Srgb(0xF4F8FF);
}
Color SnowShade() {
    return Srgb(0xD5E1F2);
}
Color Coal() {
    return Srgb(0x1B1B20);
}
Color Wood() {
    return Srgb(0x8A5A35);
}
Color DarkWood() {
    return Srgb(0x5A3920);
}
Color SantaRed() {
    return Srgb(0xC8102E);
}
Color Fur() {
    return Srgb(0xFBFBF8);
}
Color Gold() {
    return Srgb(0xF2C14E);
}
Color PineGreen() {
    return Srgb(0x1F6B3A);
}
Color Stone() {
    return Srgb(0x7A7F87);
}
}  // namespace Palette

// Three snowballs, coal eyes and buttons, a carrot nose, stick arms, a scarf
// and a top hat; about 2.3 units tall. Bosses are the same mesh scaled by
// their object. The "Movement" heights (0.75 waddle, 0.5 tilt) fall on the
// bottom ball's middle so the upper body bends above it.
frost::MeshHandle Snowman(const ModelParams&) {
    MeshBuilder b;
    b.SetColor(Palette::Snow());
    b.Sphere({0, 0.5f, 0}, Vec3(0.56f, 0.52f, 0.56f), 14, 9, true);
    b.Sphere({0, 1.2f, 0}, Vec3(0.42f), 12, 8, true);
    b.Sphere({0, 1.76f, 0}, Vec3(0.3f), 12, 7, true);

    b.SetColor(Palette::Coal());
    for (float x : {-0.1f, 0.1f}) b.Sphere({x, 1.84f, 0.26f}, Vec3(0.045f), 6, 4);
    for (float y : {1.05f, 1.22f, 1.39f})
        b.Sphere({0, y, 0.405f - std::fabs(y - 1.22f) * 0.35f}, Vec3(0.05f), 6, 4);
    // Smile: five small coals along a curve.
    for (int i = -2; i <= 2; ++i) {
        float x = static_cast<float>(i) * 0.065f;
        b.Sphere({x, 1.66f + x * x * 3.0f, 0.275f - std::fabs(x) * 0.3f}, Vec3(0.025f), 5, 3);
    }

    b.SetColor(Srgb(0xF07818));  // carrot
    b.Push(At(Vec3(0, 1.76f, 0.27f)));
    b.Rotate(90.0f, {1, 0, 0});
    b.Cylinder({0, 0, 0}, 0.055f, 0.0f, 0.28f, 7);
    b.Pop();

    b.SetColor(Palette::DarkWood());  // stick arms with a twig each
    for (float side : {-1.0f, 1.0f}) {
        b.Push(At(Vec3(side * 0.36f, 1.3f, 0)));
        b.Rotate(side * -60.0f, {0, 0, 1});
        b.Box({0, 0.32f, 0}, {0.05f, 0.64f, 0.05f});
        b.Push(At(Vec3(0, 0.5f, 0)));
        b.Rotate(side * 35.0f, {0, 0, 1});
        b.Box({0, 0.09f, 0}, {0.035f, 0.18f, 0.035f});
        b.Pop();
        b.Pop();
    }

    b.SetColor(Srgb(0xD62839));  // scarf with a hanging end
    b.Cylinder({0, 1.47f, 0}, 0.31f, 0.29f, 0.1f, 12);
    b.Box({0.14f, 1.36f, 0.27f}, {0.1f, 0.26f, 0.05f});

    b.SetColor(Palette::Coal());  // top hat with a red band
    b.Cylinder({0, 2.0f, 0}, 0.3f, 0.3f, 0.035f, 12);
    b.Cylinder({0, 2.03f, 0}, 0.19f, 0.2f, 0.3f, 12);
    b.SetColor(Srgb(0xB3122A));
    b.Cylinder({0, 2.06f, 0}, 0.197f, 0.199f, 0.06f, 12, false);
    return b.Build("Snowman");
}

// Santa in parts for the animator, each about its own joint: the legs hang
// from the hips (y 0.54), the body turns about the hips, the head about the
// neck and the arms about the shoulders. "Santa" is the parts put together.
namespace {

constexpr float kHipY = 0.54f;
constexpr Vec3 kNeck{0, 1.3f, 0};

Vec3 Shoulder(float side) {
    return {side * 0.36f, 1.18f, 0.02f};
}

// Boot and trouser leg, the hip at the origin.
void SantaLegParts(MeshBuilder& b) {
    b.SetColor(Palette::Coal());
    b.Box({0, 0.09f - kHipY, 0.05f}, {0.18f, 0.18f, 0.3f});
    b.SetColor(Palette::SantaRed());
    b.Cylinder({0, 0.16f - kHipY, 0}, 0.09f, 0.1f, 0.38f, 8);
}

// Coat, fur trim, belt and the sack, the hips at the origin.
void SantaBodyParts(MeshBuilder& b) {
    Vec3 o(0, -kHipY, 0);
    b.SetColor(Palette::SantaRed());
    b.Sphere(o + Vec3(0, 0.92f, 0), Vec3(0.38f, 0.42f, 0.34f), 12, 8, true);
    b.SetColor(Palette::Fur());
    b.Cylinder(o + Vec3(0, 0.52f, 0), 0.33f, 0.36f, 0.1f, 12);
    b.Box(o + Vec3(0, 0.95f, 0.31f), {0.08f, 0.72f, 0.06f});
    b.SetColor(Palette::Coal());
    b.Cylinder(o + Vec3(0, 0.78f, 0), 0.385f, 0.385f, 0.09f, 12);
    b.SetColor(Palette::Gold());
    b.Box(o + Vec3(0, 0.825f, 0.37f), {0.15f, 0.11f, 0.04f});
    b.SetColor(Srgb(0x8B5A2B));  // the sack, tied at the top
    b.Sphere(o + Vec3(0, 1.15f, -0.38f), Vec3(0.3f, 0.36f, 0.22f), 10, 7);
    b.SetColor(Srgb(0x5E3B1C));
    b.Cylinder(o + Vec3(0, 1.48f, -0.38f), 0.07f, 0.1f, 0.12f, 6);
}

// Sleeve, cuff and mitten, hanging a little out and forward from the shoulder.
void SantaArmParts(MeshBuilder& b, float side) {
    b.Push(frost::Mat4(1.0f));
    b.Rotate(side * 18.0f, {0, 0, 1});
    b.Rotate(-20.0f, {1, 0, 0});
    b.SetColor(Palette::SantaRed());
    b.Cylinder({0, -0.48f, 0}, 0.085f, 0.1f, 0.48f, 8);
    b.SetColor(Palette::Fur());
    b.Cylinder({0, -0.5f, 0}, 0.095f, 0.095f, 0.07f, 8);
    b.SetColor(Palette::Coal());
    b.Sphere({0, -0.57f, 0}, Vec3(0.085f), 7, 5);
    b.Pop();
}

// Face (takes "SkinColor"), beard and the pointed hat, the neck at the origin.
void SantaHeadParts(MeshBuilder& b) {
    Vec3 o = -kNeck;
    b.SetColor(Srgb(0xF5C6A5));
    b.SetPart(MeshPart::Skin);
    b.Sphere(o + Vec3(0, 1.48f, 0.02f), Vec3(0.2f, 0.21f, 0.2f), 12, 8, true);
    b.Sphere(o + Vec3(0, 1.5f, 0.21f), Vec3(0.045f), 6, 4);  // nose
    b.SetPart(MeshPart::Plain);
    b.SetColor(Palette::Coal());
    for (float x : {-0.07f, 0.07f}) b.Sphere(o + Vec3(x, 1.56f, 0.18f), Vec3(0.025f), 5, 3);
    b.SetColor(Palette::Fur());  // beard and moustache
    b.Sphere(o + Vec3(0, 1.36f, 0.1f), Vec3(0.19f, 0.2f, 0.13f), 10, 6);
    b.Push(At(o + Vec3(0, 1.28f, 0.16f)));
    b.Rotate(180.0f, {1, 0, 0});
    b.Cylinder({0, 0, 0}, 0.12f, 0.0f, 0.2f, 8);
    b.Pop();
    b.Box(o + Vec3(0, 1.44f, 0.2f), {0.2f, 0.05f, 0.05f});

    b.Cylinder(o + Vec3(0, 1.6f, 0.01f), 0.215f, 0.215f, 0.08f, 12);  // hat brim
    b.SetColor(Palette::SantaRed());
    b.Push(At(o + Vec3(0, 1.67f, 0)));
    b.Rotate(-18.0f, {1, 0, 0});
    b.Cylinder({0, 0, 0}, 0.2f, 0.0f, 0.42f, 10);
    b.SetColor(Palette::Fur());
    b.Sphere({0, 0.42f, 0}, Vec3(0.07f), 7, 5);
    b.Pop();
}

float Side(const ModelParams& p) {
    return p.variant == 1 ? -1.0f : 1.0f;  // 0 right (+x), 1 left
}

}  // namespace

frost::MeshHandle SantaLeg(const ModelParams&) {
    MeshBuilder b;
    SantaLegParts(b);
    return b.Build("SantaLeg");
}

frost::MeshHandle SantaBody(const ModelParams&) {
    MeshBuilder b;
    SantaBodyParts(b);
    return b.Build("SantaBody");
}

frost::MeshHandle SantaArm(const ModelParams& p) {
    MeshBuilder b;
    SantaArmParts(b, Side(p));
    return b.Build("SantaArm");
}

frost::MeshHandle SantaHead(const ModelParams&) {
    MeshBuilder b;
    SantaHeadParts(b);
    return b.Build("SantaHead");
}

// Boots, red suit with white fur, belt, skin-coloured face, white beard,
// pointed hat with a pompom, mittens and the sack on his back; about 1.8
// units tall.
frost::MeshHandle Santa(const ModelParams&) {
    MeshBuilder b;
    for (float x : {-0.15f, 0.15f}) {
        b.Push(At(Vec3(x, kHipY, 0)));
        SantaLegParts(b);
        b.Pop();
    }
    b.Push(At(Vec3(0, kHipY, 0)));
    SantaBodyParts(b);
    b.Pop();
    for (float side : {-1.0f, 1.0f}) {
        b.Push(At(Shoulder(side)));
        SantaArmParts(b, side);
        b.Pop();
    }
    b.Push(At(kNeck));
    SantaHeadParts(b);
    b.Pop();
    return b.Build("Santa");
}

}  // namespace VELKT::Models
