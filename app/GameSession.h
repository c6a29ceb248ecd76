// One run of the game as the command line asks for it: content and components
// set up, the first scene chosen and loaded, a game started when a level was
// named, the frames run, and the result gathered for --json.
#pragma once

#include "app/ComponentRegistration.h"
#include "app/GameOptions.h"
#include "engine/app/HeadlessHost.h"
#include "engine/input/InputTape.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace frost {
class OpenAlOutput;
}

namespace snowball {

class GameSession {
  public:
    explicit GameSession(const GameOptions& options);
    ~GameSession();

    // Loads the first scene; false (and the reason in `error`) when it is refused.
    bool open(std::string& error);
    // Runs headless until the game is over, --max-game-seconds or --frames.
    void runHeadless();
    // The run's result as the --json object.
    nlohmann::ordered_json result() const;

    frost::SceneManager& scenes() { return *scenes_; }
    const frost::OpenAlOutput* audio() const { return audio_.get(); }
    const std::string& firstScene() const { return firstScene_; }
    uint64_t seed() const { return seed_; }

    // Called once per frame after the frame ran: starts a named level's game
    // once its scene has started, and ends it at --max-game-seconds. True
    // while the run should go on.
    bool afterFrame(uint64_t frame);
    // Called after each frame was drawn: with --screenshot, the frame numbered
    // --frames (the first without it) is written as PNG and the run ends.
    void frameRendered(frost::Renderer& renderer, uint64_t frame);
    bool screenshotFailed() const { return screenshotFailed_; }
    // Lets the work still queued when the loop ends run before the process exits: the
    // game over's score uploads and achievements. Bounded by a short real-time deadline.
    void finishPendingWork(std::chrono::milliseconds deadline = std::chrono::milliseconds(2000));
    // Keeps a run's counts for the result (the window host reports its own).
    void recordRun(uint64_t frames, uint64_t fixedSteps,
                   std::chrono::steady_clock::time_point wallStart);
    // Recorded and replayed runs, and runs given --fps, count every frame as
    // frameDelta(), with or without a window.
    bool fixedFrames() const {
        return !cl_.recordInput.empty() || !cl_.replay.empty() || cl_.fps > 0;
    }
    float frameDelta() const { return 1.0f / static_cast<float>(cl_.fps > 0 ? cl_.fps : 60); }

  private:
    const GameOptions& cl_;
    std::unique_ptr<frost::SceneLoader> loader_;
    std::unique_ptr<frost::SceneManager> scenes_;
    std::string firstScene_;
    uint64_t seed_ = 0;
    bool startLevel_ = false;
    bool started_ = false;
    uint64_t frames_ = 0, fixedSteps_ = 0;
    double wallSeconds_ = 0;
    std::string pendingScene_;
    std::unique_ptr<frost::OpenAlOutput> audio_;  // none: a silent run
    std::string startupError_;                    // a content file the game cannot run without
    const void* timeSetFor_ = nullptr;  // the controller whose day was set from --time-of-day
    bool screenshotDone_ = false, screenshotFailed_ = false;
    // --replay and --record-input; `framesDone_` is the last frame that ran.
    frost::InputTape replay_, recording_;
    uint64_t framesDone_ = 0;
};

// Makes the game's sounds known by name (lengths now, samples on first play).
void loadSoundClips();

// The state of a new process for tools, benchmarks and tests that load levels
// one after another: components registered, clocks reset, the random source
// seeded, an emptied data folder in use and no save data loaded yet.
void prepareFreshRun(uint64_t seed, const std::filesystem::path& dataFolder);

}  // namespace snowball
