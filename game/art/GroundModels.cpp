// Ground covers laid over the terrain: trodden village streets.
#include "game/art/ModelBuilders.h"

namespace VELKT::Models {

namespace {

frost::Vec3 SizeOr(const ModelParams& p, frost::Vec3 fallback) {
    return {p.size.x > 0 ? p.size.x : fallback.x, p.size.y > 0 ? p.size.y : fallback.y,
            p.size.z > 0 ? p.size.z : fallback.z};
}

}  // namespace

// A street of packed, greyer snow along z with two darker wheel ruts, a few
// centimetres above the ground it covers; cut in short slabs so it follows
// gentle slopes of its own length without gaps showing.
frost::MeshHandle Street(const ModelParams& p) {
    using frost::Vec3;
    Vec3 s = SizeOr(p, {6, 0.02f, 40});
    MeshBuilder b;
    int slabs = std::max(1, static_cast<int>(s.z / 4.0f));
    float step = s.z / static_cast<float>(slabs);
    for (int i = 0; i < slabs; ++i) {
        float z = -s.z * 0.5f + step * (static_cast<float>(i) + 0.5f);
        b.SetColor(i % 2 ? Srgb(0xC9D2DE) : Srgb(0xC3CCD9));
        b.Box({0, s.y * 0.5f, z}, {s.x, s.y, step});
        b.SetColor(Srgb(0xA9B3C2));
        for (float x : {-0.28f, 0.28f}) b.Box({x * s.x, s.y + 0.004f, z}, {0.35f, 0.008f, step});
    }
    return b.Build("Street");
}

}  // namespace VELKT::Models
