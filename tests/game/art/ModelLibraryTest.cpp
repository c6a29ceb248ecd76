/*
 * Checks the meshes the model library hands out. Models at their default size are tested for
 * winding, normals, part numbers, weights and extent; chosen props are then tested at other sizes.
 * The remaining tests cover when two requests give the same mesh and which parts certain models
 * must carry. A vertex's uv is no texture coordinate here: x holds a MeshPart number and y a
 * weight from 0 to 1, and PartsOf and the weight checks read it that way.
 */
#include "game/art/ModelLibrary.h"

#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace VELKT {
namespace {

using frost::MeshPart;
using frost::Vec3;

// Six times the volume the triangles enclose: positive when they wind outwards.
float SignedVolume(const frost::Mesh& m) {
    float v = 0;
    // Writing the bound as i + 2 < size avoids an unsigned wrap on an empty mesh, which simply
    // gives 0.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3& a = m.positions[m.indices[i]];
        const Vec3& b = m.positions[m.indices[i + 1]];
        const Vec3& c = m.positions[m.indices[i + 2]];
        // Each term belongs to the tetrahedron between the origin and one triangle. For a =
        // (1,0,0), b = (0,1,0), c = (0,0,1) it is +1; swapping b and c makes it -1. In a closed
        // mesh the parts outside the body cancel, so the origin need not lie inside.
        v += glm::dot(a, glm::cross(b, c));
    }
    return v;
}

std::set<int> PartsOf(const frost::Mesh& m) {
    std::set<int> parts;
    // The cast drops any fraction, and the set keeps one entry per part however many vertices
    // carry it.
    for (const frost::Vec2& uv : m.uvs) parts.insert(static_cast<int>(uv.x));
    return parts;
}

TEST(ModelLibrary, EveryModelIsAValidOutwardMeshOfAboutItsSize) {
    for (const ModelInfo& info : ModelLibrary::All()) {
        SCOPED_TRACE(info.name);
        frost::MeshHandle mesh = ModelLibrary::Get(info.name);
        // A null handle ends the whole test here, since the lines below dereference it; a failed
        // EXPECT lets the loop go on to the next model.
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(mesh->valid());
        EXPECT_GT(mesh->triangleCount(), 10u);
        EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
        for (const Vec3& n : mesh->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
        // Flat props (ice) are open sheets, but even they wind outwards on the whole.
        EXPECT_GT(SignedVolume(*mesh), 0.0f);
        for (int part : PartsOf(*mesh)) {
            // Open water belongs to the terrain alone.
            EXPECT_GE(part, static_cast<int>(MeshPart::Plain));
            EXPECT_TRUE(part <= static_cast<int>(MeshPart::Glow) ||
                        part == static_cast<int>(MeshPart::Ribbon))
                << part;
        }
        for (const frost::Vec2& uv : mesh->uvs) ASSERT_TRUE(uv.y >= 0 && uv.y <= 1) << uv.y;
        // Across and up to the top; what reaches into the ground does not count.
        frost::Bounds b = mesh->bounds();
        Vec3 extent(b.size().x, b.max.y, b.size().z);
        // The slack is 15 percent plus a fixed 0.05: a side of 2.0 may be off by 0.35, a sheet
        // 0.05 thick by 0.0575. Without the fixed part, thin axes would have almost no room.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(extent[axis], info.defaultSize[axis],
                        info.defaultSize[axis] * 0.15f + 0.05f)
                << "axis " << axis;
        // Any value turns the printout on, even an empty one, because getenv returns null only for
        // an unset variable.
        if (std::getenv("PRINT_MODEL_SIZES"))
            std::printf("%s %.2f %.2f %.2f\n", info.name, extent.x, extent.y, extent.z);
    }
}

TEST(ModelLibrary, PropsFitTheFootprintTheSceneGivesThem) {
    struct Case {
        const char* model;
        Vec3 size;
    };
    // House and Fence come both longer in x and longer in z, so a builder that ignored the
    // direction of the box would fail one of each pair.
    const Case cases[] = {{"House", {8, 5, 6}},      {"House", {5, 4, 9}},
                          {"Fence", {10, 1, 0.3f}},  {"Fence", {0.3f, 1, 8}},
                          {"Rock", {2.5f, 1.5f, 2}}, {"IcePatch", {5, 0.05f, 4}},
                          {"Porch", {4, 0.3f, 2.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.model << " " << c.size.x << "x" << c.size.y << "x" << c.size.z);
        frost::Bounds b = ModelLibrary::Get(c.model, {c.size, 0})->bounds();
        // Within a roof overhang or a fence post of the box, across and up.
        for (int axis : {0, 2})
            EXPECT_NEAR(b.size()[axis], c.size[axis], c.size[axis] * 0.1f + 1.0f)
                << "axis " << axis;
        // Height gets less slack than the sides: a House 5 high may miss by 0.8, one 8 wide by
        // 1.8.
        EXPECT_NEAR(b.max.y, c.size.y, c.size.y * 0.1f + 0.3f);
    }
}

TEST(ModelLibrary, MeshesAreSharedPerNameSizeAndVariant) {
    EXPECT_EQ(ModelLibrary::Get("Snowman"), ModelLibrary::Get("Snowman"));
    EXPECT_EQ(ModelLibrary::Get("House", {{7, 5, 6}, 1}),
              ModelLibrary::Get("House", {{7, 5, 6}, 1}));
    EXPECT_NE(ModelLibrary::Get("House", {{7, 5, 6}, 1}),
              ModelLibrary::Get("House", {{7, 5, 6}, 2}));
    // Only the width differs, 7 against 8, so size alone must be enough to get another mesh.
    EXPECT_NE(ModelLibrary::Get("House", {{7, 5, 6}, 1}),
              ModelLibrary::Get("House", {{8, 5, 6}, 1}));
    EXPECT_EQ(ModelLibrary::Get("NoSuchModel"), nullptr);
    // Named variants: the four presents differ in colour, not in shape.
    auto red = ModelLibrary::Get("PresentRed"), blue = ModelLibrary::Get("PresentBlue");
    EXPECT_EQ(red->positions, blue->positions);
    // Colours are stored in the mesh itself, so each colouring needs its own mesh even where the
    // shape is equal.
    EXPECT_NE(red->colors, blue->colors);
}

TEST(ModelLibrary, ModelsCarryThePartsTheirShadersAnimate) {
    struct Case {
        const char* model;
        std::set<int> needs;
    };
    auto p = [](MeshPart part) { return static_cast<int>(part); };
    const Case cases[] = {
        {"Tree", {p(MeshPart::Accent1), p(MeshPart::Accent2), p(MeshPart::Glow)}},
        {"Santa", {p(MeshPart::Skin)}},
        {"LanternPost", {p(MeshPart::Emission)}},
        {"Lantern", {p(MeshPart::Emission)}},
        {"Pistol", {p(MeshPart::Gauge)}},
        {"BubbleGun", {p(MeshPart::Gauge)}},
        {"Fire", {p(MeshPart::Glow)}},
        {"House", {p(MeshPart::Glow)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        std::set<int> parts = PartsOf(*ModelLibrary::Get(c.model));
        // The list is a minimum: other parts in the model do no harm.
        for (int need : c.needs) EXPECT_TRUE(parts.count(need)) << "part " << need;
    }
    // A gauge lights segment by segment: its weights run along its length.
    auto gun = ModelLibrary::Get("Sniper");
    // The set sorts and drops repeats, so its size counts distinct weights and its two ends are
    // the smallest and largest. Weights 0.1, 0.4, 0.6 and 0.9 would pass; 0 and 1 alone would not.
    std::set<float> weights;
    for (const frost::Vec2& uv : gun->uvs)
        if (static_cast<int>(uv.x) == p(MeshPart::Gauge)) weights.insert(uv.y);
    EXPECT_GE(weights.size(), 4u);
    EXPECT_LT(*weights.begin(), 0.2f);
    EXPECT_GT(*weights.rbegin(), 0.8f);
    // Trees sway from the tips: the weight grows with height.
    auto tree = ModelLibrary::Get("Tree");
    // Both keep a maximum: one swaying vertex near the ground fails the test, while one strongly
    // weighted vertex above 6 is enough for the tips. Heights between 0.5 and 6 are ignored.
    float foot = 0, tips = 0;
    for (size_t i = 0; i < tree->positions.size(); ++i) {
        if (tree->positions[i].y < 0.5f) foot = std::max(foot, tree->uvs[i].y);
        if (tree->positions[i].y > 6.0f) tips = std::max(tips, tree->uvs[i].y);
    }
    EXPECT_LT(foot, 0.05f);
    EXPECT_GT(tips, 0.85f);
}

}  // namespace
}  // namespace VELKT
