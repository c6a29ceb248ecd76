// A formatted lookup with one integer argument, as the overlay does for the
// score every time it changes. Goal: well under 2 microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/localization/LocalizationSystem.h"
#include "game/shared/LocalizationHelper.h"

namespace {

// Times formatted string lookups through the game's helper and through the localization system
// directly. All benchmarks share one process-wide system: the first call here initializes it and
// waits until it is ready, and later calls only switch the locale. Each benchmark therefore names
// its language before its loop, and does not depend on which one ran before.
frost::LocalizationSystem& Started(const char* language) {
    auto& system = frost::LocalizationSystem::main();
    if (!system.isInitialized()) {
        frost::log::setEchoToStderr(false);
        system.initialize(
            {frost::ContentReader::path("strings").string(), std::vector<std::string>{"en"}});
        // This thread is the one blocked here, so it must drain the main-thread queue itself; work
        // queued for it would otherwise sit untouched during the wait.
        while (!system.isInitialized()) {
            frost::MainThreadQueue::main().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    system.selectLocale(frost::Locale::fromCode(language));
    return system;
}

void BM_HelperScoreLookup(benchmark::State& state, const char* language) {
    Started(language);
    std::vector<frost::FormatArg> args(1);
    std::optional<std::string> localized;
    int score = 1000000;
    for (auto _ : state) {
        // The score changes on each pass, starting at 1000001, so no lookup repeats the previous
        // argument and the number stays long enough to need digit grouping.
        args[0] = ++score;
        const bool found = VELKT::UI::LocalizationHelper::GetLocalizedStringParamsOptimized(
            "PreloadedUI", "SCORE", localized, args);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(localized->data());
    }
}
BENCHMARK_CAPTURE(BM_HelperScoreLookup, en, "en");
BENCHMARK_CAPTURE(BM_HelperScoreLookup, fr, "fr");  // multi-byte group separator

// Same key and scores as the helper's English run but without the helper, so the difference
// between the two is what the helper adds.
void BM_SystemScoreLookup(benchmark::State& state) {
    auto& system = Started("en");
    std::vector<frost::FormatArg> args(1);
    std::string out;
    int score = 1000000;
    for (auto _ : state) {
        args[0] = ++score;
        benchmark::DoNotOptimize(system.getString("PreloadedUI", "SCORE", args, out));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SystemScoreLookup);

void BM_HelperGameTimeLookup(benchmark::State& state) {
    Started("en");
    std::vector<frost::FormatArg> args(1);
    std::optional<std::string> localized;
    int seconds = 0;
    for (auto _ : state) {
        // The argument is a duration rather than an integer, growing by one second a pass from 1
        // s.
        args[0] = std::chrono::seconds(++seconds);
        benchmark::DoNotOptimize(VELKT::UI::LocalizationHelper::GetLocalizedStringParamsOptimized(
            "PreloadedUI", "GAME_TIME", localized, args));
    }
}
BENCHMARK(BM_HelperGameTimeLookup);

}  // namespace
