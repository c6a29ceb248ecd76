/*
 * Builds a tiled Detour navigation mesh from triangles and stores it in a cache file.
 * NavMesh::build marks the walkable triangles, lays a grid of tiles over their bounds and lets
 * several threads run buildTile, which takes each tile through the Recast stages to a block of
 * Detour data. After all threads have joined, one thread adds the blocks to the mesh, which then
 * owns them. save and load move the same blocks through a file guarded by a key and a payload
 * hash. A failed build returns null with a reason; a failed load returns only null.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/ContentHash.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace frost {

namespace {

// The cores this process may run on: a build pinned to one core uses one
// thread, not one per core of the machine.
unsigned usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    // If the affinity query fails, control falls through to the hardware count, which may be 0
    // when unknown and is therefore raised to 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

constexpr unsigned short kWalkFlag = 1;
constexpr int kVertsPerPoly = 6;
constexpr char kCacheMagic[4] = {'F', 'N', 'A', 'V'};
// Goes into both the file header and the cache key, so raising it makes older files unusable.
// Raise it when the file layout or the build steps change.
constexpr uint32_t kCacheVersion = 2;

// Written and read as raw bytes, so a change of field order, type or padding changes the file
// format.
struct CacheHeader {
    char magic[4];
    uint32_t version;
    uint64_t key;
    uint64_t payloadHash;
    uint32_t detourVersion;
    uint32_t tileCount;
    dtNavMeshParams params;
};

// Keeps Recast's first error so a failed build can say why.
class BuildContext : public rcContext {
  public:
    // Logging stays on because doLog needs the messages; timing is not used.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

  protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(message, length);
    }
};

// Frees a Recast object on every way out of buildTile, including its early returns. Copying is
// disabled because two owners would free the same pointer twice.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* value) : p(value) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

// Returns nullptr so that callers can set the message and return an empty unique_ptr in one
// statement. error may be null.
std::nullptr_t fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return nullptr;
}

// The bits needed to number v items: 1 needs 0, 5 needs 3 and 8 needs 3.
int bitsFor(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

// What every tile shares: the whole input with its triangle areas decided.
struct Job {
    // References, so the input and settings must outlive the job. The worker threads only read the
    // job.
    const NavMeshInput& input;
    const NavMeshBuildSettings& s;
    std::vector<unsigned char> areas;
    std::vector<Vec2> triMin, triMax;  // xz bounds per triangle
    Vec3 bmin, bmax;
    int tilesX = 0, tilesZ = 0;
};

// Converts world units to cells. Height and radius round up and climb rounds down, so the grid
// never grants the agent more than it has: with cells 0.25 high, a height of 1.9 becomes 8 cells
// and a climb of 0.4 becomes 1.
rcConfig tileConfig(const Job& job, int tx, int tz) {
    const NavMeshBuildSettings& s = job.s;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    // The small slack keeps a radius of exactly three cells at three.
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-3f));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // An area is divided by the area of one cell: 2 square units at cell size 0.25 are 32 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = kVertsPerPoly;
    // Recast takes 0 as no height sampling; spacings much below a cell are mapped to that.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? 0 : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    // Each tile sees a border of its neighbours, so edges match up.
    cfg.tileSize = s.tileSize;
    // The border must cover the erosion by the agent radius plus a few spare cells. With a radius
    // of 3 it is 6, so a tile of 64 cells is built on a grid of 76.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = s.tileSize + 2 * cfg.borderSize;
    const float tileWorld = s.tileSize * s.cellSize, border = cfg.borderSize * s.cellSize;
    // The grid starts one border before the tile's own corner and ends one border after it, while
    // the height range is the same for all tiles.
    cfg.bmin[0] = job.bmin.x + tx * tileWorld - border;
    cfg.bmin[1] = job.bmin.y;
    cfg.bmin[2] = job.bmin.z + tz * tileWorld - border;
    cfg.bmax[0] = job.bmin.x + (tx + 1) * tileWorld + border;
    cfg.bmax[1] = job.bmax.y;
    cfg.bmax[2] = job.bmin.z + (tz + 1) * tileWorld + border;
    return cfg;
}

// Has no destructor: data comes from Detour's allocator and must be handed to a mesh or released
// with dtFree.
struct TileResult {
    unsigned char* data = nullptr;  // null: nothing walkable in the tile
    int size = 0;
    std::string error;
};

// Voxelises one tile and carves it down to Detour tile data.
void buildTile(const Job& job, int tx, int tz, TileResult& out) {
    const NavMeshBuildSettings& s = job.s;
    const rcConfig cfg = tileConfig(job, tx, tz);
    BuildContext ctx;
    // Reads firstError only when called, so it reports what Recast logged up to the failing stage.
    auto failed = [&](const char* what) { out.error = std::string(what) + ": " + ctx.firstError; };

    const auto& verts = job.input.vertices();
    const auto& allTris = job.input.triangles();
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (size_t t = 0; t < job.areas.size(); ++t) {
        // Keeps triangles whose xz bounds touch the tile with its border. The bounds are 2D, so
        // their y is compared with the grid's z.
        if (job.triMax[t].x < cfg.bmin[0] || job.triMin[t].x > cfg.bmax[0] ||
            job.triMax[t].y < cfg.bmin[2] || job.triMin[t].y > cfg.bmax[2])
            continue;
        tris.insert(tris.end(), allTris.begin() + t * 3, allTris.begin() + t * 3 + 3);
        areas.push_back(job.areas[t]);
    }
    // A tile with nothing but obstacles or steep ground is not an error; data stays null and
    // addTiles skips it.
    if (std::find(areas.begin(), areas.end(), RC_WALKABLE_AREA) == areas.end()) return;

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch) ||
        !rcRasterizeTriangles(&ctx, &verts[0].x, static_cast<int>(verts.size()), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb))
        return failed("could not voxelise the input");
    // The order matters: low obstacles the agent can step onto become walkable first, then ledges
    // and spots without headroom are removed from what is left.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return failed("could not compact the voxels");

    // Carve before eroding, so the agent keeps its radius from obstacles too.
    std::vector<float> poly;
    for (const NavMeshInput::CarveVolume& v : job.input.carveVolumes()) {
        poly.clear();
        // Recast wants 3D points but ignores their height here, since the range is passed
        // separately; the footprint's y is the world z.
        for (Vec2 p : v.footprint) poly.insert(poly.end(), {p.x, 0.0f, p.y});
        // The range reaches one climb below the volume and one cell above it, so that ground just
        // under it and voxel rounding at its top are covered as well.
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(v.footprint.size()),
                             v.minY - s.agentMaxClimb, v.maxY + s.cellHeight, RC_NULL_AREA, *chf);
    }
    // Each step needs the one before: regions grow from the distance field, which must measure the
    // area already eroded.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return failed("could not partition the walkable area");

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dmesh))
        return failed("could not build polygons");
    // Small regions may all have been dropped, which also counts as an empty tile.
    if (pmesh->npolys == 0) return;
    // Detour stores vertex indices in 16 bits, so larger tiles cannot be represented.
    if (pmesh->nverts >= 0xffff) {
        out.error = "too many vertices in one tile; lower the tile size";
        return;
    }
    // Detour's query filter rejects polygons without a matching flag, so those outside the
    // walkable area get none.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    // Detour calls the second grid axis y; here it runs along world z.
    params.tileY = tz;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) out.error = "Detour refused a tile";
}

// Tiles go in one by one; the mesh owns (and frees) each one it accepts.
bool addTiles(dtNavMesh& mesh, std::vector<TileResult>& tiles, std::string* error) {
    bool ok = true;
    for (TileResult& t : tiles) {
        if (!t.data) continue;
        if (ok && dtStatusSucceed(mesh.addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            t.data = nullptr;
            continue;
        }
        if (ok) fail(error, "Detour could not add a tile");
        ok = false;
        dtFree(t.data);
        t.data = nullptr;
    }
    return ok;
}

}  // namespace

NavMesh::~NavMesh() {
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::build(const NavMeshInput& input, const NavMeshBuildSettings& s,
                                        std::string* error) {
    // Written as a negated conjunction so that a NaN in one of the compared sizes fails as well.
    if (!(s.cellSize > 0 && s.cellHeight > 0 && s.agentRadius >= 0 && s.agentHeight > 0 &&
          s.tileSize >= 16))
        return fail(
            error,
            "cell size, cell height and agent height must be positive, tiles 16 cells or more");
    Job job{input, s, {}, {}, {}, {}, {}, 0, 0};
    input.walkableBounds(job.bmin, job.bmax);
    // Inverted or NaN bounds both fail this comparison.
    if (!(job.bmin.x <= job.bmax.x)) return fail(error, "no walkable ground in the input");
    // Room above the highest ground for the agent, so obstacles there count,
    // and a margin of cells around, so the ground's edges lie inside the grid.
    job.bmin -= Vec3(2 * s.cellSize, s.agentHeight, 2 * s.cellSize);
    job.bmax += Vec3(2 * s.cellSize, s.agentHeight + 2 * s.cellHeight, 2 * s.cellSize);
    const float tileWorld = s.tileSize * s.cellSize;
    // Rounds up so that a partly filled last tile still exists: 100 units with tiles 16 wide give
    // 7.
    job.tilesX = std::max(1, static_cast<int>(std::ceil((job.bmax.x - job.bmin.x) / tileWorld)));
    job.tilesZ = std::max(1, static_cast<int>(std::ceil((job.bmax.z - job.bmin.z) / tileWorld)));
    const int tileCount = job.tilesX * job.tilesZ;
    const int tileBits = bitsFor(static_cast<unsigned>(tileCount));
    if (tileBits > 14)
        return fail(error, "the geometry needs too many tiles; raise the tile or cell size");

    const auto& verts = input.vertices();
    const auto& tris = input.triangles();
    const int ntris = static_cast<int>(input.triangleCount());
    job.areas.assign(ntris, RC_NULL_AREA);
    BuildContext ctx;
    // Marks triangles by slope alone and reads the vertices as one packed float array, starting at
    // the first x.
    rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, &verts[0].x, static_cast<int>(verts.size()),
                            tris.data(), ntris, job.areas.data());
    job.triMin.resize(ntris);
    job.triMax.resize(ntris);
    for (int t = 0; t < ntris; ++t) {
        // Triangles that are not walkable surfaces lose their mark but stay in the list, so they
        // are still voxelised and block the agent.
        if (input.surfaces()[t] != NavMeshInput::Surface::Walkable) job.areas[t] = RC_NULL_AREA;
        const Vec3 a = verts[tris[t * 3]], b = verts[tris[t * 3 + 1]], c = verts[tris[t * 3 + 2]];
        job.triMin[t] = {std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z})};
        job.triMax[t] = {std::max({a.x, b.x, c.x}), std::max({a.z, b.z, c.z})};
    }

    // One slot per tile, sized before the threads start, so no two threads write to the same
    // element and the vector never moves.
    std::vector<TileResult> results(tileCount);
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic counter gives each index to one thread. Index 7 in a grid 3 tiles wide is x =
        // 1, z = 2.
        for (int i = next++; i < tileCount; i = next++)
            buildTile(job, i % job.tilesX, i / job.tilesX, results[i]);
    };
    const unsigned hardware = usableCores();
    const int threads =
        std::min(tileCount, s.buildThreads > 0 ? s.buildThreads : static_cast<int>(hardware));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does a share of the work too.
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    // All results must be complete before they are read below. They are added by index, so thread
    // timing does not affect the tile order.
    for (std::thread& t : pool) t.join();

    auto mesh = std::unique_ptr<NavMesh>(new NavMesh());
    mesh->settings_ = s;
    mesh->mesh_ = dtAllocNavMesh();
    dtNavMeshParams params{};
    // Must be the same corner that tileConfig measures from, or tile coordinates and positions
    // would disagree.
    rcVcopy(params.orig, &job.bmin.x);
    params.tileWidth = params.tileHeight = tileWorld;
    params.maxTiles = tileCount;
    // Tile and polygon numbers share 22 bits, leaving 10 of a 32-bit Detour reference for its
    // salt. 50 tiles take 6 bits and leave 16, or 65536 polygons per tile; the limit of 14 tile
    // bits leaves at least 256.
    params.maxPolys = 1 << (22 - tileBits);
    std::string tileError;
    for (TileResult& t : results)
        if (!t.error.empty() && tileError.empty()) tileError = t.error;
    if (!tileError.empty() || !mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(&params)) ||
        !addTiles(*mesh->mesh_, results, error)) {
        // Releases what the mesh did not take; accepted tiles are already null here.
        for (TileResult& t : results) dtFree(t.data);
        return fail(error, tileError.empty() ? "Detour could not hold the mesh" : tileError);
    }
    return mesh;
}

NavMeshStats NavMesh::stats() const {
    NavMeshStats out;
    const dtNavMesh& mesh = *mesh_;
    bool first = true;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots that hold no tile have no header.
        if (!tile || !tile->header) continue;
        const dtMeshHeader& h = *tile->header;
        out.polygons += h.polyCount;
        out.vertices += h.vertCount;
        out.detailTriangles += h.detailTriCount;
        // Vertices are counted per tile, so one on a shared border counts in each tile that stores
        // it.
        for (int v = 0; v < h.vertCount; ++v) {
            const Vec3 p(tile->verts[v * 3], tile->verts[v * 3 + 1], tile->verts[v * 3 + 2]);
            // The first vertex seeds the box; starting from the default values could stretch it to
            // a point outside the mesh.
            out.boundsMin = first ? p : glm::min(out.boundsMin, p);
            out.boundsMax = first ? p : glm::max(out.boundsMax, p);
            first = false;
        }
    }
    return out;
}

std::string NavMesh::describe() const {
    const NavMeshStats s = stats();
    char line[256];
    std::snprintf(line, sizeof line,
                  "navmesh: %d polygons, %d vertices, %d detail triangles, bounds (%.2f, %.2f, "
                  "%.2f) .. (%.2f, %.2f, %.2f)",
                  s.polygons, s.vertices, s.detailTriangles, s.boundsMin.x, s.boundsMin.y,
                  s.boundsMin.z, s.boundsMax.x, s.boundsMax.y, s.boundsMax.z);
    return line;
}

// Hashes the settings one by one, which keeps padding bytes out of the key. A new setting that
// changes the result must be added here, or stale files would match. buildThreads is left out
// because it only divides the work.
uint64_t NavMesh::cacheKey(const NavMeshInput& input, const NavMeshBuildSettings& s) {
    ContentHash h;
    h.addValue(input.contentHash());
    for (float v : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize,
                    s.cellHeight, s.minRegionArea, s.mergeRegionArea, s.edgeMaxError,
                    s.edgeMaxLength, s.detailSampleDistance, s.detailSampleMaxError})
        h.addValue(v);
    h.addValue(s.tileSize);
    h.addValue(s.walkableLayers);
    h.addValue(s.obstacleLayers);
    h.addValue(kCacheVersion);
    return h.value();
}

std::vector<const dtMeshTile*> NavMesh::tiles() const {
    std::vector<const dtMeshTile*> out;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header && tile->dataSize > 0) out.push_back(tile);
    }
    return out;
}

// Includes each size so that the boundaries between tiles count too. load must feed its hash in
// the same order, size and then bytes.
uint64_t NavMesh::tileHash() const {
    ContentHash payload;
    for (const dtMeshTile* tile : tiles()) {
        payload.addValue(tile->dataSize);
        payload.add(tile->data, tile->dataSize);
    }
    return payload.value();
}

bool NavMesh::save(const std::filesystem::path& file, uint64_t key) const {
    const dtNavMesh& mesh = *mesh_;
    const std::vector<const dtMeshTile*> tiles = this->tiles();
    CacheHeader header{};
    std::memcpy(header.magic, kCacheMagic, sizeof kCacheMagic);
    header.version = kCacheVersion;
    header.key = key;
    header.payloadHash = tileHash();
    header.detourVersion = DT_NAVMESH_VERSION;
    header.tileCount = static_cast<uint32_t>(tiles.size());
    header.params = *mesh.getParams();

    // Write beside the target and rename, so a reader never sees half a file.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The enclosing block closes the stream before the rename, so the data has been handed
        // over by then.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (const dtMeshTile* t : tiles) {
            out.write(reinterpret_cast<const char*>(&t->dataSize), sizeof t->dataSize);
            out.write(reinterpret_cast<const char*>(t->data), t->dataSize);
        }
        if (!out.good()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

// Returns null unless the whole file fits: header, key, sizes, payload hash and Detour's own
// checks. The settings come from the caller, since the file holds only their hash within the key.
std::unique_ptr<NavMesh> NavMesh::load(const std::filesystem::path& file, uint64_t key,
                                       const NavMeshBuildSettings& settings) {
    std::ifstream in(file, std::ios::binary);
    CacheHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return nullptr;
    // These checks come before the tile list is allocated, so its length is bounded by the
    // header's own maxTiles.
    if (std::memcmp(header.magic, kCacheMagic, sizeof kCacheMagic) != 0 ||
        header.version != kCacheVersion || header.key != key ||
        header.detourVersion != DT_NAVMESH_VERSION ||
        header.tileCount > static_cast<uint32_t>(std::max(header.params.maxTiles, 0)))
        return nullptr;
    std::vector<TileResult> tiles(header.tileCount);
    ContentHash payload;
    bool ok = true;
    for (TileResult& t : tiles) {
        // Rejects sizes above 1 << 28 bytes (256 MiB), so a damaged length cannot ask for a huge
        // block.
        if (!in.read(reinterpret_cast<char*>(&t.size), sizeof t.size) || t.size <= 0 ||
            t.size > (1 << 28)) {
            ok = false;
            break;
        }
        // Must come from Detour's allocator, because the mesh later frees accepted tiles with
        // dtFree.
        t.data = static_cast<unsigned char*>(dtAlloc(t.size, DT_ALLOC_PERM));
        if (!t.data || !in.read(reinterpret_cast<char*>(t.data), t.size)) {
            ok = false;
            break;
        }
        payload.addValue(t.size);
        payload.add(t.data, t.size);
    }
    auto mesh = std::unique_ptr<NavMesh>(new NavMesh());
    mesh->settings_ = settings;
    mesh->mesh_ = dtAllocNavMesh();
    // The order matters: leftover bytes and a wrong hash are ruled out before Detour reads the
    // tile data.
    ok = ok && in.peek() == std::ifstream::traits_type::eof() &&
         payload.value() == header.payloadHash && mesh->mesh_ &&
         dtStatusSucceed(mesh->mesh_->init(&header.params)) &&
         addTiles(*mesh->mesh_, tiles, nullptr);
    // Runs on success and failure alike; only blocks the mesh did not take are still non-null.
    for (TileResult& t : tiles) dtFree(t.data);
    // The explicit move is needed because a conditional expression would otherwise try to copy the
    // unique_ptr.
    return ok ? std::move(mesh) : nullptr;
}

}  // namespace frost
