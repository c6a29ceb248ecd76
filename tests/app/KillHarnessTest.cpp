// Crash safety of a real game: SIGKILL a headless game at random moments around its
// game over, again and again, into one data folder. After every kill both save files
// must open to whole, well-formed texts and no total may go backwards.
// SNOWBALL_KILLS sets the number of kills (a short run here; scripts/kill-harness
// runs thousands).
#include "tests/app/GameProcess.h"

#include "game/persistence/SaveData.h"
#include "game/persistence/SaveFileCrypto.h"
#include "game/persistence/SaveFileEnvelope.h"
#include "game/persistence/TextSplit.h"
#include "game/persistence/UpgradesData.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <thread>

namespace app_test {
namespace {

using VELKT::SaveData;
using VELKT::UpgradesData;

// The file's text when it opens whole, else a description of what is wrong.
struct Opened {
    bool present = false;
    std::optional<std::string> text;
    std::string problem;
};

// Read as bytes, never through the game's own loader: that would take the data
// folder's lock and keep the game from saving.
Opened Open(const std::filesystem::path& file) {
    Opened o;
    std::ifstream in(file, std::ios::binary);
    if (!in) return o;
    o.present = true;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    o.text = VELKT::SaveFileEnvelope::Open(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
        VELKT::SaveFileCrypto::Shipped());
    if (!o.text) o.problem = "does not decrypt (" + std::to_string(bytes.size()) + " bytes)";
    return o;
}

// A whole text is exactly what its data writes back: every line there, none cut.
template <typename Data>
bool WellFormed(const std::string& text) {
    return !text.empty() && text.back() == '\n' &&
           Data(VELKT::TextSplit::Split(text, '\n')).ToString() == text;
}

struct Totals {
    int64_t plays = 0, score = 0;
    double time = 0;
    uint64_t defeated = 0;
    int32_t cookies = 0;
};

int EnvCount(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::max(1, std::atoi(value)) : fallback;
}

std::vector<std::string> GameArgs(const std::filesystem::path& data, int seed) {
    return {"--headless",         "--level", "0",          "--seed",     std::to_string(seed),
            "--max-game-seconds", "2",       "--data-dir", data.string()};
}

TEST(KillHarness, GamesKilledAroundGameOverNeverDamageOrRewindTheSaves) {
    const int kills = EnvCount("SNOWBALL_KILLS", 40);
    frost::test::TempFolder data;
    using Clock = std::chrono::steady_clock;

    // How long a whole run takes here: the kills aim at its last part, where the
    // game over saves both files and the services' work finishes.
    // The fastest of a few runs: the first ones pay for cold caches, and a kill
    // aimed past a fast game's end kills nothing.
    double runSeconds = 1e9;
    for (int i = 0; i < 5; ++i) {
        auto start = Clock::now();
        ASSERT_EQ(RunGame(GameArgs(data.path(), 1000 + i)), 0);
        runSeconds =
            std::min(runSeconds, std::chrono::duration<double>(Clock::now() - start).count());
    }

    std::mt19937 random(20261225);
    std::uniform_real_distribution<double> moment(0.2 * runSeconds, 1.1 * runSeconds);
    Totals last;
    bool recordsSeen = false, upgradesSeen = false;
    int killed = 0, finished = 0, changed = 0;
    for (int round = 0; round < kills; ++round) {
        pid_t game = StartGame(GameArgs(data.path(), round));
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        ::kill(game, SIGKILL);
        int status = WaitFor(game);
        (status == 128 + SIGKILL ? killed : finished) += 1;
        ASSERT_TRUE(status == 0 || status == 128 + SIGKILL) << "round " << round << ": " << status;

        Opened records = Open(data / "records");
        Opened upgrades = Open(data / "upgrades");
        ASSERT_TRUE(records.present || !recordsSeen) << "round " << round << ": records vanished";
        ASSERT_TRUE(upgrades.present || !upgradesSeen)
            << "round " << round << ": upgrades vanished";
        Totals now = last;
        if (records.present) {
            recordsSeen = true;
            ASSERT_TRUE(records.text) << "round " << round << ": records " << records.problem;
            ASSERT_TRUE(WellFormed<SaveData>(*records.text)) << "round " << round << ":\n"
                                                             << *records.text;
            SaveData d(VELKT::TextSplit::Split(*records.text, '\n'));
            now.plays = d.Plays();
            now.score = d.TotalScore();
            now.time = d.TotalTime();
            now.defeated = d.DefeatedSnowmans();
        }
        if (upgrades.present) {
            upgradesSeen = true;
            ASSERT_TRUE(upgrades.text) << "round " << round << ": upgrades " << upgrades.problem;
            ASSERT_TRUE(WellFormed<UpgradesData>(*upgrades.text)) << "round " << round << ":\n"
                                                                  << *upgrades.text;
            now.cookies = UpgradesData(VELKT::TextSplit::Split(*upgrades.text, '\n')).Cookies;
        }
        ASSERT_GE(now.plays, last.plays) << "round " << round;
        ASSERT_GE(now.score, last.score) << "round " << round;
        ASSERT_GE(now.time, last.time) << "round " << round;
        ASSERT_GE(now.defeated, last.defeated) << "round " << round;
        ASSERT_GE(now.cookies, last.cookies) << "round " << round;
        if (now.plays != last.plays) ++changed;
        last = now;
    }
    std::printf(
        "[ kills    ] %d rounds: %d killed, %d finished first, %d saved a game; %lld games in "
        "the records; a whole run takes %.3f s\n",
        kills, killed, finished, changed, static_cast<long long>(last.plays), runSeconds);
    RecordProperty("killed", killed);
    EXPECT_TRUE(recordsSeen && upgradesSeen);
    EXPECT_GT(killed, 0);
}

}  // namespace
}  // namespace app_test
