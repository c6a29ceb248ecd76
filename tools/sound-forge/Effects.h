// The recipes of every sound effect of the game, several variants each.
#pragma once

#include "Synth.h"

#include <string>
#include <vector>

namespace forge {

struct Effect {
    std::string name;  // clips are "<name>_<variant>" (variant from 1)
    int variants = 1;
    Buffer (*make)(Synth& s, int variant);
};

const std::vector<Effect>& effects();

}  // namespace forge
