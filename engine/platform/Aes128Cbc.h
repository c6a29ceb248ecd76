// AES-128 in CBC mode on whole 16-byte blocks. Padding is the caller's business:
// the cipher runs with padding off, so input and output lengths are equal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace frost {

class Aes128Cbc {
  public:
    static constexpr size_t kBlockSize = 16;
    using Key = std::array<uint8_t, 16>;
    using Iv = std::array<uint8_t, 16>;

    Aes128Cbc(const Key& key, const Iv& iv) : key_(key), iv_(iv) {}
    ~Aes128Cbc();
    Aes128Cbc(const Aes128Cbc&) = default;
    Aes128Cbc& operator=(const Aes128Cbc&) = default;

    // Empty optional when the length is not a whole number of blocks or the
    // cipher fails. An empty input gives an empty output.
    std::optional<std::vector<uint8_t>> encrypt(std::span<const uint8_t> plain) const;
    std::optional<std::vector<uint8_t>> decrypt(std::span<const uint8_t> cipher) const;

  private:
    std::optional<std::vector<uint8_t>> run(std::span<const uint8_t> input, bool encrypting) const;

    Key key_;
    Iv iv_;
};

}  // namespace frost
