/*
 * Supplies the key and IV for the save files, either built in or read from a JSON setting.
 * FromFileOrShipped reads the file and passes its text to FromJson, which overlays the members it
 * finds on the shipped pair. A setting with a malformed member is dropped as a whole, and the
 * shipped pair is used instead.
 */
#include "game/persistence/SaveFileCrypto.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <iterator>
#include <string>

namespace VELKT {
namespace {

constexpr std::string_view kLogPrefix = "Save file key setting ignored: ";

// Chosen once; files written with other bytes cannot be read.
constexpr frost::Aes128Cbc::Key kShippedKey{0x4b, 0xdc, 0xa1, 0xb8, 0x7f, 0x58, 0x49, 0x96,
                                            0xb1, 0x37, 0xc2, 0xb0, 0x4f, 0x5f, 0x2e, 0xe3};
constexpr frost::Aes128Cbc::Iv kShippedIv{0x47, 0xa8, 0x58, 0xc2, 0x92, 0xd7, 0xb2, 0x47,
                                          0x02, 0x6a, 0x3f, 0x33, 0x1f, 0x2b, 0xb0, 0xe5};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two digits make a byte, high one first: "1f" gives 1 * 16 + 15 = 31. A bad digit midway leaves
// the earlier bytes already overwritten, so the caller must discard the array on false.
bool ParseHex16(const std::string& text, std::array<uint8_t, 16>& bytes) {
    if (text.size() != 32) return false;
    for (size_t i = 0; i < 16; ++i) {
        int high = HexDigit(text[2 * i]);
        int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

// True means "nothing wrong", which includes an absent member; `bytes` then keeps its shipped
// value.
bool ReadMember(const nlohmann::json& json, const char* name, std::array<uint8_t, 16>& bytes) {
    auto member = json.find(name);
    if (member == json.end()) return true;
    // The type test must come first, because get<std::string> throws on a member that is not a
    // string.
    if (!member->is_string() || !ParseHex16(member->get<std::string>(), bytes)) {
        frost::log::warning(std::string(kLogPrefix) + name + " is not 32 hex digits");
        return false;
    }
    return true;
}

}  // namespace

SaveFileCrypto SaveFileCrypto::Shipped() {
    return SaveFileCrypto{kShippedKey, kShippedIv};
}

std::optional<SaveFileCrypto> SaveFileCrypto::FromJson(std::string_view text) {
    // The parser's own messages quote the text near the fault, which may be key bytes.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, a syntax error shows up only as a discarded value. Arrays and
    // plain values are refused too, since members are looked up by name below.
    if (json.is_discarded() || !json.is_object()) {
        frost::log::warning(std::string(kLogPrefix) + "not a JSON object");
        return std::nullopt;
    }
    SaveFileCrypto crypto = Shipped();
    if (!ReadMember(json, "saveFileKey", crypto.key)) return std::nullopt;
    if (!ReadMember(json, "saveFileIv", crypto.iv)) return std::nullopt;
    return crypto;
}

SaveFileCrypto SaveFileCrypto::FromFileOrShipped(const std::filesystem::path& file) {
    std::string text, reason;
    // An unreadable file falls back without a log line from here, so having no setting file is a
    // normal case.
    if (!frost::ContentReader::read(file, text, reason)) return Shipped();
    return FromJson(text).value_or(Shipped());
}

}  // namespace VELKT
