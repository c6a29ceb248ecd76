// Builds scenes and templates from JSON files under a content folder:
//   content/scenes/NAME.json     { "objects": [ OBJECT, ... ] }
//   content/templates/NAME.json  { "object": OBJECT }
// OBJECT = { "name", "tag", "layer", "active", "position", "rotation" (Euler
// degrees or a quaternion [x,y,z,w]), "scale", "components": [ { "type",
// "enabled", "fields": {...} } ], "children": [ OBJECT ] }, or a template
// instance { "template": "Crate", ...same keys, whose components patch the
// template's own }. See docs/scene-files.md for field values.
// A bad file is refused as a whole with one LoadError; nothing of it wakes.
#pragma once

#include "engine/core/Scene.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/TemplateLibrary.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace frost {

class SceneLoader {
  public:
    explicit SceneLoader(std::filesystem::path contentRoot);

    const std::filesystem::path& contentRoot() const { return root_; }
    TemplateLibrary& templates() { return templates_; }

    std::filesystem::path scenePath(const std::string& name) const;
    bool sceneExists(const std::string& name) const;

    // Reads and builds a scene; its objects stay asleep until `wake()`.
    struct Built {
        std::unique_ptr<Scene> scene;
        Object* holder = nullptr;  // inactive parent of the file's roots until wake()
        std::vector<Object*> roots;
        void wake();
    };
    std::optional<Built> build(const std::string& sceneName, LoadError& error);
    // Same from text, for tests and tools; `fileLabel` names it in messages.
    std::optional<Built> buildFromText(const std::string& text, const std::string& sceneName,
                                       const std::string& fileLabel, LoadError& error);
    // Builds and wakes in one go.
    std::unique_ptr<Scene> load(const std::string& sceneName, LoadError& error);

    // Loads one template file into `into` (the library's storage).
    Object* loadTemplate(const std::string& name, Scene& into, LoadError& error);

    // The default content folder (ContentReader::root()).
    static std::filesystem::path findContentRoot();

  private:
    std::filesystem::path root_;
    TemplateLibrary templates_;
};

// JSON text of an object tree in the file format (for dumps and tools).
std::string dumpObject(const Object& object, TemplateLibrary* templates = nullptr);
std::string dumpScene(const Scene& scene, TemplateLibrary* templates = nullptr);

}  // namespace frost
