// The game as a whole: step cost per snowman from 8 to 256 (the whole frame,
// and what a snowman adds to the level without snowmen), level 0 loaded on
// one core (scene, navigation mesh cold and warm, first frame) and headless
// games as --headless --autoplay plays them.
#include "bench/support/Level0Fixture.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/DataFolder.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <chrono>

using namespace frost;
using VELKT::LevelManagementScript;

namespace {

// User and system time of the whole process (the navigation build's threads too).
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the rest of the calling benchmark on the first `cores` cores it may use.
class PinnedCores {
  public:
    explicit PinnedCores(int cores = 1) {
        sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int i = 0, n = 0; i < CPU_SETSIZE && n < cores; ++i)
            if (CPU_ISSET(i, &before_)) {
                CPU_SET(i, &some);
                ++n;
            }
        sched_setaffinity(0, sizeof some, &some);
    }
    ~PinnedCores() { sched_setaffinity(0, sizeof before_, &before_); }

  private:
    cpu_set_t before_;
};

// Snowmen walking to the pile and away with presents, Santa standing by.

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The thread's CPU time of a frame: a busy machine stretches the wall clock
// of a frame, far less its CPU time.
double frameCpuSeconds(bench::Level0Fixture& level, int count) {
    level.tree->snowmanMaxCount = count;
    const double start = threadCpuSeconds();
    level.frame();
    return threadCpuSeconds() - start;
}

// `count` snowmen and the waves' extras walking; none at all for 0.
void walkCrowd(bench::Level0Fixture& level, int count) {
    if (count == 0) level.tree->snowmanTemplate = {};
    level.fillCrowd(count);
}

// The same level with no snowmen, measured once: what every frame costs
// whatever the crowd.
double emptyLevelFrameCpuSeconds() {
    static const double seconds = [] {
        bench::Level0Fixture level(11, "snowball-scaling-bench", false);
        walkCrowd(level, 0);
        double sum = 0;
        const int frames = 3000;
        for (int i = 0; i < frames; ++i) {
            sum += frameCpuSeconds(level, 0);
            level.refill();
        }
        return sum / frames;
    }();
    return seconds;
}

// Arg 0 is the level alone. perSnowmanAdded is what a snowman adds to a frame,
// (frame(N) - frame(0)) / N in CPU time; framePerSnowman is the benchmark's
// time of the whole frame over the snowmen walking, the level's own cost
// included, which at a few snowmen is mostly that.
void BM_StepPerSnowman(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const double empty = count > 0 ? emptyLevelFrameCpuSeconds() : 0.0;
    bench::Level0Fixture level(11, "snowball-scaling-bench", false);
    walkCrowd(level, count);
    double snowmen = 0, cpu = 0;
    for (auto _ : state) {
        cpu += frameCpuSeconds(level, count);
        snowmen += level.tree->SnowmanCount();
        state.PauseTiming();
        level.refill();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["snowmen"] = snowmen / n;
    state.counters["frameCpuUs"] = 1e6 * cpu / n;
    if (count == 0) return;
    state.counters["framePerSnowman"] =
        benchmark::Counter(snowmen, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["emptyLevelCpuUs"] = 1e6 * empty;
    state.counters["perSnowmanAdded"] = 1e6 * (cpu / n - empty) / (snowmen / n);
}
BENCHMARK(BM_StepPerSnowman)
    ->Arg(0)
    ->RangeMultiplier(2)
    ->Range(8, 256)
    ->Unit(benchmark::kMicrosecond);

// From nothing to the first frame of level 0: components, content, the scene
// built and woken, and the first frame, which builds or loads the navigation
// mesh. First arg 0: an empty data folder (cold); 1: the folder of an earlier
// load. Second: the cores it runs on (the mesh build uses them all).
void BM_Level0LoadToFirstFrame(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    PinnedCores pinned(static_cast<int>(state.range(1)));
    const auto folder = std::filesystem::temp_directory_path() / "snowball-load-bench";
    std::filesystem::remove_all(folder);
    if (warm) bench::Level0Fixture prime(3, "snowball-load-bench-prime", false);
    for (auto _ : state) {
        state.PauseTiming();
        // Keep the navigation cache of the priming load, nothing else.
        std::filesystem::path prime =
            std::filesystem::temp_directory_path() / "snowball-load-bench-prime";
        std::unique_ptr<Scene> scene;
        snowball::prepareFreshRun(3, folder);
        std::filesystem::create_directories(folder);
        if (warm && std::filesystem::exists(prime / "navmesh"))
            std::filesystem::copy(prime / "navmesh", folder / "navmesh",
                                  std::filesystem::copy_options::recursive);
        state.ResumeTiming();
        SceneLoader loader(SceneLoader::findContentRoot());
        LoadError error;
        auto built = loader.build("Level0", error);
        if (!built) throw std::runtime_error(error.message());
        built->wake();
        scene = std::move(built->scene);
        FrameLoop loop;
        loop.frame(*scene, 1.0f / 60.0f);
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Level0LoadToFirstFrame)
    ->ArgsProduct({{0, 1}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The parts of a load on their own, on one core: the scene built and woken,
// and its navigation mesh built fresh (Arg 0) or read from the cache (Arg 1).
void BM_Level0LoadScene(benchmark::State& state) {
    PinnedCores pinned;
    for (auto _ : state) {
        snowball::prepareFreshRun(3,
                                  std::filesystem::temp_directory_path() / "snowball-load-bench");
        SceneLoader loader(SceneLoader::findContentRoot());
        LoadError error;
        auto built = loader.build("Level0", error);
        if (!built) throw std::runtime_error(error.message());
        built->wake();
        benchmark::DoNotOptimize(built->scene.get());
        state.PauseTiming();
        built.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Level0LoadScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Level0NavMesh(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    PinnedCores pinned;
    bench::Level0Fixture level(3, "snowball-navmesh-bench", false);
    Navigation& nav = level.scene->system<Navigation>();
    const NavMeshBuildSettings settings = nav.navMesh()->settings();
    const auto cache = std::filesystem::temp_directory_path() / "snowball-navmesh-bench-cache";
    std::filesystem::remove_all(cache);
    if (warm) nav.buildFromScene(settings, cache);
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            std::filesystem::remove_all(cache);
            state.ResumeTiming();
        }
        if (!nav.buildFromScene(settings, cache))
            state.SkipWithError("navigation mesh build failed");
    }
    state.counters["polygons"] = nav.navMesh()->stats().polygons;
}
BENCHMARK(BM_Level0NavMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole game of level 0 as `--headless --level 0 --autoplay --seed S` plays
// it, to game over or 600 s of game clock.
void BM_HeadlessGame(benchmark::State& state) {
    const uint64_t seed = static_cast<uint64_t>(state.range(0));
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        const auto dir = std::filesystem::temp_directory_path() / "snowball-game-bench";
        snowball::prepareFreshRun(seed, dir);
        snowball::GameOptions options;
        options.headless = true;
        options.level = "0";
        options.autoplay = true;
        options.seed = seed;
        options.maxGameSeconds = 600;
        options.dataDir = dir.string();
        snowball::GameSession session(options);
        std::string error;
        if (!session.open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        session.runHeadless();
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += processCpuSeconds() - cpuStart;
        gameSeconds += session.result()["gameTime"].get<double>();
    }
    state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["timesRealTime"] = gameSeconds / wallSeconds;
    // The same against the CPU time the process spent: steadier on a busy machine.
    state.counters["timesCpuTime"] = gameSeconds / cpuSeconds;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_HeadlessGame)
    ->DenseRange(1, 9)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
