// How a navigation mesh is voxelised and which agent it is carved for.
// Distances are in world units, angles in degrees.
#pragma once

#include <cstdint>

namespace frost {

struct NavMeshBuildSettings {
    // The agent the walkable area is shrunk for.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;  // highest step the agent walks up
    float agentMaxSlope = 45.0f;

    // Voxel size: smaller follows walls closer, bigger builds faster. Edges
    // land up to two cells further from walls than the agent's radius; keep
    // the radius a whole number of cells.
    float cellSize = 1.0f / 6.0f;
    float cellHeight = 0.1f;

    // The mesh is built in square tiles of this many cells, in parallel.
    int tileSize = 128;
    int buildThreads = 0;  // 0: one per hardware thread

    // Walkable patches smaller than this (square units) are dropped.
    float minRegionArea = 1.0f;
    // Regions smaller than this are merged into neighbours when possible.
    float mergeRegionArea = 16.0f;
    // How far simplified polygon edges may stray from the voxel outline.
    float edgeMaxError = 1.3f;  // in cells
    float edgeMaxLength = 12.0f;
    // Height detail: sample spacing (world units) and tolerated error.
    float detailSampleDistance = 1.0f;
    float detailSampleMaxError = 0.1f;

    // Scene gathering: colliders on these layers are walkable ground, and
    // solid (non-trigger) colliders on the obstacle layers are carved out.
    uint32_t walkableLayers = 1u << 8;
    uint32_t obstacleLayers = 1u << 0;
};

}  // namespace frost
