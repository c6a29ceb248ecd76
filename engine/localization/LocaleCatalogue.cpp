/*
 * Reads the locale list from JSON and checks it strictly, so the rest of the engine receives
 * complete entries with canonical codes. parse() walks the document from the top and hands each
 * locale object to readLocale(), while small helpers fetch members and word the errors. Any
 * problem ends the whole parse with an exception; no partial catalogue is returned.
 */
#include "engine/localization/LocaleCatalogue.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/localization/Whitespace.h"

namespace frost {
namespace {

using nlohmann::json;

// Returns a reference into object, so the parsed document has to stay alive while the result is
// used.
const json& member(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(std::string("missing \"") + key + "\"");
    return *it;
}

std::string text(const json& object, const char* key) {
    const json& value = member(object, key);
    if (!value.is_string())
        throw std::runtime_error(std::string("\"") + key + "\" must be a string");
    return value.get<std::string>();
}

// Only an absent key gives the fallback; a present but unsuitable value is an error. The type test
// comes first because a value such as 3.0 is not stored as an integer and must be refused before
// it is read as one.
int count(const json& object, const char* key, int fallback, int least) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number_integer() || it->get<int64_t>() < least || it->get<int64_t>() > 9)
        throw std::runtime_error(std::string("\"") + key + "\" must be a whole number from " +
                                 std::to_string(least) + " to 9");
    return it->get<int>();
}

std::string canonicalCode(const std::string& code) {
    try {
        const Locale locale = Locale::fromCode(code);
        // The code "-" parses to the empty locale without throwing, so it has to be refused here.
        if (!locale.isValid()) throw std::runtime_error("a locale needs a code");
        return locale.code();
    } catch (const LocaleCodeError& e) {
        // LocaleCodeError derives from std::invalid_argument, which is not a std::runtime_error.
        // Rethrowing keeps to the one exception type parse() promises.
        throw std::runtime_error(e.what());
    }
}

LocaleData readLocale(const json& entry) {
    if (!entry.is_object()) throw std::runtime_error("each locale must be an object");
    const std::string code = canonicalCode(text(entry, "code"));
    std::string name = text(entry, "name");
    if (isBlank(name)) throw std::runtime_error("locale " + code + " has a blank name");
    LocaleData data{Locale(code, std::move(name)), {}};
    data.numbers.decimalSeparator = text(entry, "decimalSeparator");
    data.numbers.groupSeparator = text(entry, "groupSeparator");
    data.numbers.groupSize = count(entry, "groupSize", 3, 1);
    data.numbers.minimumGroupingDigits = count(entry, "minimumGroupingDigits", 1, 1);
    // Uses the canonical code, not the spelling found in the file.
    data.numbers.plurals = PluralRules::forLanguage(code);
    return data;
}

}  // namespace

LocaleCatalogue LocaleCatalogue::parse(std::string_view source) {
    // With exceptions turned off, a syntax error produces a discarded value, which the next line
    // tests.
    const auto doc = json::parse(source, nullptr, false);
    if (doc.is_discarded()) throw std::runtime_error("not valid JSON");
    if (!doc.is_object()) throw std::runtime_error("the locale list must be a JSON object");

    LocaleCatalogue catalogue;
    catalogue.fallbackCode = canonicalCode(text(doc, "fallback"));
    const json& tables = member(doc, "tables");
    if (!tables.is_array()) throw std::runtime_error("\"tables\" must be a list");
    for (const json& table : tables) {
        // The type test guards get_ref, which throws a JSON exception when the value is not a
        // string.
        if (!table.is_string() || table.get_ref<const std::string&>().empty())
            throw std::runtime_error("table names must be non-empty strings");
        catalogue.tables.push_back(table.get<std::string>());
    }
    const json& locales = member(doc, "locales");
    if (!locales.is_array()) throw std::runtime_error("\"locales\" must be a list");
    for (const json& entry : locales) {
        LocaleData data = readLocale(entry);
        // Locales compare by canonical code alone, so "de_at" and "de-AT" clash even when their
        // names differ.
        for (const LocaleData& known : catalogue.locales)
            if (known.locale == data.locale)
                throw std::runtime_error("locale " + data.locale.code() + " is listed twice");
        catalogue.locales.push_back(std::move(data));
    }
    return catalogue;
}

}  // namespace frost
