// Runs the game executable as its own process, the way a player or a script does.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#ifndef SNOWBALL_GAME_EMULATOR
#define SNOWBALL_GAME_EMULATOR ""
#endif

namespace app_test {

// The build's game, or SNOWBALL_GAME_EXE (long runs use a copy, so a rebuild meanwhile
// cannot pull the executable away under them).
inline std::filesystem::path GameExecutable() {
    const char* chosen = std::getenv("SNOWBALL_GAME_EXE");
    return chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::path(SNOWBALL_GAME);
}

// A cross build's game runs through its emulator, as CTest starts it (the
// emulator's words, separated by spaces; none in a native build).
inline std::vector<std::string> GameCommand() {
    std::vector<std::string> words;
    std::istringstream emulator(SNOWBALL_GAME_EMULATOR);
    for (std::string word; emulator >> word;) words.push_back(word);
    words.push_back(GameExecutable().string());
    return words;
}

// Starts the game with `args`; its stdout goes to `out` (nothing when empty), stderr is dropped.
inline pid_t StartGame(const std::vector<std::string>& args,
                       const std::filesystem::path& out = {}) {
    pid_t child = fork();
    if (child != 0) return child;
    int sink = ::open(out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = ::open("/dev/null", O_WRONLY);
    dup2(sink, 1);
    dup2(null, 2);
    std::vector<std::string> all = GameCommand();
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// The exit status, or 128 + the signal that ended it.
inline int WaitFor(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline int RunGame(const std::vector<std::string>& args, const std::filesystem::path& out = {}) {
    return WaitFor(StartGame(args, out));
}

}  // namespace app_test
