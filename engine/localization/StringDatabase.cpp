/*
 * Loads the locale catalogue and then every table of every locale it names. The catalogue comes
 * first because it supplies the table names and codes that make up the file names; its failure
 * ends the load, while a locale's failure is stored with that locale. Lookups return pointers into
 * the database, which must not outlive it.
 */
#include "engine/localization/StringDatabase.h"

#include "engine/core/ContentReader.h"

#include <stdexcept>

namespace frost {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::string text, reason;
    if (!ContentReader::read(path, text, reason)) throw std::runtime_error(reason);
    return text;
}

StringTable loadTable(const std::filesystem::path& folder, const std::string& table,
                      const std::string& code) {
    const std::string fileName = table + "." + code + ".json";
    try {
        StringTable loaded = StringTable::parse(readFile(folder / fileName));
        // Catches a file whose contents belong to another table or locale, such as a copy saved
        // under the wrong name.
        if (loaded.name() != table || loaded.localeCode() != code)
            throw std::runtime_error("holds table " + loaded.name() + " of locale " +
                                     loaded.localeCode());
        return loaded;
    } catch (const std::exception& e) {
        throw std::runtime_error(fileName + ": " + e.what());
    }
}

}  // namespace

const std::string* StringDatabase::LocaleStrings::find(std::string_view table,
                                                       std::string_view key) const {
    const auto it = tables.find(table);
    return it == tables.end() ? nullptr : it->second.find(key);
}

StringDatabase StringDatabase::loadFolder(const std::filesystem::path& folder) {
    LocaleCatalogue catalogue;
    try {
        catalogue = LocaleCatalogue::parse(readFile(folder / "locales.json"));
    } catch (const std::exception& e) {
        throw std::runtime_error("locales.json in " + folder.string() + ": " + e.what());
    }

    StringDatabase db;
    db.fallbackCode_ = catalogue.fallbackCode;
    for (LocaleData& data : catalogue.locales) {
        // `data` is moved from here, so the code below reads the locale through strings.data.
        LocaleStrings strings{std::move(data), {}, {}};
        try {
            for (const std::string& table : catalogue.tables)
                strings.tables.emplace(table, loadTable(folder, table, strings.data.locale.code()));
        } catch (const std::exception& e) {
            // The first table that fails ends this locale's loading. Tables already loaded are
            // dropped, so a locale has all its tables or none, and it still joins the list with
            // its reason.
            strings.loadError = e.what();
            strings.tables.clear();
        }
        db.locales_.push_back(std::move(strings));
    }
    return db;
}

// Compares whole codes, so "de" does not find "de-AT"; null if there is no match.
const StringDatabase::LocaleStrings* StringDatabase::find(std::string_view code) const {
    for (const LocaleStrings& strings : locales_)
        if (strings.data.locale.code() == code) return &strings;
    return nullptr;
}

}  // namespace frost
