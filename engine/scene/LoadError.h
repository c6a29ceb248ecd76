// Why a scene or template file was refused: the file, the JSON path inside it
// ("/objects/2/components/0/fields/speed") and the reason, in one line.
#pragma once

#include <string>

namespace frost {

struct LoadError {
    std::string file;
    std::string jsonPath;
    std::string reason;

    std::string message() const {
        return file + ": " + (jsonPath.empty() ? "" : jsonPath + ": ") + reason;
    }
};

}  // namespace frost
