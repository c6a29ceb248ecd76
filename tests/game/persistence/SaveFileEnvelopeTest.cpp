/*
 * Checks that Seal turns text into encrypted whole 16-byte blocks and that Open gives the text
 * back or nothing. Seal adds 1 to 16 fill bytes, the last of which holds their count, and Open
 * relies on that byte to cut the fill off.
 */
#include "game/persistence/SaveFileEnvelope.h"

#include <gtest/gtest.h>

#include <random>

namespace VELKT {
namespace {

const SaveFileCrypto kCrypto = SaveFileCrypto::Shipped();

// The span only views the vector, so the vector must outlive its use.
std::span<const uint8_t> Bytes(const std::vector<uint8_t>& v) {
    return v;
}

TEST(SaveFileEnvelope, PadsEveryLengthToTheNextWholeBlock) {
    for (size_t length = 0; length <= 64; ++length) {
        std::string text(length, 'x');
        auto file = SaveFileEnvelope::Seal(text, kCrypto);
        ASSERT_TRUE(file);
        // Integer division: 15 gives 16, but 16 gives 32, because a text that ends on a block
        // still needs room for the length byte.
        EXPECT_EQ(file->size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(SaveFileEnvelope::Open(Bytes(*file), kCrypto), text) << length;
    }
    EXPECT_EQ(SaveFileEnvelope::Seal(std::string(16, 'a'), kCrypto)->size(), 32u);
}

TEST(SaveFileEnvelope, FillIsRandomAndEndsWithItsLength) {
    // 5 bytes of text: 10 random fill bytes, then the length 11.
    auto first = SaveFileEnvelope::Seal("hello", kCrypto);
    auto second = SaveFileEnvelope::Seal("hello", kCrypto);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    auto plain = kCrypto.Cipher().decrypt(*first);
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->begin() + 5), "hello");
    EXPECT_EQ(plain->back(), 11);
}

TEST(SaveFileEnvelope, RefusesWhatIsNotAValidEnvelope) {
    auto sealed = SaveFileEnvelope::Seal("defeatedSnowmans;5\n", kCrypto);
    ASSERT_TRUE(sealed);
    // The 19 characters seal to 32 bytes, so cutting 1 to 15 leaves 31 to 17, none of them whole
    // blocks.
    for (size_t cut = 1; cut < 16; ++cut) {
        std::vector<uint8_t> truncated(sealed->begin(), sealed->end() - static_cast<long>(cut));
        EXPECT_FALSE(SaveFileEnvelope::Open(Bytes(truncated), kCrypto)) << cut;
    }
    EXPECT_FALSE(SaveFileEnvelope::Open({}, kCrypto));

    // Fill lengths 0 and 17..255 are invalid whatever the key.
    for (int last : {0, 17, 128, 255}) {
        std::vector<uint8_t> block(16, 'a');
        block.back() = static_cast<uint8_t>(last);
        auto file = kCrypto.Cipher().encrypt(block);
        EXPECT_FALSE(SaveFileEnvelope::Open(Bytes(*file), kCrypto)) << last;
    }
}

TEST(SaveFileEnvelope, AnotherKeyDoesNotGiveTheText) {
    SaveFileCrypto other = kCrypto;
    other.key[0] ^= 1;
    auto sealed = SaveFileEnvelope::Seal("cookies;10\n", kCrypto);
    auto opened = SaveFileEnvelope::Open(Bytes(*sealed), other);
    // A garbled last byte can by chance fall in 1..16 and pass as a fill length, so only the
    // original text is ruled out, not a result as such.
    EXPECT_NE(opened, std::optional<std::string>("cookies;10\n"));
}

}  // namespace
}  // namespace VELKT
