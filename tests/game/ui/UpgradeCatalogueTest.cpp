// The shipped upgrade catalogue against what it must agree with: the
// achievement for buying everything, the levels the gameplay tables tell
// apart, and the string tables; and the parser's refusals.
#include "engine/core/ContentReader.h"
#include "game/persistence/GameModificationUpgrades.h"
#include "game/services/ServicesBase.h"
#include "game/ui/menu/UpgradeCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/localization/StringDatabase.h"
#include "tests/game/ui/LocalizationStart.h"

namespace VELKT::UI::Menu {
namespace {

// All twenty-nine values, so two levels compare as a whole.
std::vector<double> Values(int32_t kind, int32_t level) {
    // Starts from nothing bought and buys the kind level times, so level 0 gives the base values.
    // A level may lie beyond what is sold, which the plateau test below uses.
    UpgradesData data;
    for (int32_t i = 0; i < level; ++i) data.IncreaseUpgrade(kind);
    const GameModificationUpgrades m(data);
    // Comparison is exact, which works because equal levels run through equal calculations. A
    // gameplay value added to GameModificationUpgrades belongs in this list too; otherwise a level
    // that changes only that value would count as selling nothing.
    return {m.SantaDaySpeed(),
            m.SantaNightSpeed(),
            m.LanternDamage(),
            m.LanternRange(),
            m.PickupInterval(),
            m.SnowmanSpeedWithPresent(),
            m.PistolReload(),
            m.PistolRange(),
            m.ShotgunReload(),
            m.ShotgunRange(),
            double(m.ShotgunBalls()),
            m.AutoReload(),
            m.AutoRange(),
            m.AutoPrecision(),
            m.FarReload(),
            m.FarRange(),
            double(m.FarAdditionalDamage()),
            m.FlareRange(),
            m.FlareDuration(),
            m.FlareDamage(),
            m.BubblesDuration(),
            m.BubblesDamage(),
            m.BubblesCapacity(),
            m.FireDamage(),
            m.FireRange(),
            m.DogIntensity(),
            m.DogSpeed(),
            m.BearIntensity(),
            m.WolfIntensity()};
}

// Loads the shipped file afresh for each test. A failed ASSERT in SetUp keeps the test body from
// running, so the tests can rely on kinds being filled.
class ShippedCatalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(UpgradeCatalogue::Load("config/upgrades.json", kinds, error)) << error;
    }
    std::vector<UpgradeType> kinds;
};

// The achievement compares against a fixed number, so adding or removing a level in the JSON file
// means changing that constant as well.
TEST_F(ShippedCatalogue, SellsExactlyWhatTheAllUpgradesAchievementCounts) {
    EXPECT_EQ(UpgradeCatalogue::TotalLevels(kinds), Services::ServicesBase::ALL_UPGRADES_TOTAL);
}

TEST_F(ShippedCatalogue, EveryLevelOnSaleChangesAGameplayValue) {
    // The loop indexes kinds by k, so a wrong size must stop the test here.
    ASSERT_EQ(kinds.size(), size_t{UpgradesData::KIND_COUNT});
    for (int32_t k = 0; k < UpgradesData::KIND_COUNT; ++k) {
        const auto& levels = kinds[static_cast<size_t>(k)].upgrades;
        // An upper bound only: the file may sell fewer levels than the gameplay tables tell apart.
        EXPECT_LE(levels.size(), size_t(UpgradeCatalogue::DistinguishedLevels(k))) << "kind " << k;
        // Each level is compared with the one below, beginning with 1 against 0. This finds a flat
        // step in the middle, which the bound on the count cannot.
        for (int32_t level = 1; level <= static_cast<int32_t>(levels.size()); ++level)
            EXPECT_NE(Values(k, level), Values(k, level - 1))
                << "kind " << k << " level " << level << " sells nothing";
    }
}

TEST(UpgradeCatalogue, DistinguishedLevelsAreWhereTheTablesStopChanging) {
    for (int32_t k = 0; k < UpgradesData::KIND_COUNT; ++k) {
        // The last level that still changes something: it must differ from the one before and
        // equal the one after. A result of 0 would fail too, since Values(k, -1) buys nothing and
        // equals Values(k, 0).
        const int32_t last = UpgradeCatalogue::DistinguishedLevels(k);
        EXPECT_NE(Values(k, last), Values(k, last - 1)) << "kind " << k;
        EXPECT_EQ(Values(k, last), Values(k, last + 1)) << "kind " << k;
        // One sample far beyond the end, against tables that rest for a level and then change
        // again.
        EXPECT_EQ(Values(k, last), Values(k, 100)) << "kind " << k;
    }
}

// English is enough here, because StringTablesTest holds the other locales to the same keys.
TEST_F(ShippedCatalogue, EveryKeyHasAnEnglishText) {
    const auto db = frost::StringDatabase::loadFolder(testing::ShippedStrings());
    const auto* english = db.find("en");
    ASSERT_NE(english, nullptr);
    for (const UpgradeType& kind : kinds) {
        EXPECT_NE(english->find("PreloadedUI", kind.NameLocale), nullptr) << kind.NameLocale;
        for (const Upgrade& u : kind.upgrades) {
            EXPECT_NE(english->find("PreloadedUI", u.NameLocale), nullptr) << u.NameLocale;
            EXPECT_NE(english->find("PreloadedUI", u.DescriptionLocale), nullptr)
                << u.DescriptionLocale;
        }
    }
}

// Returns the raw text, not parsed data, because the cases below edit it as a string. If the file
// cannot be opened the result is empty, and each edit then reports its missing search text.
std::string Shipped() {
    std::ifstream in(frost::ContentReader::path("config/upgrades.json"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(UpgradeCatalogue, BadFilesAreRefusedWithTheirPlace) {
    const std::string shipped = Shipped();
    // Replaces the first match only, so "cost": 10} hits the first level of the first kind. The
    // search text must match the file's spacing exactly; when it is absent, that is recorded as a
    // failure and the unedited text is returned.
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = shipped;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Each case pairs a text with a part of the message it must cause. Places count from 0, so
    // /kinds/1 is the lantern, and an error about the document as a whole has an empty place
    // before its colon.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "not valid JSON"},
        {"[]", ": expected an object"},
        {R"({"kinds": []})", "/kinds: expected a list of 11 kinds"},
        {edited(R"("kind": "santa")", R"("kind": "lantern")"),
         R"(/kinds/0/kind: expected "santa" at this place)"},
        {edited(R"("icon": "icon/run")", R"("icon": " ")"), "/kinds/0/icon: expected a text"},
        {edited(R"("icon": "icon/run", )", ""), "/kinds/0/icon: missing"},
        {edited(R"("cost": 10})", R"("cost": 0})"), "/kinds/0/levels/0/cost: expected a whole"},
        {edited(R"("cost": 10})", R"("cost": 2.5})"), "/kinds/0/levels/0/cost: expected a whole"},
        {edited(R"("cost": 10})", R"("cost": 10, "colour": 1})"),
         "/kinds/0/levels/0/colour: unknown key"},
        // A sixth lantern level would sell nothing.
        {edited(R"("UPGRADE_LANTERN_5_DESCRIPTION", "cost": 160})",
                R"("UPGRADE_LANTERN_5_DESCRIPTION", "cost": 160}, {"name": "UPGRADE_LEVEL_6", )"
                R"("description": "UPGRADE_LANTERN_5_DESCRIPTION", "cost": 200})"),
         "/kinds/1/levels: expected a list of at most 5 levels"},
    };
    for (const auto& [text, expected] : cases) {
        // One default element serves as a marker: had Parse cleared the list or appended to it
        // before refusing, the size would no longer be 1.
        std::vector<UpgradeType> kinds(1);
        std::string error;
        EXPECT_FALSE(UpgradeCatalogue::Parse(text, kinds, error)) << expected;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(kinds.size(), 1u) << "a refused file changes nothing";
    }
    std::string error;
    std::vector<UpgradeType> none;
    // Load must also refuse a file that does not exist, and name it in the message.
    EXPECT_FALSE(UpgradeCatalogue::Load("config/no-such-file.json", none, error));
    EXPECT_NE(error.find("no-such-file.json: no such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace VELKT::UI::Menu
