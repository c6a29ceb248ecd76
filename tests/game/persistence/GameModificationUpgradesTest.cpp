/*
 * Compares the game modifiers derived from purchased upgrades with a table of expected values for
 * levels 0 to 6. The main test raises one kind of upgrade at a time and reads all the fields:
 * those of that kind must follow their row, and the rest must stay at level 0, which exposes a
 * field tied to the wrong kind. Levels out of range, absent upgrades and upgrades bought one by
 * one are checked through the same getters.
 */
#include "game/persistence/GameModificationUpgrades.h"

#include "game/persistence/UpgradesData.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>

namespace VELKT {
namespace {

// One modifier: a name for failure messages, the key of the upgrade kind that drives it, its
// getter and its value per level. Rows with the same kindKey change together.
struct Row {
    const char* field;
    const char* kindKey;
    // A std::function can hold a pointer to a member function and calls it on the object passed
    // in. Returning double lets float and integer getters share one table, and neither loses
    // precision on the way.
    std::function<double(const GameModificationUpgrades&)> get;
    std::array<double, 7> values;  // levels 0..6
};

using M = GameModificationUpgrades;
// Each float is compared with the float nearest the decimal, as the game uses it.
const std::vector<Row> kTable = {
    {"SantaDaySpeed", "santa", &M::SantaDaySpeed, {1, 1.05, 1.05, 1.1, 1.1, 1.15, 1.15}},
    {"SantaNightSpeed", "santa", &M::SantaNightSpeed, {1, 1, 1.05, 1.05, 1.1, 1.1, 1.15}},
    {"LanternDamage", "lantern", &M::LanternDamage, {0, 0.75, 0.75, 1, 1, 1.25, 1.25}},
    {"LanternRange", "lantern", &M::LanternRange, {0, 2, 3, 3, 4, 4, 4}},
    {"PickupInterval", "presents", &M::PickupInterval, {1, 0.975, 0.975, 0.95, 0.95, 0.9, 0.9}},
    {"SnowmanSpeedWithPresent",
     "presents",
     &M::SnowmanSpeedWithPresent,
     {1, 1, 0.95, 0.9, 0.9, 0.9, 0.85}},
    {"PistolReload", "pistol", &M::PistolReload, {1, 1, 0.95, 0.95, 0.9, 0.9, 0.85}},
    {"PistolRange", "pistol", &M::PistolRange, {1, 1.1, 1.1, 1.2, 1.2, 1.3, 1.3}},
    {"ShotgunReload", "shotgun", &M::ShotgunReload, {1, 1, 0.9, 0.9, 0.9, 0.8, 0.8}},
    {"ShotgunRange", "shotgun", &M::ShotgunRange, {1, 1.1, 1.1, 1.1, 1.2, 1.2, 1.2}},
    {"ShotgunBalls", "shotgun", &M::ShotgunBalls, {6, 6, 6, 8, 8, 8, 10}},
    {"AutoReload", "machineGun", &M::AutoReload, {1, 0.95, 0.95, 0.95, 0.9, 0.9, 0.9}},
    {"AutoRange", "machineGun", &M::AutoRange, {1, 1, 1.1, 1.1, 1.1, 1.2, 1.2}},
    {"AutoPrecision", "machineGun", &M::AutoPrecision, {1, 1, 1, 0.8, 0.8, 0.8, 0.6}},
    {"FarReload", "sniper", &M::FarReload, {1, 0.9, 0.9, 0.9, 0.8, 0.8, 0.8}},
    {"FarRange", "sniper", &M::FarRange, {1, 1, 1.15, 1.15, 1.15, 1.3, 1.3}},
    {"FarAdditionalDamage", "sniper", &M::FarAdditionalDamage, {0, 0, 0, 2, 2, 2, 4}},
    {"FlareRange", "flare", &M::FlareRange, {1, 1.3, 1.3, 1.3, 1.6, 1.6, 1.6}},
    {"FlareDuration", "flare", &M::FlareDuration, {1, 1, 1.15, 1.15, 1.15, 1.3, 1.3}},
    {"FlareDamage", "flare", &M::FlareDamage, {1, 1, 1, 1.15, 1.15, 1.15, 1.3}},
    {"BubblesDuration", "bubble", &M::BubblesDuration, {1, 1.125, 1.125, 1.125, 1.25, 1.25, 1.25}},
    {"BubblesDamage", "bubble", &M::BubblesDamage, {1, 1, 1.1, 1.1, 1.1, 1.2, 1.2}},
    {"BubblesCapacity", "bubble", &M::BubblesCapacity, {1, 1, 1, 1.1, 1.1, 1.1, 1.2}},
    {"FireDamage", "fire", &M::FireDamage, {0, 1, 1, 1.15, 1.15, 1.3, 1.3}},
    {"FireRange", "fire", &M::FireRange, {0, 1, 1.15, 1.15, 1.3, 1.3, 1.3}},
    {"DogIntensity", "animals", &M::DogIntensity, {1, 0.8, 0.8, 0.8, 0.6, 0.6, 0.6}},
    {"DogSpeed", "animals", &M::DogSpeed, {1, 1.2, 1.2, 1.2, 1.4, 1.4, 1.4}},
    {"BearIntensity", "animals", &M::BearIntensity, {1, 1, 0.8, 0.8, 0.8, 0.6, 0.6}},
    {"WolfIntensity", "animals", &M::WolfIntensity, {1, 1, 1, 0.8, 0.8, 0.8, 0.6}},
};

// Rounds to float before widening again. The float nearest 0.95 is not equal to the double 0.95,
// so comparing a getter's result with the plain decimal would fail. Whole numbers such as 6 pass
// through unchanged.
double AsFloat(double decimal) {
    return static_cast<double>(static_cast<float>(decimal));
}

// Index into the table's columns: outside 0..6 reads as the last column.
size_t Column(int32_t level) {
    // Levels 7, 100 and -1 all give column 6, so a negative level is expected to act like the
    // highest one and not like none.
    return level >= 0 && level <= 6 ? static_cast<size_t>(level) : 6;
}

TEST(GameModificationUpgrades, EveryFieldAtEveryLevelChangesOnlyItsKind) {
    // A row lost from the table would otherwise go unnoticed, as the loops below would just skip
    // it.
    ASSERT_EQ(kTable.size(), 29u);
    // Besides the valid levels this covers the first one past the end, negative ones and both
    // limits of int32_t.
    const int32_t levels[] = {0,
                              1,
                              2,
                              3,
                              4,
                              5,
                              6,
                              7,
                              9,
                              100,
                              -1,
                              -6,
                              std::numeric_limits<int32_t>::max(),
                              std::numeric_limits<int32_t>::min()};
    for (const Row& changed : kTable) {
        for (int32_t level : levels) {
            // An entry is the kind's key, a semicolon and the level, for example pistol;3. No
            // other kind is listed, so the others count as level 0.
            UpgradesData upgrades({std::string(changed.kindKey) + ";" + std::to_string(level)});
            GameModificationUpgrades mods(upgrades);
            for (const Row& row : kTable) {
                // Building a std::string makes this compare the text and not the pointers. With
                // pistol at 3, PistolReload expects 0.95 and PistolRange 1.2, while FarRange keeps
                // its level 0 value of 1.
                bool sameKind = std::string(row.kindKey) == changed.kindKey;
                double expected = AsFloat(row.values[sameKind ? Column(level) : 0]);
                EXPECT_EQ(row.get(mods), expected)
                    << row.field << " with " << changed.kindKey << " at " << level;
            }
        }
    }
}

TEST(GameModificationUpgrades, AbsentUpgradesAreLevelZero) {
    GameModificationUpgrades mods(nullptr);
    for (const Row& row : kTable) EXPECT_EQ(row.get(mods), AsFloat(row.values[0])) << row.field;
    // Level 0 does not mean 1 everywhere: many fields are factors that start at 1, but the lantern
    // values start at 0 and the shotgun at 6 balls.
    EXPECT_EQ(mods.ShotgunBalls(), 6);
    EXPECT_EQ(mods.LanternRange(), 0.0f);
}

TEST(GameModificationUpgrades, PurchasesMadeThroughIncreaseUpgrade) {
    UpgradesData upgrades;
    // Three purchases bring this kind to level 3. The fields read below belong to the machineGun
    // rows, whose column 3 holds 0.8, 0.95 and 1.1.
    for (int i = 0; i < 3; ++i) upgrades.IncreaseUpgrade(5);
    GameModificationUpgrades mods(upgrades);
    // The float literals match the getters' type, so these comparisons can be exact without
    // AsFloat().
    EXPECT_EQ(mods.AutoPrecision(), 0.8f);
    EXPECT_EQ(mods.AutoReload(), 0.95f);
    EXPECT_EQ(mods.AutoRange(), 1.1f);
}

}  // namespace
}  // namespace VELKT
