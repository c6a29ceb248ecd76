/*
 * Builds a table of keyed texts from JSON and looks them up. parse checks the document's fields
 * before it creates the table, then fills it through set; a failure throws, so no half-filled
 * table reaches the caller.
 */
#include "engine/localization/StringTable.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/localization/Locale.h"

namespace frost {

StringTable::StringTable(std::string name, std::string localeCode)
    : name_(std::move(name)), localeCode_(std::move(localeCode)) {}

StringTable StringTable::parse(std::string_view json) {
    // The false turns off the library's parse exceptions; bad input gives a discarded value
    // instead, tested next.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) throw std::runtime_error("not valid JSON");
    if (!doc.is_object()) throw std::runtime_error("a string table must be a JSON object");

    // Returns a reference into doc, so the fields are not copied and stay valid while doc lives.
    const auto field = [&](const char* key) -> const nlohmann::json& {
        const auto it = doc.find(key);
        if (it == doc.end()) throw std::runtime_error(std::string("missing \"") + key + "\"");
        return *it;
    };
    const auto& table = field("table");
    const auto& locale = field("locale");
    const auto& entries = field("entries");
    // The type test must come first, as get_ref throws on a value that is not a string.
    if (!table.is_string() || table.get_ref<const std::string&>().empty())
        throw std::runtime_error("\"table\" must be a non-empty string");
    if (!locale.is_string()) throw std::runtime_error("\"locale\" must be a string");
    if (!entries.is_object()) throw std::runtime_error("\"entries\" must be an object");

    Locale parsed;
    try {
        parsed = Locale::fromCode(locale.get_ref<const std::string&>());
    } catch (const LocaleCodeError& e) {
        throw std::runtime_error(e.what());
    }
    if (!parsed.isValid()) throw std::runtime_error("\"locale\" names no language");
    // Stores the code as Locale writes it, not the raw text; loadTable compares this form with the
    // catalogue's.
    StringTable result(table.get<std::string>(), parsed.code());
    for (const auto& [key, text] : entries.items()) {
        if (!text.is_string()) throw std::runtime_error("entry \"" + key + "\" is not a string");
        result.set(key, text.get<std::string>());
    }
    return result;
}

// A key already present gets the new text.
void StringTable::set(std::string key, std::string text) {
    entries_.insert_or_assign(std::move(key), std::move(text));
}

// Null means the key is absent, which differs from a pointer to an empty text. The pointer refers
// to this table's own entry.
const std::string* StringTable::find(std::string_view key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace frost
