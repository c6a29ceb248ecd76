/*
 * Checks the quality level table from three sides: the shipped JSON against the compiled-in copy,
 * the parser against damaged versions of that JSON, and lookups outside the range. Parse() fills a
 * list passed in by the caller and explains a refusal in a separate error string, so the tests can
 * inspect both.
 */
#include "engine/core/ContentReader.h"
#include "game/shared/QualityLevels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using VELKT::QualityLevel;
using VELKT::QualityLevels;

// A file that cannot be opened gives an empty string, not an error at this point.
std::string ShippedText() {
    std::ifstream in(frost::ContentReader::root() / "config" / "quality-levels.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Once the parsed levels equal the built-in ones, the thresholds checked below hold for both
// sources.
TEST(QualityLevels, ShippedFileMatchesTheBuiltInTableAndItsThresholds) {
    std::vector<QualityLevel> levels;
    std::string error;
    ASSERT_TRUE(QualityLevels::Parse(ShippedText(), levels, error)) << error;
    EXPECT_EQ(levels, QualityLevels::BuiltIn()) << "a missing file must not change the game";
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        SCOPED_TRACE(i);
        const QualityLevel& q = levels[static_cast<size_t>(i)];
        EXPECT_EQ(q.volumetricFog, i > 0) << "level 0 uses distance fog";
        EXPECT_EQ(q.snowfallNoise, i > 0);
        EXPECT_EQ(q.snowfallCollidesWithWorld, i > 1);
        EXPECT_EQ(q.shadows, i > 0);
        EXPECT_EQ(q.postProcessing, i > 1);
        EXPECT_EQ(q.physicsRateSwitch, i <= 1);
    }
    EXPECT_FLOAT_EQ(levels[0].defaultResolutionScale, 0.66f);
    EXPECT_FLOAT_EQ(levels[1].defaultResolutionScale, 0.8f);
    EXPECT_FLOAT_EQ(levels[2].defaultResolutionScale, 1.0f);
}

TEST(QualityLevels, BadFilesAreRefusedWithTheirPlace) {
    std::string shipped = ShippedText();
    // Changes the first match only, which is why the expected paths point to level 0. If the
    // shipped text no longer contains the pattern, find() returns npos and replace() throws, so
    // the case cannot pass unnoticed.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = shipped;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"{ \"levels\": [", "malformed JSON"},
        {"{ \"levels\": [] }", "/levels: expected 6 levels"},
        {replaced("\"fog\": \"distance\"", "\"fog\": \"thick\""),
         "/levels/0/fog: expected \"volumetric\" or \"distance\""},
        {replaced("\"renderScale\": 0.75", "\"renderScale\": 0"),
         "/levels/0/renderScale: expected a number"},
        {replaced("\"shadows\": false", "\"shadow\": false"), "/levels/0/shadow: unknown key"},
        {replaced("\"postProcessing\": false,", ""), "/levels/0/postProcessing: missing"},
    };
    for (const Case& c : cases) {
        // Starts from a known table, so that any partial write by a failed parse shows up in the
        // comparison.
        std::vector<QualityLevel> levels = QualityLevels::BuiltIn();
        std::string error;
        EXPECT_FALSE(QualityLevels::Parse(c.text, levels, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(levels, QualityLevels::BuiltIn()) << "a refused file leaves the table";
    }
}

TEST(QualityLevels, LevelsOutsideTheTableClamp) {
    QualityLevels::Reset();
    // With six levels, -3 is held at entry 0 and 9 at entry 5.
    EXPECT_EQ(QualityLevels::Count(), 6);
    EXPECT_EQ(QualityLevels::Get(-3).name, "Very Low");
    EXPECT_EQ(QualityLevels::Get(9).name, "Ultra");
}

}  // namespace
