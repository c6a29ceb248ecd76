/*
 * Checks how the save file key and IV are taken from JSON text or from a settings file, and what
 * is used when the setting is bad. FromJson gives both values or nothing, and a refusal logs one
 * line without the value. FromFileOrShipped turns a missing or broken file into the Shipped()
 * bytes. A log Capture is opened just before the calls whose lines are counted.
 */
#include "engine/core/ContentReader.h"
#include "game/persistence/SaveFileCrypto.h"

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace VELKT {
namespace {

TEST(SaveFileCrypto, TheShippedSettingFileHoldsTheBuiltInBytes) {
    // Files already on players' devices were written with these bytes.
    std::filesystem::path file = frost::ContentReader::path("config/persistence.json");
    // A missing file also falls back to Shipped(), so without this check the comparison below
    // would pass with no file there.
    ASSERT_TRUE(std::filesystem::exists(file));
    frost::log::Capture log;
    EXPECT_EQ(SaveFileCrypto::FromFileOrShipped(file), SaveFileCrypto::Shipped());
    // Equal bytes could also come from the fallback for a broken file, which logs a line; silence
    // shows that the file itself was accepted.
    EXPECT_TRUE(log.lines().empty());
}

TEST(SaveFileCrypto, ReadsBothValues) {
    // Two hex digits make one byte, in upper or lower case: the final "0F" becomes key[15] = 0x0f.
    auto crypto = SaveFileCrypto::FromJson(
        R"({"saveFileKey": "000102030405060708090A0B0C0D0E0F",
            "saveFileIv": "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"})");
    ASSERT_TRUE(crypto);
    EXPECT_EQ(crypto->key[0], 0x00);
    EXPECT_EQ(crypto->key[15], 0x0f);
    EXPECT_EQ(crypto->iv[0], 0xf0);
    EXPECT_EQ(crypto->iv[15], 0xff);

    auto keyOnly =
        SaveFileCrypto::FromJson(R"({"saveFileKey": "000102030405060708090a0b0c0d0e0f"})");
    ASSERT_TRUE(keyOnly);
    EXPECT_EQ(keyOnly->iv, SaveFileCrypto::Shipped().iv);
}

TEST(SaveFileCrypto, BadSettingsAreRefusedWithoutShowingTheirValue) {
    // Each holds the same secret-looking fragment; no log line may repeat it.
    const std::string secret = "c0ffee15bad5eed";
    const std::vector<std::string> bad = {
        R"({"saveFileKey": ")" + secret + R"("})",                    // too short
        R"({"saveFileKey": ")" + secret + R"(zz0000000000000000"})",  // not hex
        R"({"saveFileIv": ")" + secret + R"(0000000000000000000"})",  // too long
        R"({"saveFileKey": )" + std::string("12345") + "}",           // not a string
        R"({"saveFileKey": ")" + secret,                              // not JSON
        R"([")" + secret + R"("])",                                   // not an object
    };
    for (const std::string& text : bad) {
        // A new capture for each text, so the count below starts from zero.
        frost::log::Capture log;
        EXPECT_FALSE(SaveFileCrypto::FromJson(text)) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_TRUE(log.contains("Save file key setting ignored: "));
        EXPECT_FALSE(log.contains(secret)) << log.lines()[0];
        EXPECT_FALSE(log.contains("12345")) << log.lines()[0];
    }
}

TEST(SaveFileCrypto, FallsBackToTheShippedBytes) {
    frost::test::TempFolder folder;
    EXPECT_EQ(SaveFileCrypto::FromFileOrShipped(folder / "missing.json"),
              SaveFileCrypto::Shipped());
    std::ofstream(folder / "bad.json") << "{ nope";
    // Starts after the missing-file case, so the one line counted below belongs to bad.json.
    frost::log::Capture log;
    EXPECT_EQ(SaveFileCrypto::FromFileOrShipped(folder / "bad.json"), SaveFileCrypto::Shipped());
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace VELKT
