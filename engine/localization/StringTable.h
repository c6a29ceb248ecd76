// The texts of one table in one locale, read from a file such as
// content/strings/PreloadedUI.de.json:
//
//   { "table": "PreloadedUI", "locale": "de",
//     "entries": { "SCORE": "Punkte: {0}", ... } }
//
// Keys are case-sensitive. Entries are kept as written; placeholders are only
// read when a text is formatted.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace frost {

// Heterogeneous lookup so that string_view keys need no allocation.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <typename Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

class StringTable {
  public:
    StringTable() = default;
    StringTable(std::string name, std::string localeCode);

    // Reads the file format above; throws std::runtime_error with the reason
    // (not JSON, a missing field, an entry that is not a string).
    static StringTable parse(std::string_view json);

    const std::string& name() const { return name_; }
    const std::string& localeCode() const { return localeCode_; }
    const StringMap<std::string>& entries() const { return entries_; }

    void set(std::string key, std::string text);
    // The entry, or null when the table has no such key.
    const std::string* find(std::string_view key) const;

  private:
    std::string name_;
    std::string localeCode_;
    StringMap<std::string> entries_;
};

}  // namespace frost
