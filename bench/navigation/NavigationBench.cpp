// Navigation costs on a 100 x 100 level with 20 obstacles: the build at load,
// path queries, and a crowd update with 32 and 128 agents.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using namespace frost;

namespace {

// Times the navigation mesh build, path queries and crowd updates on one generated level. level()
// makes the geometry, Navigation or NavMesh builds from it, and meshPoints() then picks start and
// goal points on the finished mesh, so it must run after the build. Fixed seeds keep the work
// comparable between runs.
constexpr float kHalf = 50.0f;

// Rolling ground of 2 x 2 cells and 20 boxes, the same every run.
NavMeshInput level() {
    NavMeshInput input;
    // 51 vertices a side give 50 cells of 2 units, from -50 to 50: 2601 vertices and 5000
    // triangles.
    const int n = 51;
    std::vector<Vec3> verts;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float px = -kHalf + 2.0f * x, pz = -kHalf + 2.0f * z;
            verts.push_back({px, 0.4f * std::sin(px * 0.15f) * std::cos(pz * 0.11f), pz});
        }
    std::vector<int> tris;
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            // Vertices are stored row by row along x, so i + n is the neighbour one row further in
            // z. The first cell gives triangles 0, 51, 1 and 1, 51, 52; both wind so that their
            // normals point up.
            const int i = z * n + x;
            tris.insert(tris.end(), {i, i + n, i + 1, i + 1, i + n, i + n + 1});
        }
    input.addTriangles(verts, tris, NavMeshInput::Surface::Walkable);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-40, 40), size(2, 6), turn(0, 90);
    for (int i = 0; i < 20; ++i) {
        const Mat4 place = glm::translate(Mat4(1.0f), Vec3(pos(rng), 0, pos(rng))) *
                           glm::mat4_cast(angleAxis(turn(rng), kUp));
        input.addBox(place, {0, 1.5f, 0}, {size(rng), 3, size(rng)},
                     NavMeshInput::Surface::Obstacle);
    }
    return input;
}

// Random points on the mesh.
std::vector<Vec3> meshPoints(const Navigation& nav, size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-kHalf + 1, kHalf - 1);
    std::vector<Vec3> out;
    // Points with no mesh within reach are dropped and drawn again, so the result has exactly
    // count entries. The mesh must have walkable ground, or the loop never ends.
    while (out.size() < count) {
        NavMeshHit hit;
        if (nav.samplePosition({pos(rng), 0, pos(rng)}, 2, hit)) out.push_back(hit.position);
    }
    return out;
}

void BM_NavMeshBuild(benchmark::State& state) {
    const NavMeshInput input = level();
    NavMeshBuildSettings settings;
    settings.buildThreads = static_cast<int>(state.range(0));  // 0: all cores
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::build(input, settings);
        // Read inside the loop because the mesh is released at the end of each pass.
        polygons = mesh->stats().polygons;
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["polygons"] = polygons;
}
// Real time is measured because a build on several threads does work that the calling thread's CPU
// time would not show.
BENCHMARK(BM_NavMeshBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PathQueries(benchmark::State& state) {
    Scene scene("bench");
    Navigation& nav = scene.system<Navigation>();
    nav.build(level(), NavMeshBuildSettings{});
    // 2000 points make 1000 separate pairs: query i runs from point 2i to 2i + 1, the last from
    // 1998 to 1999.
    const std::vector<Vec3> points = meshPoints(nav, 2000, 11);
    NavMeshPath path;
    size_t corners = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < 1000; ++i) {
            nav.calculatePath(points[2 * i], points[2 * i + 1], path);
            corners += path.corners.size();
        }
    }
    benchmark::DoNotOptimize(corners);
    // The count is scaled by iterations, divided by time and inverted, which gives time per query:
    // a 5 ms iteration shows as 5 us.
    state.counters["perQuery"] = benchmark::Counter(
        1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PathQueries)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate(benchmark::State& state) {
    Time::reset();
    Scene scene("bench");
    Navigation& nav = scene.system<Navigation>();
    nav.build(level(), NavMeshBuildSettings{});
    const size_t n = static_cast<size_t>(state.range(0));
    const std::vector<Vec3> starts = meshPoints(nav, n, 3);
    const std::vector<Vec3> goals = meshPoints(nav, 4096, 5);
    std::vector<NavMeshAgent*> agents;
    for (size_t i = 0; i < n; ++i) {
        Object& o = scene.createObject("agent");
        o.setPosition(starts[i]);
        agents.push_back(&o.addComponent<NavMeshAgent>());
        agents.back()->setDestination(goals[i]);
    }
    size_t nextGoal = n;
    // An agent within 1 unit of its goal gets the next one, wrapping after 4096, so the crowd
    // keeps moving however long the benchmark runs. The first n goals were handed out at the
    // start, hence nextGoal begins at n.
    auto retarget = [&] {
        for (NavMeshAgent* a : agents)
            if (a->remainingDistance() < 1.0f) a->setDestination(goals[nextGoal++ % goals.size()]);
    };
    for (int i = 0; i < 60; ++i) nav.update(1.0f / 60);  // under way before timing
    for (auto _ : state) {
        nav.update(1.0f / 60);
        retarget();
    }
}
BENCHMARK(BM_CrowdUpdate)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
