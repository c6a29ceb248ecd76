/*
 * Keeps one process-wide table of materials, addressed by small indices that renderers can hold
 * instead of names. Entry 0 exists from the start and is the fallback for failed lookups, so
 * look() has something to return for any index.
 */
#include "engine/render/MaterialLibrary.h"

namespace frost {
namespace {

// names and looks run in parallel: the same index must mean the same material in both.
struct Library {
    std::vector<std::string> names{"Standard"};
    std::vector<MaterialLook> looks{MaterialLook{}};
    MaterialChannels channels;
};

Library& library() {
    static Library l;
    return l;
}

// Batches keep the index in six bits of their sort key.
constexpr int kMaxMaterials = 64;

}  // namespace

int MaterialLibrary::define(const std::string& name, const MaterialLook& look) {
    Library& l = library();
    for (size_t i = 0; i < l.names.size(); ++i)
        if (l.names[i] == name) {
            // Redefining keeps the index, so indices handed out earlier show the new look.
            l.looks[i] = look;
            return static_cast<int>(i);
        }
    // A refused name gets index 0; a full table uses indices 0 to 63.
    if (name.empty() || static_cast<int>(l.names.size()) >= kMaxMaterials) return 0;
    l.names.push_back(name);
    l.looks.push_back(look);
    return static_cast<int>(l.names.size()) - 1;
}

int MaterialLibrary::find(const std::string& name) {
    const Library& l = library();
    for (size_t i = 0; i < l.names.size(); ++i)
        if (l.names[i] == name) return static_cast<int>(i);
    return 0;
}

// The reference points into a vector, so don't keep it across define() or reset().
const MaterialLook& MaterialLibrary::look(int index) {
    const Library& l = library();
    return index >= 0 && index < static_cast<int>(l.looks.size())
               ? l.looks[static_cast<size_t>(index)]
               : l.looks[0];
}

int MaterialLibrary::count() {
    return static_cast<int>(library().names.size());
}

void MaterialLibrary::setChannels(const MaterialChannels& channels) {
    library().channels = channels;
}

const MaterialChannels& MaterialLibrary::channels() {
    return library().channels;
}

void MaterialLibrary::reset() {
    library() = Library{};
}

}  // namespace frost
