// Every clip the scenes and templates name is one the sound tool generated,
// and every sound field of the behaviours that make noise is wired.
#include "app/GameSession.h"
#include "engine/audio/AudioClips.h"
#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using nlohmann::json;

// Walks the whole tree and adds a pair of place and clip name for each one found, the place being
// the path of keys and indexes that a failure message shows. Empty names are skipped as fields
// without a clip. A "clip" that holds an object is walked like any other value, while the entries
// of a "clips" array must be strings, or get throws.
void collectClips(const json& j, const std::string& path,
                  std::vector<std::pair<std::string, std::string>>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if ((key == "clip" || key == "baseClip" || key == "intenseClip") && it->is_string() &&
                !it->get<std::string>().empty())
                out.emplace_back(path + "/" + key, it->get<std::string>());
            else if (key == "clips" && it->is_array())
                for (const json& c : *it) out.emplace_back(path + "/clips", c.get<std::string>());
            else
                collectClips(*it, path + "/" + key, out);
        }
    } else if (j.is_array()) {
        // The index goes into the path, so the third entry of "objects" reads as objects/2.
        for (size_t i = 0; i < j.size(); ++i)
            collectClips(j[i], path + "/" + std::to_string(i), out);
    }
}

// A file that cannot be opened reads as empty input, on which parse throws, so the test fails
// instead of going on with no data.
json read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The fields of one component type in a template or scene object tree.
const json* fieldsOf(const json& object, const std::string& type) {
    // Looks at this object's own components, not at its children, and takes the first of the type
    // that has fields. The result points into the object passed in, so the parsed document must
    // stay alive while it is used.
    if (!object.contains("components")) return nullptr;
    for (const json& c : object["components"])
        if (c.value("type", "") == type && c.contains("fields")) return &c["fields"];
    return nullptr;
}

TEST(ContentSounds, EveryNamedClipWasGenerated) {
    // The clip table has to be filled first; all the lookups below go to it.
    snowball::loadSoundClips();
    ASSERT_GT(frost::AudioClips::names().size(), 90u) << "the sound folder was found";
    auto root = frost::SceneLoader::findContentRoot();
    std::vector<std::pair<std::string, std::string>> clips;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : std::filesystem::directory_iterator(root / folder))
            if (entry.path().extension() == ".json")
                collectClips(read(entry.path()),
                             std::string(folder) + "/" + entry.path().filename().string(), clips);
    // Guards against a walk that finds next to nothing, after which the loop below would pass
    // without checking much.
    EXPECT_GT(clips.size(), 80u);
    for (const auto& [where, clip] : clips) {
        // The length is checked as well as the name, so a clip that is listed but holds no sound
        // fails too.
        EXPECT_TRUE(frost::AudioClips::contains(clip)) << where << ": " << clip;
        EXPECT_GT(frost::AudioClips::length(clip), 0.0f) << where << ": " << clip;
    }
    // Tracks 0 to 3 each have a Base and an Intense clip. They may differ by at most 0.01 s, since
    // layers of unequal length would drift apart when looped together.
    for (int track = 0; track < 4; ++track)
        EXPECT_NEAR(frost::AudioClips::length("Music" + std::to_string(track) + "Base"),
                    frost::AudioClips::length("Music" + std::to_string(track) + "Intense"), 0.01f)
            << "the two layers of track " << track << " stay in step";
}

TEST(ContentSounds, TheNoisyBehavioursHaveTheirSoundsWired) {
    auto root = frost::SceneLoader::findContentRoot();
    struct Case {
        const char* file;
        const char* type;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"templates/Santa.json",
         "SantaControlScript",
         {"walkStepAudio", "runStepAudio", "sprintStepAudio", "stepOnWoodAudio", "stepOnIceAudio",
          "presentPickupAudio", "cookieAudio", "cookieAudio2", "pickupAudios", "swapWeaponAudio",
          "swapWeaponOutOfAmmoAudio", "lanternStartAudio", "lanternEndAudio", "weaponPickupAudio",
          "sprintPickupAudio", "slowMotionPickupAudio", "slowSnowmenPickupAudio"}},
        {"templates/Snowman.json",
         "SnowmanScript",
         {"moveAudio", "moveAudioDistance", "moveAudioPitch", "moveAudioVolume", "gotAwayAudio",
          "snowballHitAudio", "bigSnowballHitAudio", "dieAudio", "bigDieAudio", "scaredAudio",
          "bigScaredAudio", "pickupAudio", "bigPickupAudio"}},
        {"templates/Snowball.json", "SnowballScript", {"objectHitAudio"}},
        {"templates/Flare.json", "FlareScript", {"destroyAudio"}},
        {"templates/PresentRed.json", "PresentScript", {"pickupAudio", "dropAudio"}},
        {"templates/PresentGold.json", "PresentScript", {"pickupAudio", "dropAudio"}},
        {"templates/Dog.json", "DogScript", {"barkAudio"}},
        {"templates/Wolf.json", "WolfScript", {"vuuuooohAudio"}},
        {"templates/Bear.json", "BearCircleMovementScript", {"rawrAudio"}},
    };
    for (const Case& c : cases) {
        json j = read(root / c.file);
        // A file without "object" gives a null value here, for which fieldsOf returns null, so the
        // ASSERT below names the file. f points into j and is valid for this round of the loop
        // only.
        const json* f = fieldsOf(j["object"], c.type);
        ASSERT_NE(f, nullptr) << c.file;
        // Only the presence of the field is checked, not what it holds.
        for (const char* field : c.fields)
            EXPECT_TRUE(f->contains(field)) << c.file << ": " << field;
    }
    json santa = read(root / "templates/Santa.json");
    // Dereferenced without a check: the first case of the loop above has already made sure that
    // Santa has this component.
    EXPECT_EQ((*fieldsOf(santa["object"], "SantaControlScript"))["pickupAudios"].size(), 8u);
    // The guns are two levels down, as children of the child named "Weapons"; the other children
    // are passed over.
    for (const json& weapon : santa["object"]["children"]) {
        if (weapon["name"] != "Weapons") continue;
        for (const json& gun : weapon["children"])
            EXPECT_TRUE(fieldsOf(gun, "WeaponScript")->contains("shotAudio")) << gun["name"];
    }

    json level = read(root / "scenes/Level0.json");
    const json* tree = nullptr;
    // Searches the top-level objects only; the level's management script sits on the one named
    // "Tree".
    for (const json& o : level["objects"])
        if (o["name"] == "Tree") tree = fieldsOf(o, "LevelManagementScript");
    ASSERT_NE(tree, nullptr);
    for (const char* field :
         {"masterMixer", "timeScalePitchParameters", "muteInPauseParameters",
          "onlySfxVolumeParameters", "musicSetup", "musicAudio", "musicIntenseAudio", "ambientCalm",
          "ambientIntense", "ambientCalmVolume", "ambientIntenseVolume"})
        EXPECT_TRUE(tree->contains(field)) << field;
    // At least four entries, matching the four music tracks whose layers are compared in the test
    // above.
    EXPECT_GE((*tree)["musicSetup"].size(), 4u);
}

}  // namespace
