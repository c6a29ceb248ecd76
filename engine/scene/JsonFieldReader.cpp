/*
 * Reads one JSON object into fields, one visit per field: lookup finds the value, the overload
 * checks its type, and either the field is set or context_.fail gets the JSON path and a reason. A
 * missing key leaves the field as it was. Lists and structs come back into the same overloads,
 * through element_ and a nested reader. checkUnknownKeys must come after all the visits, since it
 * reports every key that none of them asked for.
 */
#include "engine/scene/JsonFieldReader.h"

#include "engine/core/Object.h"

#include <cmath>
#include <limits>

namespace frost {

JsonFieldReader::JsonFieldReader(const Json& object, std::string jsonPath,
                                 FieldReadContext& context)
    : object_(object), path_(std::move(jsonPath)), context_(context) {}

// An empty name stands for the list element being visited, which has no key and is not recorded in
// seen_. `path` is set only when a value is found.
const Json* JsonFieldReader::lookup(const char* name, std::string& path) {
    if (name[0] == '\0') {
        path = elementPath_;
        return element_;
    }
    auto it = object_.find(name);
    if (it == object_.end()) return nullptr;
    // Recorded before the type is checked, so a value of the wrong type is not reported a second
    // time as an unknown field.
    seen_.insert(name);
    path = path_ + "/" + name;
    return &*it;
}

void JsonFieldReader::checkUnknownKeys() {
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!seen_.count(it.key())) context_.fail(path_ + "/" + it.key(), "unknown field");
}

void JsonFieldReader::refuse(const char* name, const char* reason) {
    // Only a value this file gave is this file's fault.
    if (name[0] != '\0' && seen_.count(name)) context_.fail(path_ + "/" + name, reason);
}

// A number a float can hold: 1e300 is a fine double but no float.
bool isFloat(const Json& j) {
    // The magnitude is tested as a double, before any narrowing: 3e38 passes, while 1e39 and -1e39
    // do not.
    return j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// The length is checked before anything is written, but elements are stored as they are read: [1,
// "a", 3] returns false with out[0] already 1.
bool readVector(const Json& j, float* out, int n) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
        if (!isFloat(j[i])) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool readColor(const Json& j, Color& out) {
    if (j.is_string()) return Color::parseHex(j.get_ref<const std::string&>().c_str(), out);
    // Alpha starts at 1, so [1, 0, 0] gives an opaque red. The two reads cannot mix, as each
    // accepts only its own length.
    float c[4] = {0, 0, 0, 1};
    if (readVector(j, c, 3) || readVector(j, c, 4)) {
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

void JsonFieldReader::visit(const char* name, bool& v) {
    std::string p;
    if (const Json* j = lookup(name, p)) {
        if (j->is_boolean())
            v = j->get<bool>();
        else
            context_.fail(p, "expected true or false");
    }
}

// Covers the four integer widths without wrapping. 3000000000 fits a uint32_t but is out of range
// for an int32_t, and -1 is out of range for both unsigned types. A number written as 2.0 is a
// float to the JSON library and is refused as not an integer.
template <class T>
void JsonFieldReader::integer(const char* name, T& v) {
    std::string p;
    const Json* j = lookup(name, p);
    if (!j) return;
    // The parser stores non-negative integers as unsigned, so this branch takes them for signed
    // fields too, and the comparison is made in uint64_t, where no limit is cut.
    if (j->is_number_unsigned()) {
        auto u = j->get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            v = static_cast<T>(u);
            return;
        }
    } else if (j->is_number_integer()) {
        auto i = j->get<int64_t>();
        // Tested first because the casts below hold only for signed types: the maximum of uint64_t
        // would turn into -1.
        if (std::numeric_limits<T>::is_signed &&
            i >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
            i <= static_cast<int64_t>(std::numeric_limits<T>::max())) {
            v = static_cast<T>(i);
            return;
        }
    }
    // is_number_integer is true for unsigned values as well, so both branches that fail on range
    // end in the first message.
    context_.fail(p, j->is_number_integer() ? "integer out of range" : "expected an integer");
}

void JsonFieldReader::visit(const char* name, int32_t& v) {
    integer(name, v);
}
void JsonFieldReader::visit(const char* name, uint32_t& v) {
    integer(name, v);
}
void JsonFieldReader::visit(const char* name, int64_t& v) {
    integer(name, v);
}
void JsonFieldReader::visit(const char* name, uint64_t& v) {
    integer(name, v);
}

void JsonFieldReader::visit(const char* name, float& v) {
    std::string p;
    if (const Json* j = lookup(name, p)) {
        // Two reasons to fail: 1e300 is a number out of range, while a string is no number at all.
        if (isFloat(*j))
            v = j->get<float>();
        else
            context_.fail(p,
                          j->is_number() ? "number out of range for a float" : "expected a number");
    }
}

void JsonFieldReader::visit(const char* name, double& v) {
    std::string p;
    if (const Json* j = lookup(name, p)) {
        // Integers are accepted too, though beyond 2^53 they may be rounded.
        if (j->is_number())
            v = j->get<double>();
        else
            context_.fail(p, "expected a number");
    }
}

void JsonFieldReader::visit(const char* name, std::string& v) {
    std::string p;
    if (const Json* j = lookup(name, p)) {
        if (j->is_string())
            v = j->get<std::string>();
        else
            context_.fail(p, "expected a string");
    }
}

void JsonFieldReader::visit(const char* name, Vec2& v) {
    std::string p;
    // Writes through &v.x, which relies on the components lying next to each other in memory. The
    // Vec3 and Vec4 overloads do the same.
    if (const Json* j = lookup(name, p))
        if (!readVector(*j, &v.x, 2)) context_.fail(p, "expected [x, y]");
}

void JsonFieldReader::visit(const char* name, Vec3& v) {
    std::string p;
    if (const Json* j = lookup(name, p))
        if (!readVector(*j, &v.x, 3)) context_.fail(p, "expected [x, y, z]");
}

void JsonFieldReader::visit(const char* name, Vec4& v) {
    std::string p;
    if (const Json* j = lookup(name, p))
        if (!readVector(*j, &v.x, 4)) context_.fail(p, "expected [x, y, z, w]");
}

// The length of the list picks the meaning: three numbers are Euler angles, four a quaternion.
// Both are read into a scratch array, so a bad list leaves v unchanged.
void JsonFieldReader::visit(const char* name, Quat& v) {
    std::string p;
    const Json* j = lookup(name, p);
    if (!j) return;
    float e[4];
    if (readVector(*j, e, 3)) {
        v = euler(e[0], e[1], e[2]);
    } else if (readVector(*j, e, 4)) {
        // The file puts w last but the constructor takes it first, hence e[3] in front.
        // Normalising lets hand-written values be off in length: [0, 0, 0, 2] becomes the
        // identity.
        v = glm::normalize(Quat(e[3], e[0], e[1], e[2]));
    } else {
        context_.fail(p, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    }
}

void JsonFieldReader::visit(const char* name, Color& v) {
    std::string p;
    if (const Json* j = lookup(name, p))
        if (!readColor(*j, v))
            context_.fail(p, "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
}

void JsonFieldReader::visit(const char* name, AnimationCurve& v) {
    std::string p;
    const Json* j = lookup(name, p);
    if (!j) return;
    if (!j->is_array()) return context_.fail(p, "expected a list of keys [time, value(, in, out)]");
    // Keys gather in a local list, so an error at any key leaves the old curve in place.
    std::vector<CurveKey> keys;
    // One key with tangents turns the automatic slopes off for the whole curve, and plain keys
    // beside it then keep tangents of 0.
    bool allPlain = true;
    for (auto& k : *j) {
        float f[4] = {0, 0, 0, 0};
        if (readVector(k, f, 2)) {
            keys.push_back({f[0], f[1], 0, 0});
        } else if (readVector(k, f, 4)) {
            keys.push_back({f[0], f[1], f[2], f[3]});
            allPlain = false;
        } else {
            return context_.fail(p, "expected a list of keys [time, value(, in, out)]");
        }
    }
    if (allPlain) {  // straight lines between plain keys
        // Written as i + 1 < size because size - 1 would wrap round on an empty list.
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            float dt = keys[i + 1].time - keys[i].time;
            // Keys [0, 0], [2, 4], [3, 4] give slopes 2 and 0, so the middle key arrives with 2
            // and leaves with 0. The first key's in and the last key's out tangent stay 0. Keys
            // with equal or falling times get 0 instead of a division by zero or a reversed slope.
            float s = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
            keys[i].outTangent = s;
            keys[i + 1].inTangent = s;
        }
    }
    v = AnimationCurve(std::move(keys));
}

// Either list may be left out, and its keys are then passed on empty. v is replaced only once
// every key has been read.
void JsonFieldReader::visit(const char* name, Gradient& v) {
    std::string p;
    const Json* j = lookup(name, p);
    if (!j) return;
    const char* expected = "expected {\"colors\": [[t, colour], ...], \"alphas\": [[t, a], ...]}";
    if (!j->is_object()) return context_.fail(p, expected);
    std::vector<Gradient::ColorKey> colors;
    std::vector<Gradient::AlphaKey> alphas;
    for (auto it = j->begin(); it != j->end(); ++it) {
        // No nested reader handles this object, so its unknown keys are refused here, with the key
        // in the path.
        if (it.key() != "colors" && it.key() != "alphas")
            return context_.fail(p + "/" + it.key(), "unknown field");
        if (!it->is_array()) return context_.fail(p, expected);
        for (auto& k : *it) {
            if (!k.is_array() || k.size() != 2 || !isFloat(k[0])) return context_.fail(p, expected);
            float t = k[0].get<float>();
            // Only two names get this far, so the other branch is "alphas".
            if (it.key() == "colors") {
                Color c;
                if (!readColor(k[1], c)) return context_.fail(p, expected);
                colors.push_back({t, c});
            } else {
                if (!isFloat(k[1])) return context_.fail(p, expected);
                alphas.push_back({t, k[1].get<float>()});
            }
        }
    }
    v = Gradient(std::move(colors), std::move(alphas));
}

void JsonFieldReader::visit(const char* name, RefBase& ref, const RefTarget& target) {
    std::string p;
    const Json* j = lookup(name, p);
    if (!j) return;
    if (j->is_null()) {
        ref.reset();
    } else if (j->is_string()) {
        // Not resolved here: the entry holds the addresses of ref and target, so both must stay
        // where they are until refs has been worked through. The path goes along for later
        // messages.
        context_.refs->push_back({&ref, &target, j->get<std::string>(), p});
    } else if (j->is_object() && j->size() == 1 && j->contains("template") &&
               (*j)["template"].is_string()) {
        Object* root = context_.templateRoot((*j)["template"].get<std::string>(), p);
        // Leaves ref as it was and reports nothing here; templateRoot was given the path.
        if (!root) return;
        // The reference goes to what the target picks from the template's root, not always the
        // root itself. Null means the template has nothing of the wanted type.
        Trackable* t = target.pick(*root);
        if (!t) return context_.fail(p, std::string("template has no ") + target.typeName);
        ref.reset(t);
    } else {
        context_.fail(p, "expected null, an object path or {\"template\": NAME}");
    }
}

void JsonFieldReader::visit(const char* name, ListAccess& list) {
    std::string p;
    const Json* j = lookup(name, p);
    if (!j) return;
    if (!j->is_array()) return context_.fail(p, "expected a list");
    // Sized once, before any element is visited: reference elements queue their own addresses in
    // refs, and growing the list later could move them.
    list.resize(j->size());
    // An element may itself hold a list, which overwrites these two members, so they are put back
    // at the end for whatever the outer element reads next.
    const Json* savedElement = element_;
    std::string savedPath = elementPath_;
    for (size_t i = 0; i < j->size(); ++i) {
        element_ = &(*j)[i];
        elementPath_ = p + "/" + std::to_string(i);
        // The element comes back through a visit with an empty name, which lookup answers with
        // element_. The second element of "items" reports errors under "/items/1".
        list.visitElement(*this, i);
    }
    element_ = savedElement;
    elementPath_ = savedPath;
}

void JsonFieldReader::visit(const char* name, StructAccess& s) {
    std::string p;
    const Json* j = lookup(name, p);
    if (!j) return;
    if (!j->is_object()) return context_.fail(p, "expected an object");
    // A reader of its own keeps this object's seen keys apart from the outer ones, while errors
    // and queued references go to the same context.
    JsonFieldReader nested(*j, p, context_);
    s.visitMembers(nested);
    // Only after visitMembers has asked for every member, or known keys would be reported too.
    nested.checkUnknownKeys();
}

}  // namespace frost
