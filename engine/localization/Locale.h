// A language (and optionally script and region) named by an identifier code
// such as "en", "de-AT" or "sr-Latn". Two locales are the same language when
// their canonical codes are equal.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace frost {

// Thrown by Locale::fromCode for text that is not a locale code.
class LocaleCodeError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class Locale {
  public:
    // The empty locale: no code, no name, not valid.
    Locale() = default;
    // A locale with a display name, as the locale data lists them.
    Locale(std::string code, std::string name);

    // Parses and canonicalises a code: subtags separated by '-' or '_', a language
    // of 2-3 letters, then an optional 4-letter script, an optional region (2
    // letters or 3 digits) and variants (5-8 characters, or 4 starting with a
    // digit). "de_at" becomes "de-AT". The name of the result is its code.
    // A lone "-" is the settings file's "none chosen" and gives the empty locale.
    // Surrounding white space is ignored. Anything else throws LocaleCodeError.
    static Locale fromCode(std::string_view code);

    const std::string& code() const { return code_; }
    const std::string& name() const { return name_; }
    // Valid when the name is not blank.
    bool isValid() const;
    // The language subtag ("de" of "de-AT").
    std::string_view language() const;
    // The code without its last subtag ("de" for "de-AT", empty for "de").
    std::string parentCode() const;

    bool operator==(const Locale& other) const { return code_ == other.code_; }

  private:
    std::string code_;
    std::string name_;
};

}  // namespace frost
