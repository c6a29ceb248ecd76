/*
 * Keeps distinct, non-null geometry sources and has gather() call them in the order they were
 * added, passing filter and visitor.
 */
#include "engine/core/SceneGeometry.h"

#include <algorithm>

namespace frost {

void SceneGeometry::addSource(Source source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void SceneGeometry::gather(const Filter& wants, const Visitor& visit) const {
    for (Source s : sources_) s(scene_, wants, visit);
}

}  // namespace frost
