// Named per-object values a renderer reads (names the game registers with its
// materials), so one material serves many differently animated objects.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace frost {

class PropertyBlock {
  public:
    void setFloat(std::string_view name, float value);
    void setVector(std::string_view name, Vec4 value);
    void setColor(std::string_view name, Color value) { setVector(name, value.vec()); }

    bool hasProperty(std::string_view name) const;
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    Vec4 getVector(std::string_view name, Vec4 fallback = Vec4(0.0f)) const;
    Color getColor(std::string_view name, Color fallback = Color::black()) const {
        return Color(getVector(name, fallback.vec()));
    }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    // Bumped on every change, so a renderer uploads only what changed.
    uint64_t version() const { return version_; }

    struct Entry {
        std::string name;
        Vec4 value;  // floats live in x
        bool isFloat;
    };
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    Entry* find(std::string_view name);
    const Entry* find(std::string_view name) const;
    std::vector<Entry> entries_;  // few per object: a flat list beats a map
    uint64_t version_ = 0;
};

}  // namespace frost
