// Templates ("prefabs") loaded on demand from content/templates/NAME.json into
// a dormant scene of their own; live scenes clone them with instantiate().
#pragma once

#include "engine/core/Scene.h"
#include "engine/scene/LoadError.h"

#include <map>
#include <optional>
#include <string>

namespace frost {

class SceneLoader;

class TemplateLibrary {
  public:
    explicit TemplateLibrary(SceneLoader& loader);

    // The template's root object, loading it on first use; null with `error`
    // filled when the file is missing or bad.
    Object* get(const std::string& name, LoadError* error = nullptr);
    // The name a template root was loaded under, or empty.
    std::string nameOf(const Object& root) const;
    Scene& storage() { return storage_; }
    void clear();

  private:
    SceneLoader& loader_;
    Scene storage_{"templates", Scene::Mode::Dormant};
    std::map<std::string, Ref<Object>> loaded_;
    std::vector<std::string> loading_;  // to refuse templates that contain themselves
};

}  // namespace frost
