// Reads a component's declared fields from a JSON object, strictly: a wrong
// kind of value or a key no field declares is an error. References by path are
// collected for a second pass, once every object of the file exists.
#pragma once

#include "engine/core/Fields.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace frost {

using Json = nlohmann::ordered_json;

struct PendingRef {
    RefBase* ref;
    const RefTarget* target;
    std::string path;      // object path inside the file
    std::string jsonPath;  // where it was written, for messages
};

struct FieldReadContext {
    std::function<void(const std::string& jsonPath, const std::string& reason)> fail;
    // Resolves {"template": NAME}; null after reporting a failure.
    std::function<Object*(const std::string& name, const std::string& jsonPath)> templateRoot;
    std::vector<PendingRef>* refs;
};

class JsonFieldReader final : public Fields {
  public:
    JsonFieldReader(const Json& object, std::string jsonPath, FieldReadContext& context);
    // Reports keys that no field claimed; call after reflect().
    void checkUnknownKeys();

    void visit(const char* name, bool& v) override;
    void visit(const char* name, int32_t& v) override;
    void visit(const char* name, uint32_t& v) override;
    void visit(const char* name, int64_t& v) override;
    void visit(const char* name, uint64_t& v) override;
    void visit(const char* name, float& v) override;
    void visit(const char* name, double& v) override;
    void visit(const char* name, std::string& v) override;
    void visit(const char* name, Vec2& v) override;
    void visit(const char* name, Vec3& v) override;
    void visit(const char* name, Vec4& v) override;
    void visit(const char* name, Quat& v) override;
    void visit(const char* name, Color& v) override;
    void visit(const char* name, AnimationCurve& v) override;
    void visit(const char* name, Gradient& v) override;
    void visit(const char* name, RefBase& ref, const RefTarget& target) override;
    void visit(const char* name, ListAccess& list) override;
    void visit(const char* name, StructAccess& s) override;
    void refuse(const char* name, const char* reason) override;

  private:
    // The value for `name` (or the current list element for ""), or null.
    const Json* lookup(const char* name, std::string& path);
    template <class T>
    void integer(const char* name, T& v);

    const Json& object_;
    std::string path_;
    FieldReadContext& context_;
    std::set<std::string> seen_;
    const Json* element_ = nullptr;
    std::string elementPath_;
};

// Shared value readers; each returns false after reporting through `fail`.
bool readVector(const Json& j, float* out, int n);
bool readColor(const Json& j, Color& out);

}  // namespace frost
