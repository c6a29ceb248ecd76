// A table of command-line options that the application fills, and the parser
// that reads argv against it. Unknown options and bad values are errors (the
// caller prints usage() and exits 2); "--help" is always in the table.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace frost {

class CommandLine {
  public:
    enum class Outcome { Run, Help, Error };

    explicit CommandLine(std::string program);

    // "--name" alone: sets `target` when given.
    void flag(std::string name, std::string help, bool& target);
    // "--name" alone: runs `given`, in the order the options stand.
    void flag(std::string name, std::string help, std::function<void()> given);
    // "--name VALUE": `accept` takes the value or says why not in `error`.
    void option(std::string name, std::string value, std::string help,
                std::function<bool(const std::string& value, std::string& error)> accept);

    // Typed values built on option().
    void text(std::string name, std::string value, std::string help, std::string& target);
    void whole(std::string name, std::string value, std::string help,
               std::optional<uint64_t>& target);
    void positive(std::string name, std::string value, std::string help, int& target);
    void real(std::string name, std::string value, std::string help, double& target, double min,
              double max);

    // Reads argv[1..]; Help when "--help" stands among them.
    Outcome parse(int argc, const char* const* argv, std::string& error) const;
    std::string usage() const;

  private:
    struct Entry {
        std::string name, value, help;
        std::function<void()> flag;
        std::function<bool(const std::string&, std::string&)> accept;
    };
    const Entry* find(const std::string& name) const;

    std::string program_;
    std::vector<Entry> entries_;
};

}  // namespace frost
