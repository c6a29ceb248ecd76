/*
 * Expands patterns with numbered placeholders into text, and lists a pattern's placeholders
 * without formatting it. Both jobs drive the same scanner, scan, which hands literal runs, plain
 * placeholders and plurals to three callbacks, so brace and plural syntax is judged the same way
 * in each. Formatting recurses: a plural picks one choice, whose text is then scanned as a pattern
 * of its own, with the count passed down for '#'. Listing instead walks the text of every choice,
 * just to check it. Pieces travel as views into the caller's pattern, and syntax errors leave as
 * FormatError.
 */
#include "engine/localization/MessageFormat.h"

#include <charconv>

#include "engine/localization/FormatError.h"

namespace frost {
namespace {

// `at` is a zero-based index and is shown counting from 1. In a nested plural text the pattern is
// that text alone, so the position counts from its start.
[[noreturn]] void reject(std::string_view pattern, size_t at, std::string_view why) {
    throw FormatError(std::string(why) + " at character " + std::to_string(at + 1) + " of \"" +
                      std::string(pattern) + "\"");
}

// Both views point into the scanned pattern, so a Choice must not outlive that string.
struct Choice {
    std::string_view selector;  // "one", "=0", ...
    std::string_view text;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns s.size() when only spaces remain, so callers test the bound before they read s[i].
size_t skipSpaces(std::string_view s, size_t i) {
    while (i < s.size() && isSpace(s[i])) ++i;
    return i;
}

// True only if all of `digits` is one number that fits: "", "1a", "-1" and an overflowing value
// fail. `index` may be written even on failure ("1a" stores 1), so use it only after true.
bool parseIndex(std::string_view digits, size_t& index) {
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size();
}

// Reads the choices of a plural placeholder from just after its number's ','
// to its closing '}'; returns the index after that brace.
size_t parsePlural(std::string_view pattern, size_t open, size_t i, std::vector<Choice>& choices) {
    // `i` may equal pattern.size() here; substr accepts that and gives an empty view, which fails
    // the comparison below.
    i = skipSpaces(pattern, i);
    constexpr std::string_view kPlural = "plural";
    if (pattern.substr(i, kPlural.size()) != kPlural)
        reject(pattern, open, "only 'plural' may follow the argument number and ','");
    i = skipSpaces(pattern, i + kPlural.size());
    if (i >= pattern.size() || pattern[i] != ',') reject(pattern, open, "'plural' needs a ','");
    bool hasOther = false;
    // Each round starts on a selector or on the '}' that ends the plural, because spaces are
    // skipped both before the first round and between rounds.
    for (i = skipSpaces(pattern, i + 1);; i = skipSpaces(pattern, i)) {
        if (i >= pattern.size()) reject(pattern, open, "the plural is not closed");
        if (pattern[i] == '}') break;
        const size_t start = i;
        if (pattern[i] == '=') ++i;
        while (i < pattern.size() && !isSpace(pattern[i]) && pattern[i] != '{' && pattern[i] != '}')
            ++i;
        const std::string_view selector = pattern.substr(start, i - start);
        // These two only receive the parsed values; what counts is whether parsing succeeds. The
        // selector is stored as text and choose() reads it again. An empty selector or a bare "="
        // is refused here.
        PluralCategory category;
        size_t exact = 0;
        if (selector.starts_with('=') ? !parseIndex(selector.substr(1), exact)
                                      : !pluralCategoryFromName(selector, category))
            reject(pattern, start, "'" + std::string(selector) + "' is not a plural choice");
        hasOther = hasOther || selector == "other";
        i = skipSpaces(pattern, i);
        if (i >= pattern.size() || pattern[i] != '{')
            reject(pattern, start, "a plural choice needs its text in braces");
        // Finds the brace that matches the one at i. The loop leaves `end` one past it, so the
        // text is end - i - 2 long: for "{ab}" at i = 0, end is 4 and the length 2. Doubled braces
        // count as two, hence the rule that braces must pair up.
        int depth = 1;
        size_t end = i + 1;
        for (; end < pattern.size() && depth > 0; ++end)
            depth += pattern[end] == '{' ? 1 : pattern[end] == '}' ? -1 : 0;
        if (depth > 0) reject(pattern, i, "the text of a plural choice is not closed");
        choices.push_back({selector, pattern.substr(i + 1, end - i - 2)});
        i = end;
    }
    // choose() relies on this check: it dereferences its fallback without testing for null.
    if (!hasOther) reject(pattern, open, "a plural needs an 'other' choice");
    return i + 1;
}

// Walks the pattern: literal runs go to onText, placeholders to onPlaceholder
// and plural placeholders to onPlural.
template <typename OnText, typename OnPlaceholder, typename OnPlural>
void scan(std::string_view pattern, OnText&& onText, OnPlaceholder&& onPlaceholder,
          OnPlural&& onPlural) {
    // Start of the literal text not yet handed on. Each branch that consumes a brace must move it
    // along with i, or the placeholder's source would be written as text too.
    size_t literalStart = 0;
    size_t i = 0;
    // Reused for each plural of this pattern, so onPlural may use the choices only during its
    // call. A nested scan has a vector of its own.
    std::vector<Choice> choices;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != '{' && c != '}') {
            ++i;
            continue;
        }
        onText(pattern.substr(literalStart, i - literalStart));
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" as plain text and
        // reads no argument.
        if (i + 1 < pattern.size() && pattern[i + 1] == c) {  // "{{" or "}}"
            onText(pattern.substr(i, 1));
            i += 2;
            literalStart = i;
            continue;
        }
        if (c == '}') reject(pattern, i, "'}' without '{'");

        // Looks past the digits for a ',' to tell a plural from a plain placeholder. A comma
        // inside a specifier does not count, as the ':' before it ends the search.
        size_t digitsEnd = i + 1;
        while (digitsEnd < pattern.size() && pattern[digitsEnd] >= '0' && pattern[digitsEnd] <= '9')
            ++digitsEnd;
        const size_t afterNumber = skipSpaces(pattern, digitsEnd);
        if (afterNumber < pattern.size() && pattern[afterNumber] == ',') {
            size_t index = 0;
            if (!parseIndex(pattern.substr(i + 1, digitsEnd - i - 1), index))
                reject(pattern, i, "a placeholder needs an argument number");
            choices.clear();
            const size_t next = parsePlural(pattern, i, afterNumber + 1, choices);
            onPlural(index, choices, i);
            i = literalStart = next;
            continue;
        }

        // A plain placeholder ends at the first '}'. For "{0:M:ss}" close is 7 and inside is
        // "0:M:ss"; only the first colon splits, which leaves "M:ss" as the specifier.
        const size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) reject(pattern, i, "'{' is not closed");
        const std::string_view inside = pattern.substr(i + 1, close - i - 1);
        if (inside.find('{') != std::string_view::npos)
            reject(pattern, i, "'{' inside a placeholder");
        const size_t colon = inside.find(':');
        size_t index = 0;
        // Without a colon, substr(0, npos) takes everything inside. Spaces are not skipped here,
        // so "{0 }" is refused although "{0 , plural, ...}" is allowed.
        if (!parseIndex(inside.substr(0, colon), index))
            reject(pattern, i, "a placeholder needs an argument number");
        const std::string_view specifier =
            colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
        onPlaceholder(index, specifier, i);
        i = close + 1;
        literalStart = i;
    }
    onText(pattern.substr(literalStart));
}

// Returns a reference into `args`; `at` serves only the error message.
const FormatArg& argument(std::string_view pattern, std::span<const FormatArg> args, size_t index,
                          size_t at) {
    if (index >= args.size())
        reject(pattern, at,
               "argument {" + std::to_string(index) + "} is missing (" +
                   std::to_string(args.size()) + " given)");
    return args[index];
}

// The choice for a count: an exact match first, then its form, then "other".
std::string_view choose(const std::vector<Choice>& choices, PluralOperands n,
                        PluralCategory category) {
    const std::string_view form = pluralCategoryName(category);
    const Choice* byForm = nullptr;
    const Choice* other = nullptr;
    for (const Choice& c : choices) {
        size_t exact = 0;
        // An exact match returns at once, wherever it stands in the list, while forms are only
        // remembered. "=1" does not match a count with a fraction.
        if (c.selector.starts_with('=') && parseIndex(c.selector.substr(1), exact) &&
            !n.hasFraction && n.integer == exact)
            return c.text;
        // The first of several equal selectors wins.
        if (!byForm && c.selector == form) byForm = &c;
        if (!other && c.selector == "other") other = &c;
    }
    return (byForm ? byForm : other)->text;
}

// Deeper nesting than any text needs is refused rather than recursed into.
constexpr int kMaxPluralDepth = 8;

// The whole pattern is depth 0 and each plural's text one deeper, so eight nested plurals pass and
// the text of a ninth, at depth 9, is refused before it is scanned.
void checkDepth(std::string_view pattern, int depth) {
    if (depth > kMaxPluralDepth)
        reject(pattern, 0, "plurals nested more than " + std::to_string(kMaxPluralDepth) + " deep");
}

// Appends the pattern; inside a plural choice `count` is what '#' writes.
void appendMessage(std::string& out, std::string_view pattern, std::span<const FormatArg> args,
                   const NumberFormat& numbers, const FormatArg* count, int depth) {
    checkDepth(pattern, depth);
    scan(
        pattern,
        [&](std::string_view text) {
            // Outside a plural '#' is an ordinary character.
            if (!count) {
                out += text;
                return;
            }
            for (char ch : text)
                if (ch == '#')
                    count->append(out, {}, numbers);
                else
                    out += ch;
        },
        [&](size_t index, std::string_view specifier, size_t at) {
            // Arguments are looked up as they are reached, so one missing from a choice that is
            // not taken goes unnoticed.
            argument(pattern, args, index, at).append(out, specifier, numbers);
        },
        [&](size_t index, const std::vector<Choice>& choices, size_t at) {
            const FormatArg& arg = argument(pattern, args, index, at);
            PluralOperands n;
            if (!arg.pluralOperands(n)) reject(pattern, at, "a plural needs a number");
            const std::string_view text = choose(choices, n, numbers.plurals.category(n));
            // Passing &arg makes '#' mean the innermost plural's count; the outer count applies
            // again once this call returns.
            appendMessage(out, text, args, numbers, &arg, depth + 1);
        });
}

}  // namespace

void formatMessage(std::string& out, std::string_view pattern, std::span<const FormatArg> args,
                   const NumberFormat& numbers) {
    // Cleared before the pattern is read, so neither the pattern nor text arguments may view `out`
    // itself. If formatting throws, `out` keeps what was written until then.
    out.clear();
    appendMessage(out, pattern, args, numbers, nullptr, 0);
}

namespace {

// Recurses through every choice for the errors scan and checkDepth throw; the callbacks for text
// and plain placeholders do nothing.
void checkChoices(std::string_view pattern, int depth) {
    checkDepth(pattern, depth);
    scan(
        pattern, [](std::string_view) {}, [](size_t, std::string_view, size_t) {},
        [&](size_t, const std::vector<Choice>& choices, size_t) {
            for (const Choice& c : choices) checkChoices(c.text, depth + 1);
        });
}

}  // namespace

std::vector<Placeholder> placeholdersOf(std::string_view pattern) {
    std::vector<Placeholder> found;
    scan(
        pattern, [](std::string_view) {},
        [&](size_t index, std::string_view specifier, size_t) {
            found.push_back({index, std::string(specifier)});
        },
        [&](size_t index, const std::vector<Choice>& choices, size_t) {
            found.push_back({index, "plural"});
            // Starts at 1, the depth at which appendMessage would meet these texts, so both apply
            // the same nesting limit.
            for (const Choice& c : choices) checkChoices(c.text, 1);  // throws when malformed
        });
    return found;
}

}  // namespace frost
