/*
 * Hands out shared meshes by model name and turns a height field into a terrain mesh. Get finds
 * the name in a fixed table and runs that entry's builder only when the process-wide cache has no
 * mesh for the same name and parameters. Terrain bypasses the cache and builds anew on each call:
 * it colours the land face by face, adds a sheet of sea, lets the builder weld the result and then
 * replaces the land's flat normals with smooth ones.
 */
#include "game/art/ModelLibrary.h"

#include "engine/math/Perlin.h"
#include "engine/physics/Collider.h"
#include "game/art/ModelBuilders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace VELKT {
namespace {

using frost::Vec3;

// Created on first use, so it is ready whatever the order of static initialization. Nothing locks
// it: calls that reach it must not overlap across threads.
std::map<std::string, frost::MeshHandle, std::less<>>& Cache() {
    static std::map<std::string, frost::MeshHandle, std::less<>> cache;
    return cache;
}

std::string CacheKey(std::string_view name, const ModelParams& p) {
    char buffer[96];
    // Sizes are rounded to three decimals, so 0.5001 and 0.5004 share one mesh.
    std::snprintf(buffer, sizeof buffer, "/%.3f/%.3f/%.3f/%d", p.size.x, p.size.y, p.size.z,
                  p.variant);
    return std::string(name) + buffer;
}

// Repeatable noise from 0 to 1 inclusive: the same pair gives the same value on every build. The
// arithmetic is unsigned, so overflow wraps harmlessly.
float Hash(int a, int b) {
    uint32_t h = static_cast<uint32_t>(a) * 2246822519u ^ static_cast<uint32_t>(b) * 3266489917u;
    h ^= h >> 15;
    h *= 668265263u;
    return static_cast<float>((h ^ (h >> 13)) & 0xffffu) / 65535.0f;
}

}  // namespace

const std::vector<ModelInfo>& ModelLibrary::All() {
    using namespace Models;
    // Names must be unique, since Find returns the first match. The material names are those
    // defined in RegisterGameMaterials. A trailing number is the variant that Get adds to the
    // caller's.
    static const std::vector<ModelInfo> models = {
        {"Tree", "Foliage", {4.5f, 6.7f, 4.5f}, Tree},
        {"Pine", "Foliage", {2.6f, 3.9f, 2.6f}, Pine},
        {"Snowman", "Snowman", {1.85f, 2.33f, 1.1f}, Snowman},
        {"Santa", "Standard", {1.2f, 2.15f, 1.0f}, Santa},
        {"SantaBody", "Standard", {0.77f, 1.06f, 0.98f}, SantaBody},
        {"SantaHead", "Standard", {0.43f, 0.84f, 0.49f}, SantaHead},
        {"SantaArmRight", "Standard", {0.35f, 0.04f, 0.37f}, SantaArm, 0},
        {"SantaArmLeft", "Standard", {0.35f, 0.04f, 0.37f}, SantaArm, 1},
        {"SantaLeg", "Standard", {0.2f, 0.0f, 0.3f}, SantaLeg},
        {"PresentRed", "Standard", {0.5f, 0.34f, 0.5f}, Present, 0},
        {"PresentGreen", "Standard", {0.5f, 0.34f, 0.5f}, Present, 1},
        {"PresentBlue", "Standard", {0.5f, 0.34f, 0.5f}, Present, 2},
        {"PresentGold", "Standard", {0.5f, 0.34f, 0.5f}, Present, 3},
        {"PickupBoxRed", "Standard", {0.76f, 0.88f, 0.76f}, PickupBox, 0},
        {"PickupBoxGold", "Standard", {0.76f, 0.88f, 0.76f}, PickupBox, 1},
        {"Cookie", "Standard", {0.66f, 0.33f, 0.14f}, Cookie},
        {"Snowball", "Snow", {0.24f, 0.12f, 0.24f}, Snowball},
        {"Flare", "Standard", {0.13f, 0.06f, 0.3f}, FlareShell},
        {"Bubble", "Glossy", {4.4f, 1.2f, 4.3f}, Bubble},
        {"Pistol", "Glossy", {0.1f, 0.11f, 0.44f}, Weapon, 0},
        {"ShotGun", "Glossy", {0.15f, 0.12f, 0.65f}, Weapon, 1},
        {"MachineGun", "Glossy", {0.12f, 0.12f, 0.71f}, Weapon, 2},
        {"Sniper", "Glossy", {0.09f, 0.19f, 0.9f}, Weapon, 3},
        {"FlareGun", "Glossy", {0.12f, 0.12f, 0.37f}, Weapon, 4},
        {"BubbleGun", "Glossy", {0.14f, 0.21f, 0.35f}, Weapon, 5},
        {"House", "Standard", {7.6f, 5.5f, 7.0f}, House},
        {"Porch", "Standard", {4.0f, 0.34f, 2.9f}, Porch},
        {"Fence", "Standard", {10.2f, 1.06f, 0.21f}, Fence},
        {"Rock", "Snow", {2.8f, 1.8f, 2.2f}, Rock},
        {"IcePatch", "Ice", {4.7f, 0.04f, 4.05f}, IcePatch},
        {"Lantern", "Standard", {0.16f, 0.22f, 0.18f}, Lantern},
        {"LanternPost", "Standard", {0.6f, 2.3f, 0.28f}, LanternPost},
        {"Fire", "Standard", {1.5f, 1.0f, 1.5f}, Fire},
        {"Street", "Snow", {6.0f, 0.03f, 40.0f}, Street},
        {"Dog", "Standard", {0.37f, 1.02f, 1.47f}, Dog},
        {"Wolf", "Standard", {0.56f, 1.23f, 2.13f}, Wolf},
        {"Bear", "Standard", {1.02f, 1.68f, 2.58f}, Bear},
        {"Cat", "Standard", {0.19f, 0.47f, 0.75f}, Cat},
        {"Fox", "Standard", {0.24f, 0.77f, 1.58f}, Fox},
        {"Hare", "Standard", {0.24f, 0.57f, 0.64f}, Hare},
    };
    return models;
}

const ModelInfo* ModelLibrary::Find(std::string_view name) {
    for (const ModelInfo& m : All())
        if (name == m.name) return &m;
    return nullptr;
}

frost::MeshHandle ModelLibrary::Get(std::string_view name, ModelParams params) {
    const ModelInfo* info = Find(name);
    // An unknown name gives a null handle and leaves the cache untouched.
    if (!info) return nullptr;
    std::string key = CacheKey(name, params);
    auto it = Cache().find(key);
    if (it != Cache().end()) return it->second;
    // The key above was made with the caller's own variant, which is enough because the name is
    // part of it. Asking "PresentGreen" (1) for variant 1 builds variant 2, the blue paper, still
    // cached under the green name.
    params.variant += info->variant;
    frost::MeshHandle mesh = info->build(params);
    // Builders shared by several entries use one common name, such as "Present", so the entry's
    // name replaces it.
    mesh->name = info->name;
    Cache().emplace(std::move(key), mesh);
    return mesh;
}

// Only the cache's own handles go: meshes still held elsewhere live on, and the next Get builds a
// separate copy.
void ModelLibrary::ClearCache() {
    Cache().clear();
}

frost::MeshHandle ModelLibrary::Terrain(const frost::TerrainCollider& terrain) {
    int nx = terrain.resolutionX(), nz = terrain.resolutionZ();
    const std::vector<float>& h = terrain.heights();
    MeshBuilder b;
    // Without at least one full cell and a height for every grid point the builder stays empty,
    // and the caller gets an empty mesh rather than null.
    if (nx >= 2 && nz >= 2 && h.size() == static_cast<size_t>(nx) * static_cast<size_t>(nz)) {
        // nx points span nx - 1 cells, so 101 points over 100 units lie 1 apart. The y of the
        // terrain's size is its extent along z.
        float sx = terrain.size().x / static_cast<float>(nx - 1),
              sz = terrain.size().y / static_cast<float>(nz - 1);
        auto at = [&](int x, int z) {
            return Vec3(
                static_cast<float>(x) * sx,
                h[static_cast<size_t>(z) * static_cast<size_t>(nx) + static_cast<size_t>(x)],
                static_cast<float>(z) * sz);
        };
        frost::Color snow = Models::Palette::Snow(), shade = Models::Palette::SnowShade();
        frost::Color shore = Srgb(0x9A968C), seabed = Srgb(0x41606A);
        // Same split as the collider's triangles, so what you see is what you stand on.
        // Drifts of bluer snow over large areas, a faint grain per face.
        auto face = [&](Vec3 a, Vec3 bb, Vec3 c, float grain) {
            Vec3 m = (a + bb + c) / 3.0f;
            float drift = frost::smoothStep(
                0.35f, 0.75f, frost::perlinNoise(m.x * 0.08f + 3.1f, m.z * 0.08f + 7.7f));
            frost::Color base = frost::lerp(snow, shade, drift * 0.7f + grain * 0.03f);
            // Snow slides off cliffs: faces too steep to walk show the rock.
            Vec3 n = glm::normalize(glm::cross(bb - a, c - a));
            // n.y is the cosine of the slope: no rock from 0.72 up (about 44 degrees), half at
            // 0.62, all rock at 0.52 and below (about 59 degrees).
            float cliff = frost::smoothStep(0.0f, 1.0f, (0.72f - std::fabs(n.y)) / 0.2f);
            if (cliff > 0)
                base = frost::lerp(base, frost::lerp(Srgb(0x6E7580), Srgb(0x8A909A), grain), cliff);
            // Snow or rock fades into shore between -0.9 and -1.15; at -1.025 the mix is even.
            if (m.y < -0.9f) base = frost::lerp(shore, base, frost::clamp01((m.y + 1.15f) / 0.25f));
            // Replaces the colour outright, but without a visible step: at -1.3 the line above has
            // already reached pure shore. From there it deepens to seabed at -2.0.
            if (m.y < -1.3f) base = frost::lerp(seabed, shore, frost::clamp01((m.y + 2.0f) / 0.7f));
            b.SetColor(base);
            b.Triangle(a, bb, c);
        };
        for (int z = 0; z + 1 < nz; ++z)
            for (int x = 0; x + 1 < nx; ++x) {
                // Doubling x gives the two triangles of a cell different grains.
                face(at(x, z), at(x, z + 1), at(x + 1, z), Hash(x * 2, z));
                face(at(x + 1, z), at(x, z + 1), at(x + 1, z + 1), Hash(x * 2 + 1, z));
            }
        // The sea: a wide sheet just under the shore line, reaching the horizon,
        // in cells small enough for fog worked out at the corners.
        Vec3 centre(terrain.size().x * 0.5f, -1.05f, terrain.size().y * 0.5f);
        const float reach = 400.0f;
        const int cells = 20;
        float step = 2.0f * reach / static_cast<float>(cells);
        b.SetColor(Srgb(0x1F4F66));
        // The part stays set for all that follows, so the land has to be added first. The normal
        // pass below uses it to skip the sea.
        b.SetPart(frost::MeshPart::Water);
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j) {
                Vec3 a = centre + Vec3(-reach + step * static_cast<float>(i), 0,
                                       -reach + step * static_cast<float>(j));
                b.Quad(a, a + Vec3(0, 0, step), a + Vec3(step, 0, step), a + Vec3(step, 0, 0));
            }
    }
    // Welding still sees the flat normals and face colours, so corners of differing faces stay
    // separate and keep their own colour after smoothing.
    frost::MeshHandle mesh = b.Build("Terrain");
    if (nx >= 2 && nz >= 2 && h.size() == static_cast<size_t>(nx) * static_cast<size_t>(nz)) {
        // Shaded as one smooth snowfield rather than a floor of tiles: each
        // vertex takes the slope of the heights around its grid point.
        float sx = terrain.size().x / static_cast<float>(nx - 1),
              sz = terrain.size().y / static_cast<float>(nz - 1);
        auto height = [&](int x, int z) {
            // Past the rim the edge point stands in for its missing neighbour, which halves the
            // slope measured there.
            x = std::clamp(x, 0, nx - 1);
            z = std::clamp(z, 0, nz - 1);
            return h[static_cast<size_t>(z) * static_cast<size_t>(nx) + static_cast<size_t>(x)];
        };
        for (size_t i = 0; i < mesh->positions.size(); ++i) {
            if (static_cast<int>(mesh->uvs[i].x) == static_cast<int>(frost::MeshPart::Water))
                continue;
            // No transform was pushed, so dividing by the spacing gives back the grid index;
            // rounding absorbs float error, as 1.5 at spacing 0.5 gives 3.
            int x = static_cast<int>(std::lround(mesh->positions[i].x / sx));
            int z = static_cast<int>(std::lround(mesh->positions[i].z / sz));
            // Central differences scaled by 2 * sx, which avoids dividing by the x spacing; sx /
            // sz corrects for cells that are not square. With spacing 1 and heights 0 and 2 on
            // either side in x, the normal is (-2, 2, 0), leaning 45 degrees away from the rise.
            Vec3 n(height(x - 1, z) - height(x + 1, z), 2.0f * sx,
                   (height(x, z - 1) - height(x, z + 1)) * sx / sz);
            mesh->normals[i] = frost::normalized(n);
        }
        // Build marked the mesh before its normals were rewritten, so it is marked again.
        mesh->markChanged();
    }
    return mesh;
}

}  // namespace VELKT
