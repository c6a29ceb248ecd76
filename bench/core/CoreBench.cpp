// Update dispatch per component, and cloning plus destroying a 20-object template.
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

using namespace frost;

namespace {

// The update is a single addition, so the time measured is mostly the cost of reaching it.
struct Spinner : Component {
    float angle = 0;
    void update() override { angle += 0.01f; }
};

struct Part : Component {
    float speed = 1;
    Ref<Object> head;
    void reflect(Fields& f) override { f("speed", speed)("head", head); }
};

void BM_UpdateDispatch(benchmark::State& state) {
    Time::reset();
    Scene scene("bench");
    FrameLoop loop;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) scene.createObject("o").addComponent<Spinner>();
    // The zero-length frame gets the starts over with before the timed loop, which then calls
    // runUpdate alone.
    loop.frame(scene, 0);  // starts
    for (auto _ : state) scene.runUpdate(0.016f);
    state.SetItemsProcessed(state.iterations() * n);
    // Rate and invert together turn the count into time per component: 10000 updates in 100 us
    // read as 10 ns.
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// Times the whole frame loop over as many spinners as BM_UpdateDispatch, so the two can be
// compared.
void BM_FullFrame(benchmark::State& state) {
    Time::reset();
    Scene scene("bench");
    FrameLoop loop;
    for (int i = 0; i < 10000; ++i) scene.createObject("o").addComponent<Spinner>();
    for (auto _ : state) loop.frame(scene, 1.0f / 60.0f);
}
BENCHMARK(BM_FullFrame);

void BM_InstantiateAndDestroy20(benchmark::State& state) {
    Time::reset();
    Scene storage("templates", Scene::Mode::Dormant);
    Object& root = storage.createObject("root");
    Object* parent = &root;
    for (int i = 1; i < 20; ++i) {
        // Every fourth part hangs from the root and the others from the part before, giving five
        // chains: 1 to 3, 4 to 7, 8 to 11, 12 to 15 and 16 to 19. With the root that makes 20
        // objects, and each part also refers back to the root.
        Object& o = storage.createObject("part", i % 4 == 0 ? &root : parent);
        o.addComponent<Part>().head = root;
        parent = &o;
    }
    Scene scene("bench");
    for (auto _ : state) {
        Object& clone = scene.instantiate(root, Vec3(1, 0, 0), Quat(1, 0, 0, 0));
        scene.destroy(clone);
        // Ends the frame in every pass, so its cost is timed along with the clone and the destroy.
        scene.endFrame();
    }
}
BENCHMARK(BM_InstantiateAndDestroy20);

}  // namespace
