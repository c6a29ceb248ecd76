#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace frost {

namespace {

template <class T>
bool number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

std::string shortest(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

CommandLine::CommandLine(std::string program) : program_(std::move(program)) {
    entries_.push_back({"--help", "", "print this text and quit", [] {}, nullptr});
}

void CommandLine::flag(std::string name, std::string help, bool& target) {
    flag(std::move(name), std::move(help), [&target] { target = true; });
}

void CommandLine::flag(std::string name, std::string help, std::function<void()> given) {
    entries_.push_back({std::move(name), "", std::move(help), std::move(given), nullptr});
}

void CommandLine::option(std::string name, std::string value, std::string help,
                         std::function<bool(const std::string&, std::string&)> accept) {
    entries_.push_back(
        {std::move(name), std::move(value), std::move(help), nullptr, std::move(accept)});
}

void CommandLine::text(std::string name, std::string value, std::string help, std::string& target) {
    // An empty value would silently mean "not given".
    option(name, std::move(value), std::move(help),
           [&target, name](const std::string& v, std::string& error) {
               if (v.empty()) return error = name + " needs a value that is not empty", false;
               target = v;
               return true;
           });
}

void CommandLine::whole(std::string name, std::string value, std::string help,
                        std::optional<uint64_t>& target) {
    option(name, std::move(value), std::move(help),
           [&target, name](const std::string& v, std::string& error) {
               uint64_t n;
               if (!number(v, n)) return error = name + " needs a whole number", false;
               target = n;
               return true;
           });
}

void CommandLine::positive(std::string name, std::string value, std::string help, int& target) {
    option(name, std::move(value), std::move(help),
           [&target, name](const std::string& v, std::string& error) {
               int n;
               if (!number(v, n) || n <= 0)
                   return error = name + " needs a positive whole number", false;
               target = n;
               return true;
           });
}

void CommandLine::real(std::string name, std::string value, std::string help, double& target,
                       double min, double max) {
    std::string range = std::isfinite(max) ? "from " + shortest(min) + " to " + shortest(max)
                                           : "of at least " + shortest(min);
    option(name, std::move(value), std::move(help),
           [&target, name, range, min, max](const std::string& v, std::string& error) {
               double d;
               // from_chars reads "nan" and "inf" too; neither is a setting.
               if (!number(v, d) || !std::isfinite(d) || d < min || d > max)
                   return error = name + " needs a finite number " + range, false;
               target = d;
               return true;
           });
}

const CommandLine::Entry* CommandLine::find(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

CommandLine::Outcome CommandLine::parse(int argc, const char* const* argv,
                                        std::string& error) const {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const Entry* e = find(a);
        if (!e) {
            error = "unknown option: " + a;
            return Outcome::Error;
        }
        if (a == "--help") return Outcome::Help;
        if (e->flag) {
            e->flag();
            continue;
        }
        if (i + 1 >= argc) {
            error = a + " needs a value";
            return Outcome::Error;
        }
        if (!e->accept(argv[++i], error)) return Outcome::Error;
    }
    return Outcome::Run;
}

std::string CommandLine::usage() const {
    std::string out = "usage: " + program_ + " [options]\n";
    for (const Entry& e : entries_) {
        std::string left = "  " + e.name + (e.value.empty() ? "" : " " + e.value);
        if (left.size() < 30)
            left.resize(30, ' ');
        else
            left += ' ';
        out += left + e.help + "\n";
    }
    return out;
}

}  // namespace frost
