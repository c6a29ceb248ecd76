// The animals: one low-poly quadruped shape (body, neck, head, snout, ears,
// legs, tail) given each animal's proportions and colours. Fur is the Skin
// part, so "SkinColor" tints it; eyes, noses and paws keep their colour.
#include "game/art/ModelBuilders.h"

namespace VELKT::Models {
namespace {

using frost::Color;
using frost::Vec3;

struct Quadruped {
    float length = 0.9f, bodyHeight = 0.55f,
          bodyRadius = 0.2f;  // torso: along z, centre height, half-thickness
    float legRadius = 0.055f, headSize = 0.17f, snout = 0.14f, neck = 0.12f;
    float earHeight = 0.12f, earWidth = 0.06f;
    float tailLength = 0.35f, tailRadius = 0.05f, tailLift = 35;  // degrees above horizontal
    bool roundEars = false, longEars = false, mane = false;
    Color fur, belly, nose = Palette::Coal(), paws;
};

void Build(MeshBuilder& b, const Quadruped& q) {
    const float half = q.length * 0.5f;
    b.SetPart(frost::MeshPart::Skin);
    b.SetColor(q.fur);
    b.Sphere({0, q.bodyHeight, 0}, Vec3(q.bodyRadius, q.bodyRadius * 0.95f, half), 10, 7, true);
    if (q.mane)
        b.Sphere({0, q.bodyHeight + 0.04f, half * 0.55f},
                 Vec3(q.bodyRadius * 1.18f, q.bodyRadius * 1.1f, half * 0.45f), 9, 6, true);
    b.SetColor(q.belly);
    b.Sphere({0, q.bodyHeight - q.bodyRadius * 0.35f, 0},
             Vec3(q.bodyRadius * 0.8f, q.bodyRadius * 0.7f, half * 0.8f), 8, 5, true);

    // Legs, slightly splayed, with paws.
    float legTop = q.bodyHeight - q.bodyRadius * 0.4f;
    for (float z : {half * 0.62f, -half * 0.62f})
        for (float x : {-q.bodyRadius * 0.55f, q.bodyRadius * 0.55f}) {
            b.SetColor(q.fur);
            b.Cylinder({x, 0.04f, z}, q.legRadius * 0.85f, q.legRadius, legTop - 0.04f, 6);
            b.SetPart(frost::MeshPart::Plain);
            b.SetColor(q.paws);
            b.Sphere({x, 0.04f, z + 0.02f}, Vec3(q.legRadius * 1.1f, 0.045f, q.legRadius * 1.4f), 6,
                     4);
            b.SetPart(frost::MeshPart::Skin);
        }

    // Neck and head, up and ahead of the chest.
    Vec3 head(0, q.bodyHeight + q.neck + q.headSize * 0.6f, half + q.headSize * 0.35f);
    b.SetColor(q.fur);
    b.Sphere((head + Vec3(0, q.bodyHeight, half * 0.75f)) * 0.5f,
             Vec3(q.bodyRadius * 0.6f, q.neck + q.headSize * 0.4f, q.bodyRadius * 0.6f), 8, 5,
             true);
    b.Sphere(head, Vec3(q.headSize, q.headSize * 0.92f, q.headSize * 1.05f), 10, 7, true);
    b.SetColor(q.belly);
    b.Sphere(head + Vec3(0, -q.headSize * 0.25f, q.headSize * 0.75f),
             Vec3(q.headSize * 0.5f, q.headSize * 0.42f, q.snout), 8, 5, true);
    b.SetColor(q.fur);
    for (float side : {-1.0f, 1.0f}) {
        Vec3 ear = head + Vec3(side * q.headSize * 0.55f, q.headSize * 0.7f, -q.headSize * 0.15f);
        if (q.roundEars) {
            b.Sphere(ear, Vec3(q.earWidth, q.earHeight, q.earWidth * 0.6f), 6, 4);
        } else {
            b.Push(At(ear));
            b.Rotate(side * (q.longEars ? -8.0f : -15.0f), {0, 0, 1});
            b.Rotate(q.longEars ? -12.0f : 0.0f, {1, 0, 0});
            b.Cylinder({0, 0, 0}, q.earWidth, q.longEars ? q.earWidth * 0.5f : 0.0f, q.earHeight,
                       4);
            b.Pop();
        }
    }

    // Tail from the rump, lifted.
    b.Push(At(Vec3(0, q.bodyHeight + q.bodyRadius * 0.3f, -half * 0.92f)));
    b.Rotate(-90.0f - q.tailLift, {1, 0, 0});
    b.Cylinder({0, 0, 0}, q.tailRadius, q.tailRadius * 0.45f, q.tailLength, 6);
    b.Pop();

    b.SetPart(frost::MeshPart::Plain);
    b.SetColor(q.nose);
    b.Sphere(head + Vec3(0, -q.headSize * 0.12f, q.headSize * 0.75f + q.snout * 0.9f),
             Vec3(q.headSize * 0.17f), 6, 4);
    b.SetColor(Palette::Coal());
    for (float side : {-1.0f, 1.0f})
        b.Sphere(head + Vec3(side * q.headSize * 0.42f, q.headSize * 0.22f, q.headSize * 0.8f),
                 Vec3(q.headSize * 0.1f), 5, 3);
}

frost::MeshHandle Make(const char* name, const Quadruped& q) {
    MeshBuilder b;
    Build(b, q);
    return b.Build(name);
}

}  // namespace

// A brown farm dog with a red collar, about 0.8 tall.
frost::MeshHandle Dog(const ModelParams&) {
    Quadruped q;
    q.fur = Srgb(0xB07A45);
    q.belly = Srgb(0xEAD8BE);
    q.paws = Srgb(0xEAD8BE);
    q.earHeight = 0.13f;
    q.tailLift = 45;
    MeshBuilder b;
    Build(b, q);
    b.SetColor(Srgb(0xC8102E));
    b.Cylinder({0, 0.72f, 0.47f}, 0.12f, 0.12f, 0.05f, 10);
    b.SetColor(Palette::Gold());
    b.Sphere({0, 0.7f, 0.59f}, Vec3(0.03f), 5, 3);
    return b.Build("Dog");
}

// A grey wolf, longer and taller than the dog, its tail hanging low.
frost::MeshHandle Wolf(const ModelParams&) {
    Quadruped q;
    q.length = 1.25f;
    q.bodyHeight = 0.7f;
    q.bodyRadius = 0.24f;
    q.legRadius = 0.06f;
    q.headSize = 0.2f;
    q.snout = 0.2f;
    q.earHeight = 0.16f;
    q.tailLength = 0.55f;
    q.tailRadius = 0.07f;
    q.tailLift = -30;
    q.mane = true;
    q.fur = Srgb(0x8E949C);
    q.belly = Srgb(0xD9DCE0);
    q.paws = Srgb(0x5F646B);
    return Make("Wolf", q);
}

// A big brown bear with round ears and a stubby tail, about 1.5 tall.
frost::MeshHandle Bear(const ModelParams&) {
    Quadruped q;
    q.length = 1.9f;
    q.bodyHeight = 1.05f;
    q.bodyRadius = 0.55f;
    q.legRadius = 0.17f;
    q.headSize = 0.36f;
    q.snout = 0.2f;
    q.neck = 0.05f;
    q.earHeight = 0.11f;
    q.earWidth = 0.11f;
    q.roundEars = true;
    q.tailLength = 0.12f;
    q.tailRadius = 0.09f;
    q.fur = Srgb(0x6B4428);
    q.belly = Srgb(0x9C7048);
    q.paws = Srgb(0x3A2414);
    return Make("Bear", q);
}

// A small cat with an upright tail, about 0.4 tall; its fur takes the tint.
frost::MeshHandle Cat(const ModelParams&) {
    Quadruped q;
    q.length = 0.5f;
    q.bodyHeight = 0.26f;
    q.bodyRadius = 0.1f;
    q.legRadius = 0.025f;
    q.headSize = 0.09f;
    q.snout = 0.04f;
    q.neck = 0.03f;
    q.earHeight = 0.07f;
    q.earWidth = 0.035f;
    q.tailLength = 0.32f;
    q.tailRadius = 0.022f;
    q.tailLift = 70;
    q.fur = Srgb(0xF0F0F0);
    q.belly = Srgb(0xFFFFFF);
    q.nose = Srgb(0xE58FA0);
    q.paws = Srgb(0xF4F4F4);
    return Make("Cat", q);
}

// An orange fox with a white chest and a long, white-tipped brush.
frost::MeshHandle Fox(const ModelParams&) {
    Quadruped q;
    q.length = 0.75f;
    q.bodyHeight = 0.38f;
    q.bodyRadius = 0.13f;
    q.legRadius = 0.035f;
    q.headSize = 0.12f;
    q.snout = 0.12f;
    q.earHeight = 0.12f;
    q.earWidth = 0.05f;
    q.tailLength = 0.5f;
    q.tailRadius = 0.08f;
    q.tailLift = 5;
    q.fur = Srgb(0xD9661E);
    q.belly = Srgb(0xF6EEE2);
    q.paws = Srgb(0x2A1E18);
    MeshBuilder b;
    Build(b, q);
    b.SetColor(Srgb(0xF6EEE2));
    b.Sphere({0, 0.45f, -0.86f}, Vec3(0.06f, 0.06f, 0.08f), 6, 4);
    return b.Build("Fox");
}

// A snow hare: long ears, short body, a puff of a tail.
frost::MeshHandle Hare(const ModelParams&) {
    Quadruped q;
    q.length = 0.45f;
    q.bodyHeight = 0.24f;
    q.bodyRadius = 0.13f;
    q.legRadius = 0.03f;
    q.headSize = 0.09f;
    q.snout = 0.04f;
    q.neck = 0.02f;
    q.earHeight = 0.2f;
    q.earWidth = 0.035f;
    q.longEars = true;
    q.tailLength = 0.05f;
    q.tailRadius = 0.05f;
    q.fur = Srgb(0xE8E2D6);
    q.belly = Srgb(0xFFFFFF);
    q.nose = Srgb(0xB06070);
    q.paws = Srgb(0xD8D0C0);
    return Make("Hare", q);
}

}  // namespace VELKT::Models
