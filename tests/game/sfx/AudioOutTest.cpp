// --audio-out of a seeded 60 s autoplay game: the recording holds the music
// throughout, with weapons and snowmen's voices over it, and never clips.
#include "app/GameOptions.h"
#include "app/GameSession.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// Level of the samples from..to (end excluded) in dB relative to full scale: an RMS of 0.1 gives
// -20. Silence gives -200 rather than the logarithm of zero, and an empty range divides by 1 and
// comes out as silence.
float rmsDb(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    double rms = std::sqrt(sum / double(std::max<size_t>(to - from, 1)));
    return rms > 0 ? float(20 * std::log10(rms)) : -200.0f;
}

// Adds up the starts of the clips whose names begin with the prefix. rfind with position 0 can
// match only at the very start, so "Music" does not count a name that merely contains it.
int started(const std::map<std::string, int>& clips, const std::string& prefix) {
    int n = 0;
    for (const auto& [name, count] : clips)
        if (name.rfind(prefix, 0) == 0) n += count;
    return n;
}

TEST(AudioOut, ASixtySecondAutoplayGameIsRecordedAudibleAndUnclipped) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "snowball-audio-out";
    // Clears what an earlier run may have left, so an old recording cannot pass for this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // These strings must outlive argv, which holds pointers into them.
    std::string data = (dir / "data").string(), wav = (dir / "run.wav").string();
    const char* argv[] = {"snowball-siege",
                          "--headless",
                          "--level",
                          "0",
                          "--autoplay",
                          "--seed",
                          "7",
                          "--max-game-seconds",
                          "60",
                          "--data-dir",
                          data.c_str(),
                          "--audio-out",
                          wav.c_str()};
    std::string error;
    snowball::GameOptions cl;
    ASSERT_EQ(snowball::GameOptions::parse(int(std::size(argv)), argv, cl, error),
              snowball::GameOptions::Parsed::Run)
        << error;
    std::map<std::string, int> clips;
    // The clock starts before the session opens, so realSeconds covers opening as well as play;
    // the tolerance below has to take that in.
    double realStart = frost::Time::unscaledTime(), realSeconds = 0;
    {
        snowball::GameSession session(cl);
        ASSERT_TRUE(session.open(error)) << error;
        session.runHeadless();
        realSeconds = frost::Time::unscaledTime() - realStart;
        ASSERT_NE(session.audio(), nullptr) << "the loopback device opened";
        // Copied out here because the session is gone by the time the counts are checked.
        clips = session.audio()->startedClips();
    }  // the recording is written as the session closes

    frost::WavData w;
    ASSERT_TRUE(frost::readWav(wav, w, error)) << error;
    ASSERT_EQ(w.channels, 2);
    // The samples of both channels alternate, so half their number is the number of frames:
    // 5,760,000 samples at 48,000 Hz last 60 s.
    float seconds = float(w.samples.size() / 2) / float(w.sampleRate);
    // The mix runs on the real clock: slow motion stretches a 60 s game.
    EXPECT_GE(seconds, 59);
    EXPECT_NEAR(seconds, realSeconds, 0.5);

    float peak = 0;
    size_t full = 0;
    for (float s : w.samples) {
        peak = std::max(peak, std::fabs(s));
        full += std::fabs(s) >= 1.0f;
    }
    EXPECT_LT(peak, 0.99f) << "headroom left";
    EXPECT_EQ(full, 0u) << "no sample at full scale";
    EXPECT_GT(rmsDb(w.samples, 0, w.samples.size()), -40) << "not silent";
    // Five seconds of both channels: 480,000 values at 48,000 Hz. A remainder shorter than a
    // window is not checked on its own, only as part of the whole recording above.
    size_t window = size_t(w.sampleRate) * 2 * 5;
    std::string figures;
    for (size_t at = 0; at + window <= w.samples.size(); at += window) {
        float db = rmsDb(w.samples, at, at + window);
        figures += " " + std::to_string(int(std::lround(db)));
        // The division comes first and is exact, so the third window, at twice the window size, is
        // reported as starting at 10 s.
        EXPECT_GT(db, -50) << "something sounds in every 5 s from " << at / window * 5 << " s";
    }
    std::printf("peak %.3f, RMS dBFS per 5 s:%s\n", peak, figures.c_str());
    for (const auto& [name, count] : clips) std::printf(" %s x%d", name.c_str(), count);
    std::printf("\n");

    EXPECT_GT(started(clips, "Music"), 0) << "music";
    EXPECT_GT(started(clips, "Shot"), 0) << "weapons";
    EXPECT_GT(started(clips, "Snowman"), 0) << "snowmen's sounds";
    EXPECT_GT(started(clips, "Wind"), 0) << "the wind";
    // A failed ASSERT returns before this and leaves the recording on disk; failed EXPECTs still
    // reach it.
    fs::remove_all(dir);
}

}  // namespace
