/*
 * Stores named values in a flat list searched by exact name. Setters overwrite a matching entry or
 * append a new one, so a name appears once. Floats and vectors share the same Vec4 storage, and
 * isFloat records which setter wrote last.
 */
#include "engine/core/PropertyBlock.h"

namespace frost {

PropertyBlock::Entry* PropertyBlock::find(std::string_view name) {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const PropertyBlock::Entry* PropertyBlock::find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

void PropertyBlock::setFloat(std::string_view name, float value) {
    // Counts up even when the new value equals the old one.
    ++version_;
    if (Entry* e = find(name)) {
        e->value = Vec4(value, 0, 0, 0);
        e->isFloat = true;
        return;
    }
    entries_.push_back({std::string(name), Vec4(value, 0, 0, 0), true});
}

void PropertyBlock::setVector(std::string_view name, Vec4 value) {
    ++version_;
    if (Entry* e = find(name)) {
        e->value = value;
        e->isFloat = false;
        return;
    }
    entries_.push_back({std::string(name), value, false});
}

bool PropertyBlock::hasProperty(std::string_view name) const {
    return find(name) != nullptr;
}

// The kind is not checked: a vector entry yields its x, and the fallback serves only absent names.
float PropertyBlock::getFloat(std::string_view name, float fallback) const {
    const Entry* e = find(name);
    return e ? e->value.x : fallback;
}

Vec4 PropertyBlock::getVector(std::string_view name, Vec4 fallback) const {
    const Entry* e = find(name);
    return e ? e->value : fallback;
}

}  // namespace frost
