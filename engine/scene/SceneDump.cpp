/*
 * Turns live objects and scenes back into JSON text, using the keys the loader reads. dumpObject
 * and dumpScene both go through objectJson, which walks the tree recursively and has each
 * component reflect its fields into a JsonFieldWriter. The visit overloads convert a field to JSON
 * and hand it to put, while lists and structs first fill a nested writer of their own. The
 * optional template library lets a reference to a template be written by name; otherwise the
 * object's path is written.
 */
#include "engine/core/Object.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/SceneLoader.h"

namespace frost {
namespace {

// Callers pass the address of a first member, such as &p.x, so the n floats must lie next to each
// other in memory.
Json vec(const float* v, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(v[i]);
    return a;
}

// Writes declared fields in the same form the loader reads.
class JsonFieldWriter final : public Fields {
  public:
    JsonFieldWriter(Json& out, TemplateLibrary* templates) : out_(out), templates_(templates) {}

    void visit(const char* n, bool& v) override { put(n, v); }
    void visit(const char* n, int32_t& v) override { put(n, v); }
    void visit(const char* n, uint32_t& v) override { put(n, v); }
    void visit(const char* n, int64_t& v) override { put(n, v); }
    void visit(const char* n, uint64_t& v) override { put(n, v); }
    void visit(const char* n, float& v) override { put(n, v); }
    void visit(const char* n, double& v) override { put(n, v); }
    void visit(const char* n, std::string& v) override { put(n, v); }
    void visit(const char* n, Vec2& v) override { put(n, vec(&v.x, 2)); }
    void visit(const char* n, Vec3& v) override { put(n, vec(&v.x, 3)); }
    void visit(const char* n, Vec4& v) override { put(n, vec(&v.x, 4)); }
    // Naming the members fixes the file order x, y, z, w, whatever order Quat stores them in.
    void visit(const char* n, Quat& v) override { put(n, Json::array({v.x, v.y, v.z, v.w})); }
    void visit(const char* n, Color& v) override { put(n, vec(&v.r, 4)); }
    void visit(const char* n, AnimationCurve& v) override {
        Json keys = Json::array();
        for (auto& k : v.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
        put(n, keys);
    }
    void visit(const char* n, Gradient& v) override {
        Json g = {{"colors", Json::array()}, {"alphas", Json::array()}};
        for (auto& k : v.colorKeys()) g["colors"].push_back({k.time, vec(&k.color.r, 4)});
        for (auto& k : v.alphaKeys()) g["alphas"].push_back({k.time, k.alpha});
        put(n, g);
    }
    // A component reference is written as the path of its owning object, because the loader finds
    // the object first and then picks the component by the declared target type. A null reference
    // becomes JSON null.
    void visit(const char* n, RefBase& ref, const RefTarget& target) override {
        Trackable* t = ref.raw();
        if (!t) return put(n, nullptr);
        Object* o =
            target.isObject ? static_cast<Object*>(t) : &static_cast<Component*>(t)->object();
        std::string name = templates_ ? templates_->nameOf(*o) : std::string();
        if (!name.empty()) return put(n, Json{{"template", name}});
        put(n, o->path());
    }
    void visit(const char* n, ListAccess& list) override {
        Json items = Json::array();
        for (size_t i = 0; i < list.size(); ++i) {
            Json element;
            JsonFieldWriter w(element, templates_);
            // In element mode put ignores the field name and fills the whole value, so a list
            // holding 3 and 5 becomes [3, 5].
            w.elementMode_ = true;
            list.visitElement(w, i);
            items.push_back(element);
        }
        put(n, items);
    }
    void visit(const char* n, StructAccess& s) override {
        Json members = Json::object();
        // The nested writer starts outside element mode, so members keep their names even when the
        // struct is itself a list element.
        JsonFieldWriter w(members, templates_);
        s.visitMembers(w);
        put(n, members);
    }

  private:
    template <class T>
    void put(const char* name, T&& value) {
        if (elementMode_) {
            out_ = std::forward<T>(value);
        } else {
            out_[name] = std::forward<T>(value);
        }
    }
    Json& out_;
    TemplateLibrary* templates_;
    bool elementMode_ = false;
};

// Tag, layer, active and enabled are written only when they differ from the values tested here,
// while the transform is always written. A template instance is written out in full, without a
// "template" key.
Json objectJson(const Object& o, TemplateLibrary* templates) {
    Json j;
    j["name"] = o.name();
    if (o.tag() != "Untagged") j["tag"] = o.tag();
    if (o.layer() != 0) j["layer"] = o.layer();
    if (!o.activeSelf()) j["active"] = false;
    Vec3 p = o.localPosition(), s = o.localScale();
    Quat r = o.localRotation();
    j["position"] = vec(&p.x, 3);
    j["rotation"] = Json::array({r.x, r.y, r.z, r.w});
    j["scale"] = vec(&s.x, 3);
    Json components = Json::array();
    for (auto& c : o.components()) {
        Json cj;
        // A type without a name of its own falls back to the name in its type info.
        cj["type"] = c->type().name.empty() ? std::string(c->type().info->name()) : c->type().name;
        if (!c->enabled()) cj["enabled"] = false;
        Json fields = Json::object();
        JsonFieldWriter w(fields, templates);
        c->reflect(w);
        cj["fields"] = fields;
        components.push_back(cj);
    }
    if (!components.empty()) j["components"] = components;
    if (o.childCount()) {
        j["children"] = Json::array();
        for (Object* c : o.children()) j["children"].push_back(objectJson(*c, templates));
    }
    return j;
}

}  // namespace

std::string dumpObject(const Object& object, TemplateLibrary* templates) {
    return objectJson(object, templates).dump(2);
}

std::string dumpScene(const Scene& scene, TemplateLibrary* templates) {
    Json j = {{"objects", Json::array()}};
    for (Object* r : scene.roots()) j["objects"].push_back(objectJson(*r, templates));
    return j.dump(2);
}

}  // namespace frost
