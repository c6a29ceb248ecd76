// One declaration of a component's fields serves loading, cloning and dumping:
//   void reflect(Fields& f) override { f("speed", speed)("target", target); }
// A visitor sees each field by name and kind; visitors override what they need.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace frost {

class Object;
class Component;
class Fields;

// What a reference field may point at, so loaders can resolve "Tree/Spawn1".
struct RefTarget {
    bool isObject;                       // Ref<Object>; else a component type
    Trackable* (*pick)(Object& object);  // the target on that object, or null
    const char* typeName;
};

template <class T>
const RefTarget& refTargetOf();

class ListAccess {
  public:
    virtual ~ListAccess() = default;
    virtual size_t size() const = 0;
    virtual void resize(size_t n) = 0;
    virtual void visitElement(Fields& f, size_t index) = 0;
};

class StructAccess {
  public:
    virtual ~StructAccess() = default;
    virtual void visitMembers(Fields& f) = 0;
};

template <class T>
concept Reflectable = requires(T& t, Fields& f) {
    t.reflect(f);
};

class Fields {
  public:
    virtual ~Fields() = default;

    template <class T>
    Fields& operator()(const char* name, T& value);

    virtual void visit(const char*, bool&) {}
    virtual void visit(const char*, int32_t&) {}
    virtual void visit(const char*, uint32_t&) {}
    virtual void visit(const char*, int64_t&) {}
    virtual void visit(const char*, uint64_t&) {}
    virtual void visit(const char*, float&) {}
    virtual void visit(const char*, double&) {}
    virtual void visit(const char*, std::string&) {}
    virtual void visit(const char*, Vec2&) {}
    virtual void visit(const char*, Vec3&) {}
    virtual void visit(const char*, Vec4&) {}
    virtual void visit(const char*, Quat&) {}
    virtual void visit(const char*, Color&) {}
    virtual void visit(const char*, AnimationCurve&) {}
    virtual void visit(const char*, Gradient&) {}
    virtual void visit(const char*, RefBase&, const RefTarget&) {}
    virtual void visit(const char*, ListAccess&) {}
    virtual void visit(const char*, StructAccess&) {}
    // The owner turns down the value it just read for `name` (an enumeration
    // out of range); loaders report `reason` at that field, others ignore it.
    virtual void refuse(const char* /*name*/, const char* /*reason*/) {}
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
class VectorAccess final : public ListAccess {
  public:
    explicit VectorAccess(std::vector<T>& v) : v_(v) {}
    size_t size() const override { return v_.size(); }
    void resize(size_t n) override { v_.resize(n); }
    void visitElement(Fields& f, size_t index) override { f("", v_[index]); }

  private:
    std::vector<T>& v_;
};

template <class T>
class MemberAccess final : public StructAccess {
  public:
    explicit MemberAccess(T& t) : t_(t) {}
    void visitMembers(Fields& f) override { t_.reflect(f); }

  private:
    T& t_;
};

}  // namespace detail

template <class T>
Fields& Fields::operator()(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        auto raw = static_cast<int32_t>(value);
        visit(name, raw);
        value = static_cast<T>(raw);
    } else if constexpr (detail::IsRef<T>::value) {
        visit(name, static_cast<RefBase&>(value), refTargetOf<typename detail::IsRef<T>::Target>());
    } else if constexpr (detail::IsVector<T>::value) {
        if constexpr (std::is_same_v<T, std::vector<bool>>) {
            static_assert(!sizeof(T), "use std::vector<char> or a struct for flag lists");
        } else {
            detail::VectorAccess<typename T::value_type> access(value);
            visit(name, static_cast<ListAccess&>(access));
        }
    } else if constexpr (Reflectable<T>) {
        detail::MemberAccess<T> access(value);
        visit(name, static_cast<StructAccess&>(access));
    } else {
        visit(name, value);
    }
    return *this;
}

}  // namespace frost
