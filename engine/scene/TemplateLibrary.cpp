/*
 * Caches one root per template name; get goes to the scene loader only on a miss, and clear
 * destroys the roots.
 */
#include "engine/scene/TemplateLibrary.h"

#include "engine/scene/SceneLoader.h"

#include <algorithm>

namespace frost {

TemplateLibrary::TemplateLibrary(SceneLoader& loader) : loader_(loader) {}

Object* TemplateLibrary::get(const std::string& name, LoadError* error) {
    auto it = loaded_.find(name);
    if (it != loaded_.end() && it->second) return it->second.get();
    LoadError local;
    LoadError& e = error ? *error : local;
    // If loading A asks for B and B asks for A, the inner call finds A still on the stack and
    // fails instead of recursing without end.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        e = {"templates/" + name + ".json", "", "template contains itself"};
        return nullptr;
    }
    loading_.push_back(name);
    Object* root = loader_.loadTemplate(name, storage_, e);
    loading_.pop_back();
    // A failed load is not cached, so the next get tries again.
    if (root) loaded_[name] = Ref<Object>(root);
    return root;
}

std::string TemplateLibrary::nameOf(const Object& root) const {
    for (auto& [name, ref] : loaded_)
        if (ref.get() == &root) return name;
    return {};
}

void TemplateLibrary::clear() {
    for (auto& [name, ref] : loaded_)
        if (ref) storage_.destroyImmediate(*ref);
    loaded_.clear();
}

}  // namespace frost
