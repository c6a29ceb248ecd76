/*
 * Checks AES-128 in CBC mode against published vectors and on empty, partial and wrongly keyed
 * input. Two helpers turn hex text into the key, IV and data constants that the tests share. A
 * refused input gives a result that tests false, while accepted input gives a vector of bytes.
 */
#include "engine/platform/Aes128Cbc.h"

#include <gtest/gtest.h>

#include <string>

namespace frost {
namespace {

// Takes two digits per byte. A last digit without a partner is dropped, so "2b7" gives the single
// byte 0x2b.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

template <size_t N>
std::array<uint8_t, N> ArrayFromHex(const std::string& hex) {
    std::array<uint8_t, N> out{};
    std::vector<uint8_t> bytes = FromHex(hex);
    // The copy has no bound of its own, so hex must hold at most N bytes. Missing bytes stay zero.
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

// NIST SP 800-38A, F.2.1 and F.2.2 (CBC-AES128).
const Aes128Cbc kNist(ArrayFromHex<16>("2b7e151628aed2a6abf7158809cf4f3c"),
                      ArrayFromHex<16>("000102030405060708090a0b0c0d0e0f"));
const std::vector<uint8_t> kNistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const std::vector<uint8_t> kNistCipher = FromHex(
    "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");

TEST(Aes128Cbc, MatchesTheStandardTestVectorsBothWays) {
    EXPECT_EQ(kNist.encrypt(kNistPlain), kNistCipher);
    EXPECT_EQ(kNist.decrypt(kNistCipher), kNistPlain);
}

TEST(Aes128Cbc, AddsNoPaddingOfItsOwn) {
    // One block in, one block out: the file envelope pads, not the cipher.
    std::vector<uint8_t> block(kNistPlain.begin(), kNistPlain.begin() + 16);
    auto cipher = kNist.encrypt(block);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(kNistCipher.begin(), kNistCipher.begin() + 16), *cipher);
    // Zero is a whole number of blocks, so empty input succeeds with an empty result instead of
    // being refused.
    EXPECT_EQ(kNist.encrypt({}), std::vector<uint8_t>{});
}

TEST(Aes128Cbc, RefusesPartialBlocks) {
    // Sizes just below and above a multiple of 16, such as 15 and 17, catch rounding in either
    // direction.
    for (size_t size : {1u, 15u, 17u, 31u, 63u}) {
        std::vector<uint8_t> data(size, 0x5a);
        EXPECT_FALSE(kNist.encrypt(data)) << size;
        EXPECT_FALSE(kNist.decrypt(data)) << size;
    }
}

TEST(Aes128Cbc, AnotherKeyOrIvGivesAnotherCipherText) {
    // The key differs in one bit of its last byte, and so does the IV below. CBC chains the
    // blocks, so a changed IV alters the whole cipher text.
    Aes128Cbc otherKey(ArrayFromHex<16>("2b7e151628aed2a6abf7158809cf4f3d"),
                       ArrayFromHex<16>("000102030405060708090a0b0c0d0e0f"));
    Aes128Cbc otherIv(ArrayFromHex<16>("2b7e151628aed2a6abf7158809cf4f3c"),
                      ArrayFromHex<16>("000102030405060708090a0b0c0d0e0e"));
    EXPECT_NE(otherKey.encrypt(kNistPlain), kNistCipher);
    EXPECT_NE(otherIv.encrypt(kNistPlain), kNistCipher);
    EXPECT_NE(otherKey.decrypt(kNistCipher), kNistPlain);
}

}  // namespace
}  // namespace frost
