/*
 * Reads scene and template files and turns them into objects, refusing a file at its first error.
 * Text goes through parse, then FileBuilder creates the objects under an inactive holder, fills
 * their components and queues references by path. Once the whole tree exists, resolveReferences
 * binds that queue. Only a file that passes both steps has its roots taken out of the holder, by
 * Built::wake for scenes or by loadTemplate for templates. Templates named inside a file are
 * fetched through the loader's template library, which is shared by all files this loader builds.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonFieldReader.h"

#include <functional>

namespace fs = std::filesystem;

namespace frost {
namespace {

// Builds the objects of one file under a hidden inactive holder, so nothing
// wakes before every reference is resolved and the whole file is known good.
class FileBuilder {
  public:
    // The callbacks capture this and context_.refs points at a member, so a builder must stay
    // where it was constructed and not be copied or moved. The error reference belongs to the
    // caller and has to outlive the builder.
    FileBuilder(SceneLoader& loader, Scene& scene, std::string file, LoadError& error)
        : loader_(loader), scene_(scene), file_(std::move(file)), error_(error) {
        holder_ = &scene_.createObject("(loading)");
        holder_->setActive(false);
        context_.fail = [this](const std::string& path, const std::string& reason) {
            fail(path, reason);
        };
        context_.templateRoot = [this](const std::string& name,
                                       const std::string& path) -> Object* {
            // The template's own error is folded into the reason, while the path reported is the
            // place in this file that asked for the template.
            LoadError inner;
            Object* root = loader_.templates().get(name, &inner);
            if (!root) fail(path, "template \"" + name + "\": " + inner.message());
            return root;
        };
        context_.refs = &refs_;
    }

    bool failed() const { return failed_; }

    // Builds one object and, through the children key, everything below it. Null is returned only
    // once a failure is recorded, so callers can test failed() instead of the result. A null
    // parent marks a root of the file, which goes under the holder and into roots_.
    Object* object(const Json& j, Object* parent, const std::string& path) {
        if (failed_) return nullptr;
        if (!j.is_object()) return fail(path, "expected an object"), nullptr;
        Object* o = nullptr;
        bool instance = j.contains("template");
        if (instance) {
            if (!j["template"].is_string())
                return fail(path + "/template", "expected a template name"), nullptr;
            Object* t = context_.templateRoot(j["template"].get<std::string>(), path + "/template");
            if (!t) return nullptr;
            // The copy is made before the other keys are applied, so those keys override what the
            // template set.
            o = &scene_.instantiate(*t, parent ? parent : holder_);
        } else {
            std::string name = "Object";
            if (j.contains("name")) {
                if (!j["name"].is_string())
                    return fail(path + "/name", "expected a string"), nullptr;
                name = j["name"].get<std::string>();
            }
            o = &scene_.createObject(name, parent ? parent : holder_);
        }
        if (!parent) roots_.push_back(o);

        // Keys are applied in the order they stand in the file, since Json is an ordered type.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = *it;
            std::string p = path + "/" + key;
            float f[4];
            // Already handled before the loop; the empty branch keeps the key from being refused
            // as unknown.
            if (key == "template") {
            } else if (key == "name") {
                if (!v.is_string()) return fail(p, "expected a string"), nullptr;
                o->setName(v.get<std::string>());
            } else if (key == "tag") {
                if (!v.is_string()) return fail(p, "expected a string"), nullptr;
                o->setTag(v.get<std::string>());
            } else if (key == "layer") {
                // An unsigned number too large for int64_t turns negative in the conversion, so
                // 18446744073709551615 becomes -1 and fails the lower bound. Both bounds are
                // checked before the value is narrowed to int.
                if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31)
                    return fail(p, "expected a layer 0..31"), nullptr;
                o->setLayer(v.get<int>());
            } else if (key == "active") {
                if (!v.is_boolean()) return fail(p, "expected true or false"), nullptr;
                o->setActive(v.get<bool>());
            } else if (key == "position") {
                if (!readVector(v, f, 3)) return fail(p, "expected [x, y, z]"), nullptr;
                o->setLocalPosition({f[0], f[1], f[2]});
            } else if (key == "rotation") {
                // The number of elements selects the form: three are Euler degrees, four a
                // quaternion. Quat takes w first, so the file's [0, 0, 0, 1] becomes Quat(1, 0, 0,
                // 0).
                if (readVector(v, f, 3))
                    o->setLocalRotation(euler(f[0], f[1], f[2]));
                else if (readVector(v, f, 4))
                    o->setLocalRotation(Quat(f[3], f[0], f[1], f[2]));
                else
                    return fail(p, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]"),
                           nullptr;
            } else if (key == "scale") {
                if (!readVector(v, f, 3)) return fail(p, "expected [x, y, z]"), nullptr;
                o->setLocalScale({f[0], f[1], f[2]});
            } else if (key == "components") {
                if (!v.is_array()) return fail(p, "expected a list"), nullptr;
                // The instance flag lets an entry patch a component the template already brought
                // along.
                for (size_t i = 0; i < v.size() && !failed_; ++i)
                    component(*o, v[i], p + "/" + std::to_string(i), instance);
            } else if (key == "children") {
                if (!v.is_array()) return fail(p, "expected a list"), nullptr;
                for (size_t i = 0; i < v.size() && !failed_; ++i)
                    object(v[i], o, p + "/" + std::to_string(i));
            } else {
                return fail(p, "unknown key"), nullptr;
            }
            // component() returns nothing and the result of the recursive object() call is
            // ignored, so a failure below shows up only in this flag.
            if (failed_) return nullptr;
        }
        return o;
    }

    // Second pass: every object exists now.
    void resolveReferences() {
        // Each entry holds a raw pointer to a reference field inside a component, so this must run
        // while those components are still alive. The first path that cannot be resolved ends the
        // pass, leaving earlier references bound; the caller then discards the whole build.
        for (auto& r : refs_) {
            if (failed_) return;
            Object* target = findInFile(r.path);
            if (!target) {
                fail(r.jsonPath, "no object at \"" + r.path + "\"");
                return;
            }
            // pick turns the object found into what the field refers to; null means the object
            // lacks it.
            Trackable* t = r.target->pick(*target);
            if (!t) {
                fail(r.jsonPath, "\"" + r.path + "\" has no " + std::string(r.target->typeName));
                return;
            }
            r.ref->reset(t);
        }
    }

    // Read by the loader after a successful build, to move the file's top-level objects out of the
    // holder.
    std::vector<Object*> roots_;
    Object* holder_;

  private:
    // Creates or patches one component. Keys and type are checked before anything is added to the
    // object, so a malformed entry fails without creating a component.
    void component(Object& o, const Json& j, const std::string& path, bool patchExisting) {
        if (!j.is_object()) return fail(path, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                return fail(path + "/" + it.key(), "unknown key");
        if (!j.contains("type") || !j["type"].is_string())
            return fail(path + "/type", "expected a component type name");
        const std::string& typeName = j["type"].get_ref<const std::string&>();
        const ComponentType* type = ComponentType::find(typeName);
        if (!type) return fail(path + "/type", "unknown component type \"" + typeName + "\"");
        Component* c = nullptr;
        // The first component of the same type is patched, compared by the address of its type
        // record. Two entries of one type in an instance therefore both change that same
        // component, whereas on a plain object each entry asks for a new one.
        if (patchExisting)
            for (auto& existing : o.components())
                if (&existing->type() == type) {
                    c = existing.get();
                    break;
                }
        if (!c) c = o.addComponent(*type);
        if (!c)
            return fail(path + "/type", "component type \"" + typeName + "\" cannot be created");
        if (j.contains("enabled")) {
            if (!j["enabled"].is_boolean())
                return fail(path + "/enabled", "expected true or false");
            c->setEnabled(j["enabled"].get<bool>());
        }
        if (j.contains("fields")) {
            const Json& fields = j["fields"];
            if (!fields.is_object()) return fail(path + "/fields", "expected an object");
            JsonFieldReader reader(fields, path + "/fields", context_);
            c->reflect(reader);
            // Keys are claimed while reflect visits the fields, so leftovers are known only now.
            if (!failed_) reader.checkUnknownKeys();
        }
    }

    // Looks up a path among this file's roots only. "Car/Wheel/Hub" splits into the root name
    // "Car" and the rest "Wheel/Hub", which find() searches below that root. If several roots
    // share the name, a bare name gives the first one, while a longer path moves on to the next
    // root when the rest is not found.
    Object* findInFile(const std::string& path) const {
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        for (Object* r : roots_) {
            if (r->name() != head) continue;
            if (slash == std::string::npos) return r;
            if (Object* o = r->find(std::string_view(path).substr(slash + 1))) return o;
        }
        return nullptr;
    }

    // Only the first failure is kept, so follow-up errors cannot hide the cause.
    void fail(const std::string& path, const std::string& reason) {
        if (failed_) return;
        failed_ = true;
        error_ = {file_, path, reason};
    }

    SceneLoader& loader_;
    Scene& scene_;
    std::string file_;
    LoadError& error_;
    bool failed_ = false;
    FieldReadContext context_;
    std::vector<PendingRef> refs_;
};

// Where the parser is, as a JSON path ("/objects/3/fields/speed"), so a refusal can
// name the value it stopped at.
class JsonPathTracker {
  public:
    // Called by the parser for every event. One frame is kept per open container, and returning
    // true keeps every value in the result.
    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
            case E::object_start:
                frames_.push_back({false, 0, {}});
                break;
            case E::array_start:
                frames_.push_back({true, 0, {}});
                break;
            case E::key:
                if (!frames_.empty() && parsed.is_string())
                    frames_.back().key = parsed.get<std::string>();
                break;
            case E::object_end:
            case E::array_end:
                // The closed container is itself a finished value of its parent, so its frame goes
                // first and the parent's index advances after.
                if (!frames_.empty()) frames_.pop_back();
                valueDone();
                break;
            case E::value:
                valueDone();
                break;
        }
        return true;
    }

    std::string path() const {
        std::string p;
        for (const Frame& f : frames_) p += "/" + (f.isArray ? std::to_string(f.index) : f.key);
        return p;
    }

  private:
    struct Frame {
        bool isArray;
        size_t index;
        std::string key;
    };
    // Moves an array on to its next element; objects change position through their keys instead.
    // In {"objects":[{},{"a":1e999}]} the closing of {} raises the index from 0 to 1, so the
    // failure is reported at /objects/1/a.
    void valueDone() {
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

// Every failure of the JSON library is a refusal, never an exception that leaves the
// loader: a number too large for any type (1e999) stops the parser too.
bool parse(const std::string& text, const std::string& file, Json& out, LoadError& error) {
    JsonPathTracker tracker;
    try {
        // Passed by reference because the parser would otherwise work on a copy, leaving this
        // tracker empty when path() is called.
        out = Json::parse(text, std::ref(tracker));
        // The more specific parse_error has to be caught before its base class below, or syntax
        // errors would lose their prefix.
        return true;
    } catch (const Json::parse_error& e) {
        error = {file, tracker.path(), std::string("not valid JSON: ") + e.what()};
    } catch (const Json::exception& e) {
        error = {file, tracker.path(), e.what()};
    }
    return false;
}

}  // namespace

SceneLoader::SceneLoader(fs::path contentRoot) : root_(std::move(contentRoot)), templates_(*this) {}

fs::path SceneLoader::scenePath(const std::string& name) const {
    return root_ / "scenes" / (name + ".json");
}

bool SceneLoader::sceneExists(const std::string& name) const {
    // Names with a slash or ".." count as missing, before the disk is asked.
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find("..") == std::string::npos && ContentReader::exists(scenePath(name));
}

// Roots leave the inactive holder before it is destroyed, so they do not go with it. The pointers
// refer into the scene, which must still exist, though another owner may hold it by now. A second
// call finds no roots and no holder and does nothing.
void SceneLoader::Built::wake() {
    for (Object* root : roots) root->setParent(nullptr, false);
    if (holder) holder->scene().destroyImmediate(*holder);
    holder = nullptr;
    roots.clear();
}

std::optional<SceneLoader::Built> SceneLoader::buildFromText(const std::string& text,
                                                             const std::string& sceneName,
                                                             const std::string& file,
                                                             LoadError& error) {
    Json j;
    if (!parse(text, file, j, error)) return std::nullopt;
    if (!j.is_object())
        return error = {file, "", "expected an object with \"objects\""}, std::nullopt;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "objects")
            return error = {file, "/" + it.key(), "unknown key"}, std::nullopt;
    if (!j.contains("objects") || !j["objects"].is_array())
        return error = {file, "/objects", "expected a list of objects"}, std::nullopt;

    Built built;
    // The scene is owned by built, so returning early on a failure also destroys whatever was
    // built so far.
    built.scene = std::make_unique<Scene>(sceneName);
    FileBuilder builder(*this, *built.scene, file, error);
    const Json& objects = j["objects"];
    for (size_t i = 0; i < objects.size() && !builder.failed(); ++i)
        builder.object(objects[i], nullptr, "/objects/" + std::to_string(i));
    if (!builder.failed()) builder.resolveReferences();
    if (builder.failed()) return std::nullopt;
    built.roots = builder.roots_;
    built.holder = builder.holder_;
    return built;
}

std::optional<SceneLoader::Built> SceneLoader::build(const std::string& sceneName,
                                                     LoadError& error) {
    std::string file = "scenes/" + sceneName + ".json";
    std::string text, reason;
    if (!sceneExists(sceneName)) return error = {file, "", "no such scene"}, std::nullopt;
    if (!ContentReader::read(scenePath(sceneName), text, reason))
        return error = {file, "", reason}, std::nullopt;
    return buildFromText(text, sceneName, file, error);
}

// Returns null with error filled in when the scene is refused; otherwise the objects are awake
// before the caller receives the scene.
std::unique_ptr<Scene> SceneLoader::load(const std::string& sceneName, LoadError& error) {
    auto built = build(sceneName, error);
    if (!built) return nullptr;
    built->wake();
    return std::move(built->scene);
}

Object* SceneLoader::loadTemplate(const std::string& name, Scene& into, LoadError& error) {
    std::string file = "templates/" + name + ".json";
    std::string text, reason;
    fs::path path = root_ / "templates" / (name + ".json");
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find("..") != std::string::npos || !ContentReader::exists(path))
        return error = {file, "", "no such template"}, nullptr;
    if (!ContentReader::read(path, text, reason)) return error = {file, "", reason}, nullptr;
    Json j;
    if (!parse(text, file, j, error)) return nullptr;
    // With exactly one key allowed, the presence of "object" also rules out any unknown key.
    if (!j.is_object() || !j.contains("object") || j.size() != 1)
        return error = {file, "", "expected {\"object\": OBJECT}"}, nullptr;
    FileBuilder builder(*this, into, file, error);
    Object* root = builder.object(j["object"], nullptr, "/object");
    if (!builder.failed()) builder.resolveReferences();
    if (builder.failed()) {
        // Unlike a scene build, the target scene outlives this call, so the partial objects have
        // to be removed by hand through their holder.
        into.destroyImmediate(*builder.holder_);
        return nullptr;
    }
    // A build without failure always yields a root, so no null check is needed here.
    root->setParent(nullptr, false);
    into.destroyImmediate(*builder.holder_);
    return root;
}

fs::path SceneLoader::findContentRoot() {
    return ContentReader::root();
}

}  // namespace frost
