// A built navigation mesh: Recast voxelises the input, Detour holds the
// polygons. Immutable once built; a scene's Navigation system queries it.
#pragma once

#include "engine/math/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshInput.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
struct dtMeshTile;

namespace frost {

struct NavMeshStats {
    int polygons = 0;
    int vertices = 0;
    int detailTriangles = 0;  // the height-detail triangles Detour samples heights from
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
};

class NavMesh {
  public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null, with the reason in `error`, when the input has no walkable ground
    // or Recast fails. An input whose ground is all carved away builds an
    // empty mesh (zero polygons) rather than failing.
    static std::unique_ptr<NavMesh> build(const NavMeshInput& input,
                                          const NavMeshBuildSettings& settings,
                                          std::string* error = nullptr);

    // Cache files: the Detour tiles behind a header holding `key`. A file with
    // another key or version, or damaged, is refused (null) and left alone.
    bool save(const std::filesystem::path& file, uint64_t key) const;
    static std::unique_ptr<NavMesh> load(const std::filesystem::path& file, uint64_t key,
                                         const NavMeshBuildSettings& settings);
    // The key cached builds use: the input's content and every setting.
    static uint64_t cacheKey(const NavMeshInput& input, const NavMeshBuildSettings& settings);

    // Hash of every tile's bytes in tile order: equal meshes, equal hashes.
    uint64_t tileHash() const;

    dtNavMesh& detour() const { return *mesh_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    NavMeshStats stats() const;
    // One line for logs and tools: counts and bounds.
    std::string describe() const;

  private:
    NavMesh() = default;
    std::vector<const dtMeshTile*> tiles() const;

    dtNavMesh* mesh_ = nullptr;
    NavMeshBuildSettings settings_;
};

}  // namespace frost
