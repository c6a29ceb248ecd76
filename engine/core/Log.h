// One-line log with levels. Lines go to stderr and to any installed sinks, so
// tests can read exactly what the game wrote.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

enum class LogLevel { Debug, Info, Warning, Error };

namespace log {

void write(LogLevel level, std::string_view line);
inline void debug(std::string_view line) {
    write(LogLevel::Debug, line);
}
inline void info(std::string_view line) {
    write(LogLevel::Info, line);
}
inline void warning(std::string_view line) {
    write(LogLevel::Warning, line);
}
inline void error(std::string_view line) {
    write(LogLevel::Error, line);
}

// Lines below this level are dropped (default Info; SNOWBALL_LOG=debug|info|warning|error).
void setMinimumLevel(LogLevel level);
// Whether lines also go to stderr (tests turn it off to keep output short).
void setEchoToStderr(bool echo);

using Sink = std::function<void(LogLevel, std::string_view)>;
int addSink(Sink sink);
void removeSink(int id);

// Captures every line while alive: `LogCapture c; ...; c.contains("Localization failed: ")`.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

  private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace log
}  // namespace frost
