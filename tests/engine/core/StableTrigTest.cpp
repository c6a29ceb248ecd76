// The trigonometry games depend on gives the same bits on every architecture.
// Each input below is one where glibc's float function answers differently on
// x86-64 and on aarch64; the expected bits are the correctly rounded ones.
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace frost {
namespace {

float f(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

TEST(StableTrig, AnswersAlikeOnEveryArchitecture) {
    struct Case {
        const char* what;
        float got;
        uint32_t expected;
    } cases[] = {
        {"atan2 a", stableAtan2(f(0xbde0e300), f(0x3f3045b4)), 0xbe21f00f},
        {"atan2 b", stableAtan2(f(0x3defebb0), f(0x3ebee99c)), 0x3e9bdbc7},
        {"atan a", stableAtan(4.0f * f(0x3f2b9b24)), 0x3f9b5eab},
        {"atan b", stableAtan(4.0f * f(0x3d864500)), 0x3e835007},
        {"acos a", stableAcos(f(0xbf119d50)), 0x400b4123},
        {"acos b", stableAcos(f(0x3f0aa596)), 0x3f7f9bbb},
        {"asin a", stableAsin(f(0xbe6daab0)), 0xbe6fdaa0},
        {"asin b", stableAsin(f(0x3f182008)), 0x3f22e5cb},
        {"tan a", stableTan(f(0x3f12abce)), 0x3f25264f},
        {"tan b", stableTan(f(0x3e014d48)), 0x3e01fe57},
    };
    for (const Case& c : cases) EXPECT_EQ(std::bit_cast<uint32_t>(c.got), c.expected) << c.what;
}

}  // namespace
}  // namespace frost
