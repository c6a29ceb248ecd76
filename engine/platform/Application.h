// The process as the game sees it: its command-line arguments and the request
// to end. Hosts stop their loop once quit was asked for.
#pragma once

#include <string>
#include <vector>

namespace frost {

class Application {
  public:
    // main() hands them over once; the game reads them (graphics switches and the like).
    static void setArguments(std::vector<std::string> arguments);
    static const std::vector<std::string>& arguments();
    static bool hasArgument(const std::string& argument);

    // Ends the application after the current frame.
    static void quit();
    static bool quitRequested();
    static void clearQuit();  // tests, and hosts that run again
};

}  // namespace frost
