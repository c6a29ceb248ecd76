// FNV-1a over raw bytes: a stable key for cached builds, not a security hash.
#pragma once

#include <cstddef>
#include <cstdint>

namespace frost {

class ContentHash {
  public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= 1099511628211ull;
        }
    }
    template <class T>
    void addValue(const T& value) {
        add(&value, sizeof value);
    }
    uint64_t value() const { return value_; }

  private:
    uint64_t value_ = 14695981039346656037ull;
};

}  // namespace frost
