#include "app/GameSession.h"

#include "app/ComponentRegistration.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/local/LocalGamesService.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/FontLibrary.h"
#include "game/level/AutoplayPlayer.h"
#include "game/level/LevelManagementScript.h"
#include "game/level/StartupScript.h"
#include "game/persistence/SaveFileStore.h"
#include "game/santa/SantaControlScript.h"
#include "game/ui/menu/GameSettingsAccess.h"
#include "game/ui/menu/MenuComponents.h"
#include "game/ui/menu/MenuScript.h"

#include <chrono>
#include <cstdlib>

namespace snowball {

using VELKT::LevelManagementScript;

// The desktop player's name on the local boards, until they choose one.
constexpr const char* kLocalPlayerName = "Santa";

void loadSoundClips() {
    static bool done = false;
    if (done) return;
    done = true;
    // Generated at build time into the build folder; installed beside the content.
    std::filesystem::path folder = frost::ContentReader::generatedPath("sounds");
    if (frost::AudioClips::loadFolder(folder) == 0)
        frost::log::warning("No sounds found in " + folder.string());
}

void prepareFreshRun(uint64_t seed, const std::filesystem::path& dataFolder) {
    registerAllComponents();
    loadSoundClips();
    frost::Time::reset();
    frost::Random::seed(seed);
    std::filesystem::remove_all(dataFolder);
    frost::DataFolder::setOverride(dataFolder);
    VELKT::SaveFileStore::Reset();
    LevelManagementScript::saveData.reset();
    LevelManagementScript::upgradesData.reset();
    // These runs start their games themselves.
    VELKT::UI::Menu::MenuScript::stayHidden = true;
}

static std::string sceneFor(const GameOptions& cl, bool& isLevel) {
    isLevel = !cl.level.empty();
    if (!cl.scene.empty()) return cl.scene;
    if (cl.level.empty()) return "Startup";
    if (cl.level.size() == 1 && cl.level[0] >= '0' && cl.level[0] <= '3') return "Level" + cl.level;
    return cl.level;
}

GameSession::GameSession(const GameOptions& cl) : cl_(cl) {
    registerAllComponents();
    loadSoundClips();
    // A window plays on the sound card; a recording (windowed or headless) renders
    // through the loopback device instead; a plain headless run stays silent.
    if (!cl.audioOut.empty() || !cl.headless) {
        using Out = frost::OpenAlOutput;
        std::string audioError;
        audio_ = Out::open(cl.audioOut.empty() ? Out::Mode::Device : Out::Mode::Loopback, 32,
                           audioError);
        if (!audio_) frost::log::warning("Audio failed: " + audioError + "; the game runs silent");
    }
    seed_ =
        cl.seed
            ? *cl.seed
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    frost::Random::seed(seed_);
    frost::DataFolder::setApplication("Snowball Siege", "snowball-siege");
    if (!cl.dataDir.empty()) frost::DataFolder::setOverride(cl.dataDir);

    loader_ = std::make_unique<frost::SceneLoader>(frost::SceneLoader::findContentRoot());
    VELKT::UI::Menu::MenuScript::SetSaveFileCrypto(VELKT::SaveFileCrypto::FromFileOrShipped(
        loader_->contentRoot() / "config" / "persistence.json"));
    scenes_ = std::make_unique<frost::SceneManager>(*loader_);
    firstScene_ = sceneFor(cl, startLevel_);

    frost::Application::setArguments(cl.arguments);
    VELKT::CommandLineGraphics::given = cl.graphics;
    // On desktop the games service is our local one, kept in the data folder.
    frost::GamesServiceClient::install(std::make_shared<frost::LocalGamesService>(
        frost::DataFolder::path(), loader_->contentRoot() / "config" / "local-rivals.json",
        kLocalPlayerName));
    std::string bindingsError;
    if (!frost::InputSystem::main().loadBindings(
            loader_->contentRoot() / "config" / "input-bindings.json", bindingsError))
        startupError_ = bindingsError;

    // The settings file is read once per process, as the first menu will; without
    // one the default graphics for this device apply.
    static VELKT::GameSettingsAccess settings;
    VELKT::UI::Menu::MenuScript::SetSettingsAccess(&settings);
    if (!VELKT::UI::Menu::MenuScript::LoadSettingsFile())
        LevelManagementScript::SetDefaultGraphics();

    frost::LocalizationSystem::Options strings;
    strings.stringsFolder = loader_->contentRoot() / "strings";
    // The tables load in the background; the catalogue that lists them is checked now.
    std::string catalogueText, reason;
    if (startupError_.empty() &&
        !frost::ContentReader::read(strings.stringsFolder / "locales.json", catalogueText, reason))
        startupError_ = (strings.stringsFolder / "locales.json").string() + ": " + reason;
    frost::LocalizationSystem::main().initialize(strings);
    // The start-up scene asks for the first level; it loads between frames.
    VELKT::StartupScript::loadScene = [this](const std::string& name) { pendingScene_ = name; };
    using VELKT::UI::Menu::MenuScript;
    MenuScript::loadSceneAsync = [this](const std::string& name) {
        return scenes_->loadSceneAsync(name);
    };
    MenuScript::sceneExists = [this](const std::string& name) {
        return frost::ContentReader::exists(loader_->contentRoot() / "scenes" / (name + ".json"));
    };
    // A screenshot of a named level shows the level as it is, without the
    // menu or its loading cover; the session starts the game then.
    if (startLevel_ && !cl.screenshot.empty()) MenuScript::stayHidden = true;
    // A named level starts its game by itself, as after a level choice in the menu.
    if (startLevel_) {
        MenuScript::_firstStart = false;
        MenuScript::_autoStartNext = true;
    }
    // Without a named level or a replay the built-in player works the menus too.
    VELKT::AutoplayPlayer::driveMenus = cl.autoplay && !startLevel_ && cl.replay.empty();
    // With --autoplay every scene gets the built-in player.
    if (cl.autoplay)
        scenes_->onSceneActivated = [](frost::Scene& scene) {
            scene.createObject("Autoplay").addComponent<VELKT::AutoplayPlayer>();
        };
}

GameSession::~GameSession() {
    VELKT::StartupScript::loadScene = nullptr;
    if (audio_ && !cl_.audioOut.empty()) {
        std::string error;
        if (frost::writeWav(cl_.audioOut, audio_->recording(), error))
            frost::log::info("Audio saved to: " + cl_.audioOut);
        else
            frost::log::error("Audio recording failed: " + error);
    }
    frost::InputSystem::main().onInject = nullptr;
    VELKT::UI::Menu::MenuScript::loadSceneAsync = nullptr;
    VELKT::UI::Menu::MenuScript::sceneExists = nullptr;
}

bool GameSession::open(std::string& error) {
    if (!startupError_.empty()) {
        error = startupError_;
        return false;
    }
    // No game without its UI fonts: say which file and package are missing.
    if (!frost::FontLibrary::open(error)) return false;
    if (!cl_.replay.empty() && !frost::InputTape::load(cl_.replay, replay_, error)) return false;
    if (!cl_.recordInput.empty())
        frost::InputSystem::main().onInject = [this](const frost::InputEvent& e) {
            recording_.add(framesDone_ + 1, e);
        };
    for (const frost::InputEvent& e : replay_.at(1)) frost::InputSystem::main().inject(e);
    frost::LoadError e;
    if (!scenes_->loadScene(firstScene_, &e)) {
        error = e.message();
        return false;
    }
    return true;
}

bool GameSession::afterFrame(uint64_t frame) {
    framesDone_ = frame;
    for (const frost::InputEvent& e : replay_.at(frame + 1)) frost::InputSystem::main().inject(e);
    if (audio_ && scenes_->current()) {
        audio_->update(*scenes_->current(), frost::Time::unscaledDeltaTime());
        if (audio_->mode() == frost::OpenAlOutput::Mode::Loopback)
            audio_->renderAndRecord(frost::Time::unscaledDeltaTime());
    }
    if (screenshotDone_) return false;
    if (!pendingScene_.empty()) {
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        if (!scenes_->loadScene(next)) return false;
    }
    LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
    if (tree && cl_.timeOfDay >= 0 && tree != timeSetFor_) {
        tree->SetTimeOfDay(static_cast<float>(cl_.timeOfDay));
        timeSetFor_ = tree;
    }
    if (startLevel_ && VELKT::UI::Menu::MenuScript::stayHidden && !started_ && tree && frame >= 1)
        tree->StartGame();
    if (tree && tree->IsGameStarted()) started_ = true;
    if (tree && tree->IsGameGoing() && cl_.maxGameSeconds > 0 &&
        tree->GameTime() >= cl_.maxGameSeconds)
        tree->GameOverAndSaveLevelEnd(true);
    // Headless, a finished game ends the run; in a window the game-over panel
    // shows and the run goes on until the player quits.
    if (cl_.headless && started_ && tree && tree->IsGameOver()) return false;
    if (cl_.frames > 0 && frame >= static_cast<uint64_t>(cl_.frames)) return false;
    if (frost::Application::quitRequested()) return false;
    // A scene without a level ends at --max-game-seconds of game clock.
    if (!tree && !startLevel_ && cl_.frames == 0 && cl_.maxGameSeconds > 0 &&
        frost::Time::time() >= cl_.maxGameSeconds)
        return false;
    return true;
}

void GameSession::runHeadless() {
    auto wallStart = std::chrono::steady_clock::now();
    frost::HeadlessHost host(*scenes_, frameDelta());
    frost::NullRenderer renderer;
    frost::ParticleSystem::setDrawn(false);  // nothing here draws them
    renderer.layoutUi = false;               // nor the UI
    // Poses and footsteps only matter to a recording of the sound.
    frost::Animator::setPresented(audio_ != nullptr);
    host.loop().onRender = [&] {
        if (frost::Scene* scene = scenes_->current())
            renderer.render(*scene, cl_.width, cl_.height);
        frameRendered(renderer, host.framesRun() + 1);
    };
    frost::Device::setScreenSize({cl_.width, cl_.height});
    host.loop().onInput = [] { frost::InputSystem::main().update(frost::Time::unscaledTime()); };
    // Without a named level or a limit, a headless run is a short smoke run.
    uint64_t limit = (cl_.frames > 0 || startLevel_ || cl_.maxGameSeconds > 0) ? UINT64_MAX : 600;
    uint64_t frame = 0;
    while (frame < limit) {
        host.frame();
        ++frame;
        if (!afterFrame(frame)) break;
    }
    recordRun(host.framesRun(), host.fixedStepsRun(), wallStart);
    finishPendingWork();
}

void GameSession::finishPendingWork(std::chrono::milliseconds deadline) {
    // Answers post follow-up work (an upload's answer asks for the boards), so drain
    // until nothing is left; the deadline keeps a chatty service from holding the exit.
    auto until = std::chrono::steady_clock::now() + deadline;
    frost::MainThreadQueue& queue = frost::MainThreadQueue::main();
    while (queue.pending() > 0 && std::chrono::steady_clock::now() < until) queue.drain();
}

void GameSession::frameRendered(frost::Renderer& renderer, uint64_t frame) {
    if (cl_.screenshot.empty() || screenshotDone_) return;
    if (frame < static_cast<uint64_t>(std::max(cl_.frames, 1))) return;
    screenshotDone_ = true;
    frost::PixelImage image;
    std::string error = "the " + std::string(renderer.name()) +
                        " renderer keeps no pixels (screenshots need a window)";
    if (renderer.readPixels(image) && frost::writePng(cl_.screenshot, image, error)) {
        frost::log::info("Screenshot saved to:\n" + cl_.screenshot);
    } else {
        frost::log::error("Screenshot failed: " + error);
        screenshotFailed_ = true;
    }
}

void GameSession::recordRun(uint64_t frames, uint64_t fixedSteps,
                            std::chrono::steady_clock::time_point wallStart) {
    if (!cl_.recordInput.empty()) {
        frost::InputSystem::main().onInject = nullptr;
        std::string error;
        if (!recording_.save(cl_.recordInput, error))
            frost::log::error("Input not recorded: " + error);
    }
    frames_ = frames;
    fixedSteps_ = fixedSteps;
    wallSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
}

nlohmann::ordered_json GameSession::result() const {
    nlohmann::ordered_json j;
    LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
    j["scene"] = scenes_->current() ? scenes_->current()->name() : std::string();
    j["level"] = tree ? tree->levelID : -1;
    j["seed"] = seed_;
    j["score"] = tree ? tree->Score() : 0;
    j["gameTime"] = tree ? tree->GameTime() : 0.0f;
    j["gameOver"] = tree && tree->IsGameOver();
    j["presentsAtStart"] = tree ? tree->PresentsAtStart() : 0;
    j["presentsAtEnd"] = tree ? tree->PresentCount() : 0;
    j["presentsGone"] = tree ? tree->PresentsGone() : 0;
    j["snowmenSpawned"] = tree ? tree->SnowmenSpawned() : 0;
    j["snowmenDefeated"] = tree ? tree->Statistics().defeatedSnowmans : 0;
    j["snowmenEscaped"] = tree ? tree->SnowmenEscaped() : 0;
    j["pickupsCollected"] = tree ? tree->Statistics().pickedUpPickups : 0;
    j["cookiesCollected"] = tree ? tree->CookiePickups() : 0;
    VELKT::InGameStatistics s = tree ? tree->Statistics() : VELKT::InGameStatistics{};
    j["statistics"] = {{"defeatedSnowmans", s.defeatedSnowmans},
                       {"defeatedBossSnowmans", s.defeatedBossSnowmans},
                       {"defeatedSnowmansPistol", s.defeatedSnowmansPistol},
                       {"defeatedSnowmansShotGun", s.defeatedSnowmansShotGun},
                       {"defeatedSnowmansMachineGun", s.defeatedSnowmansMachineGun},
                       {"defeatedSnowmansSniper", s.defeatedSnowmansSniper},
                       {"defeatedSnowmansFlare", s.defeatedSnowmansFlare},
                       {"mostDefeatedSnowmansSingleFlare", s.mostDefeatedSnowmansSingleFlare},
                       {"defeatedSnowmansBubble", s.defeatedSnowmansBubble},
                       {"defeatedSnowmansWhileSprinting", s.defeatedSnowmansWhileSprinting},
                       {"defeatedSnowmansWhileSlowedDown", s.defeatedSnowmansWhileSlowedDown},
                       {"defeatedSnowmansWhileSlowMotion", s.defeatedSnowmansWhileSlowMotion},
                       {"pickedUpPickups", s.pickedUpPickups},
                       {"presentsTakenToTree", s.presentsTakenToTree}};
    j["travelledMeters"] = tree && tree->santa ? tree->santa->TravelledMeters() : 0.0f;
    j["frames"] = frames_;
    j["fixedSteps"] = fixedSteps_;
    j["wallSeconds"] = wallSeconds_;
    j["saveErrors"] = VELKT::SaveFileStore::SaveErrors();
    return j;
}

}  // namespace snowball
