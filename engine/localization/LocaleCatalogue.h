// What the game offers: its string tables, its locales with the way each writes
// numbers, and the locale that fills in missing translations. Read from
// content/strings/locales.json:
//
//   { "fallback": "en", "tables": ["PreloadedUI", "Enums"],
//     "locales": [ { "code": "de", "name": "Deutsch", "decimalSeparator": ",",
//                    "groupSeparator": ".", "groupSize": 3, "minimumGroupingDigits": 1 } ] }
//
// "groupSize" (3) and "minimumGroupingDigits" (1) may be left out. The plural
// rules follow from the code's language (PluralRules.h). The order of
// "locales" is the order the language menu offers them in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/Locale.h"
#include "engine/localization/NumberFormat.h"

namespace frost {

struct LocaleData {
    Locale locale;  // canonical code and display name (in its own language)
    NumberFormat numbers;
};

struct LocaleCatalogue {
    std::string fallbackCode;
    std::vector<std::string> tables;
    std::vector<LocaleData> locales;

    // Throws std::runtime_error with the reason.
    static LocaleCatalogue parse(std::string_view json);
};

}  // namespace frost
