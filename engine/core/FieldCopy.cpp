/*
 * Copies a component's fields by running reflect() twice. Record walks the source and appends each
 * value to a flat list; Replay walks the target and takes the values back by position. Field names
 * are ignored, so both components must visit the same kinds of fields in the same order.
 */
#include "engine/core/FieldCopy.h"

#include "engine/core/Component.h"

#include <variant>

namespace frost {
namespace {

using Value = std::variant<bool, int32_t, uint32_t, int64_t, uint64_t, float, double, std::string,
                           Vec2, Vec3, Vec4, Quat, Color, AnimationCurve, Gradient, RefBase>;

// Records values in visit order; the same type visits its fields in the same order.
class Record final : public Fields {
  public:
    std::vector<Value> values;

    void visit(const char*, bool& v) override { values.emplace_back(v); }
    void visit(const char*, int32_t& v) override { values.emplace_back(v); }
    void visit(const char*, uint32_t& v) override { values.emplace_back(v); }
    void visit(const char*, int64_t& v) override { values.emplace_back(v); }
    void visit(const char*, uint64_t& v) override { values.emplace_back(v); }
    void visit(const char*, float& v) override { values.emplace_back(v); }
    void visit(const char*, double& v) override { values.emplace_back(v); }
    void visit(const char*, std::string& v) override { values.emplace_back(v); }
    void visit(const char*, Vec2& v) override { values.emplace_back(v); }
    void visit(const char*, Vec3& v) override { values.emplace_back(v); }
    void visit(const char*, Vec4& v) override { values.emplace_back(v); }
    void visit(const char*, Quat& v) override { values.emplace_back(v); }
    void visit(const char*, Color& v) override { values.emplace_back(v); }
    void visit(const char*, AnimationCurve& v) override { values.emplace_back(v); }
    void visit(const char*, Gradient& v) override { values.emplace_back(v); }
    // Stored as the plain reference, so the copy refers to what the source did; nothing here
    // redirects it to a cloned object.
    void visit(const char*, RefBase& v, const RefTarget&) override { values.emplace_back(v); }
    void visit(const char*, ListAccess& list) override {
        // The length goes in ahead of the elements, so an int32_t list {3, 5} is recorded as 2, 3,
        // 5.
        values.emplace_back(static_cast<uint64_t>(list.size()));
        for (size_t i = 0; i < list.size(); ++i) list.visitElement(*this, i);
    }
    // A struct adds no entry of its own; its members simply follow in the list.
    void visit(const char*, StructAccess& s) override { s.visitMembers(*this); }
};

class Replay final : public Fields {
  public:
    explicit Replay(std::vector<Value>& values) : values_(values) {}

    void visit(const char*, bool& v) override { take(v); }
    void visit(const char*, int32_t& v) override { take(v); }
    void visit(const char*, uint32_t& v) override { take(v); }
    void visit(const char*, int64_t& v) override { take(v); }
    void visit(const char*, uint64_t& v) override { take(v); }
    void visit(const char*, float& v) override { take(v); }
    void visit(const char*, double& v) override { take(v); }
    void visit(const char*, std::string& v) override { take(v); }
    void visit(const char*, Vec2& v) override { take(v); }
    void visit(const char*, Vec3& v) override { take(v); }
    void visit(const char*, Vec4& v) override { take(v); }
    void visit(const char*, Quat& v) override { take(v); }
    void visit(const char*, Color& v) override { take(v); }
    void visit(const char*, AnimationCurve& v) override { take(v); }
    void visit(const char*, Gradient& v) override { take(v); }
    void visit(const char*, RefBase& v, const RefTarget&) override { take(v); }
    void visit(const char*, ListAccess& list) override {
        uint64_t n = 0;
        // If no length can be taken, n stays 0 and the target list is emptied.
        take(n);
        // Must come before the elements are visited, since each visit writes into an existing one.
        // Longer target lists are cut to the recorded length.
        list.resize(n);
        for (size_t i = 0; i < n; ++i) list.visitElement(*this, i);
    }
    void visit(const char*, StructAccess& s) override { s.visitMembers(*this); }

  private:
    template <class T>
    void take(T& v) {
        // A value of another type, or a record that has run out, leaves the field as it was.
        // Matching values are moved out, so one record can be replayed only once.
        if (next_ < values_.size())
            if (auto* p = std::get_if<T>(&values_[next_])) v = std::move(*p);
        // Advances even on a mismatch, so one skipped value does not shift the fields after it.
        ++next_;
    }
    std::vector<Value>& values_;
    size_t next_ = 0;
};

}  // namespace

// Only what reflect() declares is copied; the target keeps its own object, lifecycle flags and
// enabled state unless a type declares them. `record` must outlive `replay`, which holds a
// reference to its values.
void copyFields(Component& from, Component& to) {
    Record record;
    from.reflect(record);
    Replay replay(record.values);
    to.reflect(replay);
}

}  // namespace frost
