/*
 * Filters log lines by level, prints them to stderr and hands them to registered sinks. One shared
 * State holds the settings and sinks, and its mutex guards each access to them. A write copies the
 * sink list under the lock and calls the copies after releasing it, so a sink may log or change
 * the sinks itself without deadlocking. Capture is built on this: it registers a sink that stores
 * lines and removes it when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace frost::log {
namespace {

struct State {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Sink>> sinks;

    // An unset or unrecognised value leaves Info in place, which is also how "info" gets its
    // result.
    State() {
        const char* env = std::getenv("SNOWBALL_LOG");
        if (!env) return;
        if (!std::strcmp(env, "debug")) minimum = LogLevel::Debug;
        if (!std::strcmp(env, "warning")) minimum = LogLevel::Warning;
        if (!std::strcmp(env, "error")) minimum = LogLevel::Error;
    }
};

// Built on first use, so logging works even from another file's static initialisers.
State& state() {
    static State s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}

}  // namespace

void write(LogLevel level, std::string_view line) {
    State& s = state();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // A line below the minimum is dropped early only when no sink would receive it.
        if (level < s.minimum && s.sinks.empty()) return;
        if (s.echo && level >= s.minimum) {
            // The length is passed explicitly because a string_view need not end in a null
            // character.
            std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()),
                         line.data());
        }
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks see every level, so tests can check debug lines too.
    for (auto& sink : sinks) sink(level, line);
}

void setMinimumLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().minimum = level;
}

void setEchoToStderr(bool echo) {
    std::lock_guard lock(state().mutex);
    state().echo = echo;
}

int addSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    int id = state().nextId++;
    state().sinks.emplace_back(id, std::move(sink));
    return id;
}

void removeSink(int id) {
    std::lock_guard lock(state().mutex);
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](auto& entry) { return entry.first == id; });
}

Capture::Capture() {
    id_ = addSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

Capture::~Capture() {
    removeSink(id_);
}

bool Capture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

// Counts matching lines, not occurrences: "a" in the single line "banana" gives 1.
size_t Capture::count(std::string_view fragment) const {
    size_t n = 0;
    for (auto& l : lines_) n += l.find(fragment) != std::string::npos;
    return n;
}

}  // namespace frost::log
