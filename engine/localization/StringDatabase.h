// Every table of every offered locale, loaded from one folder: locales.json
// (LocaleCatalogue.h) and one file per table and locale, <Table>.<code>.json
// (StringTable.h). A locale whose files are missing or broken keeps the reason
// in loadError and holds no tables, so selecting it can fail with that reason
// while the other locales work.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/LocaleCatalogue.h"
#include "engine/localization/StringTable.h"

namespace frost {

class StringDatabase {
  public:
    struct LocaleStrings {
        LocaleData data;
        std::string loadError;  // empty when all its tables loaded
        StringMap<StringTable> tables;

        bool loaded() const { return loadError.empty(); }
        const std::string* find(std::string_view table, std::string_view key) const;
    };

    StringDatabase() = default;

    // Throws std::runtime_error when locales.json cannot be read; problems with
    // a locale's own files only mark that locale.
    static StringDatabase loadFolder(const std::filesystem::path& folder);

    const std::vector<LocaleStrings>& locales() const { return locales_; }
    const LocaleStrings* find(std::string_view code) const;
    const std::string& fallbackCode() const { return fallbackCode_; }

  private:
    std::string fallbackCode_;
    std::vector<LocaleStrings> locales_;
};

}  // namespace frost
