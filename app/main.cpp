// snowball-siege: the game. See docs/command-line.md.
#include "app/GameSession.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    auto parsed = frost::CommandLine::parse(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), frost::CommandLine::usage());
        return 2;
    }
    const frost::CommandLine& cl = *parsed;
    if (!cl.headless) frost::log::info("no window host in this build yet: running headless");

    snowball::GameSession session(cl);
    if (!session.open(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    session.runHeadless();
    if (cl.json) std::printf("%s\n", session.result().dump().c_str());
    return 0;
}
