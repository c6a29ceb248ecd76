// A seeded game plays the same whether or not anything draws it: the same
// seeds, once headless (cosmetic work skipped) and once drawn every frame in
// an offscreen window, give the same --json result but for the wall time.
#include "app/GameSession.h"
#include "engine/app/HeadlessHost.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/level/LevelManagementScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int W = 96, H = 64;

// One folder per test process, taken before the games fork: two test runs on
// one machine must not share a data folder (the second would run without saving).
const std::filesystem::path kRunDir =
    std::filesystem::temp_directory_path() / ("snowball-drawn-test-" + std::to_string(getpid()));
// Under an emulator every drawn frame is emulated software rasterising: the
// build sets shorter games there.
#ifndef SNOWBALL_DRAWN_GAME_SECONDS
#define SNOWBALL_DRAWN_GAME_SECONDS 30
#endif
constexpr double kGameSeconds = SNOWBALL_DRAWN_GAME_SECONDS;

struct Played {
    std::string json;
    int mostParticles = 0;  // alive at once, over all systems
};

snowball::GameOptions optionsFor(uint64_t seed, const std::filesystem::path& dir) {
    snowball::prepareFreshRun(seed, dir);
    snowball::GameOptions o;
    o.headless = true;
    o.level = "0";
    o.autoplay = true;
    o.seed = seed;
    o.maxGameSeconds = kGameSeconds;
    o.dataDir = dir.string();
    o.width = W;
    o.height = H;
    return o;
}

int particlesAlive(frost::Scene& scene) {
    int n = 0;
    for (frost::ParticleSystem* p : scene.findComponents<frost::ParticleSystem>())
        n += p->particleCount();
    return n;
}

std::string withoutWallTime(nlohmann::ordered_json result) {
    result.erase("wallSeconds");
    return result.dump();
}

Played playHeadless(uint64_t seed) {
    const auto dir = kRunDir / "headless";
    snowball::GameOptions options = optionsFor(seed, dir);
    snowball::GameSession session(options);
    std::string error;
    EXPECT_TRUE(session.open(error)) << error;
    Played played;
    session.runHeadless();
    if (frost::Scene* scene = session.scenes().current())
        played.mostParticles = particlesAlive(*scene);
    played.json = withoutWallTime(session.result());
    return played;
}

Played playDrawn(uint64_t seed, frost::gl::GlRenderer& renderer) {
    const auto dir = kRunDir / "drawn";
    snowball::GameOptions options = optionsFor(seed, dir);
    snowball::GameSession session(options);
    std::string error;
    EXPECT_TRUE(session.open(error)) << error;
    Played played;
    frost::ParticleSystem::setDrawn(true);
    frost::HeadlessHost host(session.scenes());
    host.loop().onRender = [&] {
        if (frost::Scene* scene = session.scenes().current()) {
            renderer.render(*scene, W, H);
            played.mostParticles = std::max(played.mostParticles, particlesAlive(*scene));
        }
    };
    const auto start = std::chrono::steady_clock::now();
    for (uint64_t frame = 1;; ++frame) {
        host.frame();
        if (!session.afterFrame(frame)) break;
    }
    session.recordRun(host.framesRun(), host.fixedStepsRun(), start);
    played.json = withoutWallTime(session.result());
    return played;
}

// A game leaves process-wide state behind (clocks, statics, the particle
// seed serial), so each one plays in a process of its own, as the game does.
Played inChild(const std::function<Played()>& play) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Played played = play();
        const std::string out = std::to_string(played.mostParticles) + "\n" + played.json;
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    close(fds[1]);
    std::string in;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        in.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game process failed";
    Played played;
    const size_t line = in.find('\n');
    if (line == std::string::npos) return played;
    played.mostParticles = std::stoi(in.substr(0, line));
    played.json = in.substr(line + 1);
    return played;
}

Played drawnInChild(uint64_t seed) {
    return inChild([seed] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        auto window = frost::WindowHost::create({"drawn game test", W, H, false}, error);
        EXPECT_TRUE(window) << error;
        auto renderer = window ? frost::gl::GlRenderer::create(error) : nullptr;
        EXPECT_TRUE(renderer) << error;
        if (!renderer) return Played{};
        renderer->setPacing(false);
        Played played = playDrawn(seed, *renderer);
        renderer.reset();  // before its context
        return played;
    });
}

TEST(DrawnAndHeadless, SeededGamesGiveTheSameResult) {
    for (uint64_t seed : {1u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Played drawn = drawnInChild(seed);
        const Played headless = inChild([seed] { return playHeadless(seed); });
        ASSERT_NE(drawn.json.find("\"gameTime\""), std::string::npos);
        EXPECT_EQ(drawn.json, headless.json);
        // The drawn game really simulated particles, the headless one held none.
        EXPECT_GT(drawn.mostParticles, 0);
        EXPECT_EQ(headless.mostParticles, 0);
    }
    std::filesystem::remove_all(kRunDir);
}

}  // namespace
