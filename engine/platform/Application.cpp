/*
 * Keeps the command line and the quit request for the whole process. quit() just raises a flag
 * that the host's loop has to poll; it stays up until clearQuit().
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <atomic>

namespace frost {
namespace {

// Built on first use, so it does not depend on the order in which other files' statics are set up.
std::vector<std::string>& storedArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

// Atomic, so one thread may raise it while another polls.
std::atomic<bool> gQuit{false};

}  // namespace

void Application::setArguments(std::vector<std::string> arguments) {
    storedArguments() = std::move(arguments);
}

const std::vector<std::string>& Application::arguments() {
    return storedArguments();
}

bool Application::hasArgument(const std::string& argument) {
    const auto& a = storedArguments();
    return std::find(a.begin(), a.end(), argument) != a.end();
}

void Application::quit() {
    gQuit = true;
}
bool Application::quitRequested() {
    return gQuit;
}
void Application::clearQuit() {
    gQuit = false;
}

}  // namespace frost
