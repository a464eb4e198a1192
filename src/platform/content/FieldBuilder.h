// Field registration: each component, data asset and nested record class lists its
// editor-authored fields once, by their content names, in a static Bind function:
//
//   static void Bind(platform::FieldBuilder<Crystal>& b) {
//       b.Field("_crystalData", &Crystal::_crystalData);
//       b.Field("_holder", &Crystal::_holder);
//   }
//
// The content loader, tests and the animator read that one list (TypeInfo) to set fields from
// JSON and to drive float fields. TypeDescOf<M>() describes every supported member type:
// bool, integers, float, double, std::string, Vec2/3/4, Quat (Euler degrees in content), Color,
// enums (named through an ADL function `EnumNames(E)` returning pairs {"Name", E::Value}),
// std::vector of any of these, nested records (classes with a static Bind), pointers to data
// assets (T* with T derived from Asset), references to components (ObjectRef<T>), to scene
// objects (ObjectRef<SceneObject>) and to transforms (ObjectRef<Transform>), templates
// (Template*), curves (Curve) and layer masks (LayerMask). A raw pointer to a component, a scene
// object or a transform is refused at compile time: it would dangle once its target is
// destroyed, where an ObjectRef reads empty.
//
// The same Bind function declares the hooks (Hook.h) the class calls and the ones it binds:
//   b.Calls(LevelController::HideHud);   // in LevelController's Bind
//   b.Binds(LevelController::HideHud);   // in CanvasController's Bind
// and, for a class that others rely on when they are created, the phase it starts in:
//   b.StartsIn(platform::StartPhase::Setup); // in Initialization's Bind
// DeclarationsOf<T>() gathers them; the scene load checks every required hook a scene calls and
// starts the scene's root objects phase by phase (StartOrder).
#pragma once

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Curve.h"
#include "platform/math/Types.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

class HookBase;
class SceneObject;
class Template;
class Transform;
struct TypeDesc;

/// When a component is created in a scene load, relative to the scene's other components: every
/// root object that holds a component of an earlier phase starts before those that hold none.
enum class StartPhase {
    Reset, ///< clears stored state before anything restores it
    Setup, ///< restores the state and the tables that other components read when created
    Normal ///< everything else (the default)
};

/// What a class declares in its Bind function besides its fields: the hooks it calls and binds,
/// and the phase it starts in.
struct Declarations {
    std::vector<const HookBase*> calls;
    std::vector<const HookBase*> binds;
    StartPhase phase = StartPhase::Normal;
};

enum class FieldKind {
    Bool,
    Int32,
    Int64,
    UInt32,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Curve,
    LayerMask,
    Enum,
    Array,
    Record,
    AssetRef,
    ComponentRef,
    ObjectRef,
    TransformRef,
    TemplateRef
};

/// How a registered field is reached from an instance pointer: converted to the class that
/// declares the member (through the bases a Bind inherits), then the member pointer applied.
/// Plain function pointers and the member pointer's bytes rather than a std::function of a
/// lambda: that would instantiate a std::function per field, most of the compile time of a Bind.
class FieldAddress {
public:
    FieldAddress() = default;

    /// Reaches `member` of an instance of T (T derives from Owner).
    template <class T, class Owner, class M> static FieldAddress Of(M Owner::*member) {
        static_assert(sizeof(member) <= sizeof(_member), "member pointer too large");
        FieldAddress a;
        a._toOwner = &UpCast<T, Owner>;
        a._apply = &ApplyMember<Owner, M>;
        std::memcpy(a._member, &member, sizeof(member));
        return a;
    }
    /// Reaches the field `inner` (registered on Base, kept in FieldsOf<Base>()) of an instance
    /// of T.
    template <class T, class Base> static FieldAddress Through(const FieldAddress& inner) {
        FieldAddress a;
        a._toOwner = &UpCast<T, Base>;
        a._inner = &inner;
        return a;
    }

    explicit operator bool() const { return _toOwner != nullptr; }
    /// The member's address inside the instance at `instance`.
    void* operator()(void* instance) const {
        void* owner = _toOwner(instance);
        return _inner ? (*_inner)(owner) : _apply(owner, _member);
    }

private:
    template <class T, class Owner> static void* UpCast(void* instance) {
        return static_cast<Owner*>(static_cast<T*>(instance));
    }
    template <class Owner, class M>
    static void* ApplyMember(void* owner, const unsigned char* bytes) {
        M Owner::*member;
        std::memcpy(&member, bytes, sizeof(member));
        return &(static_cast<Owner*>(owner)->*member);
    }

    void* (*_toOwner)(void*) = nullptr;
    void* (*_apply)(void*, const unsigned char*) = nullptr;
    const FieldAddress* _inner = nullptr; ///< a base class's field, when reached through it
    alignas(void*) unsigned char _member[2 * sizeof(void*)] = {};
};

/// One registered field: its content name, its type and how to reach it in an instance.
struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    FieldAddress address; ///< instance pointer -> member pointer
    /// Optional rule on a value read from content (member pointer -> what is wrong, empty when
    /// nothing): the loader stops with the field's path when it fails.
    std::function<std::string(const void*)> check;
    bool required = false; ///< a reference the component cannot work without (Required())
};

/// Describes a member type for the loader.
struct TypeDesc {
    FieldKind kind = FieldKind::Int32;
    std::string name; ///< for messages ("float", "UpgradeParameterF", "array of CrystalData")
    // The accessors below are plain function pointers (null when they do not apply): each member
    // type fills them with capture-free lambdas, which a std::function would instantiate anew.
    // Enum: names and values; the member is read/written through these.
    std::vector<std::pair<std::string, int64_t>> enumValues;
    void (*setEnum)(void*, int64_t) = nullptr;
    int64_t (*getEnum)(const void*) = nullptr;
    // Array (std::vector<E>): element type and access.
    const TypeDesc* element = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    // Record: its fields.
    const std::vector<FieldInfo>* fields = nullptr;
    // References: set the slot from a found target; false when the target has the wrong type.
    bool (*setAsset)(void*, Asset*) = nullptr;
    bool (*setComponent)(void*, Component*) = nullptr;
    /// Component reference without a "#Type": the first matching component on the object.
    Component* (*findComponent)(SceneObject&) = nullptr;
    void (*setObject)(void*, SceneObject*) = nullptr;
    void (*setTransform)(void*, Transform*) = nullptr;
    void (*setTemplate)(void*, Template*) = nullptr;
    /// References: whether the slot holds a target.
    bool (*isSet)(const void*) = nullptr;
    /// Copies one member value onto another of the same type (object cloning); null for
    /// member types that cannot be copied.
    void (*copy)(void*, const void*) = nullptr;
};

template <class T> class FieldBuilder;

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class T> struct IsObjectRef : std::false_type {
    using Target = std::remove_pointer_t<T>;
};
template <class U> struct IsObjectRef<ObjectRef<U>> : std::true_type { using Target = U; };
template <class T>
concept HasBind = requires(FieldBuilder<T>& b) {
    T::Bind(b);
};
template <class E>
concept HasEnumNames = requires(E e) {
    EnumNames(e);
};
/// A field rule on the member type M as a rule on the member's address (one per member type,
/// not per field).
template <class M>
std::function<std::string(const void*)> ErasedRule(std::function<std::string(const M&)> rule) {
    return
        [rule = std::move(rule)](const void* value) { return rule(*static_cast<const M*>(value)); };
}
} // namespace detail

template <class M> const TypeDesc* TypeDescOf();

/// The registered fields of a class with a static Bind (including those of its bases, when the
/// class's Bind calls its base's Bind first).
template <class T> const std::vector<FieldInfo>& FieldsOf();
/// What a class with a static Bind declares: the hooks it calls and binds (with its bases' through
/// Inherit) and its start phase.
template <class T> const Declarations& DeclarationsOf();

template <class T> class FieldBuilder {
public:
    explicit FieldBuilder(std::vector<FieldInfo>& out, Declarations* declared = nullptr)
        : _out(out), _declared(declared) {}

    /// Marks the field registered last as a reference that must be set: a scene whose component
    /// leaves it empty is refused when it loads (ReferenceCheck).
    FieldBuilder& Required() {
        if (!_out.empty()) _out.back().required = true;
        return *this;
    }

    /// Declares that the class calls `hook`.
    FieldBuilder& Calls(const HookBase& hook) {
        if (_declared) _declared->calls.push_back(&hook);
        return *this;
    }
    /// Declares that the class binds `hook` while it runs.
    FieldBuilder& Binds(const HookBase& hook) {
        if (_declared) _declared->binds.push_back(&hook);
        return *this;
    }
    /// Declares the phase the class starts in when a scene loads (Normal unless declared).
    FieldBuilder& StartsIn(StartPhase phase) {
        if (_declared) _declared->phase = phase;
        return *this;
    }

    template <class Owner, class M> FieldBuilder& Field(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "member of another class");
        FieldInfo f;
        f.name = std::move(name);
        f.type = TypeDescOf<M>();
        f.address = FieldAddress::Of<T, Owner, M>(member);
        _out.push_back(std::move(f));
        return *this;
    }

    /// As Field, with a rule every value read from content must pass: `rule(value)` returns
    /// what is wrong with it, empty when nothing (TextFormat::Rule for texts with placeholders).
    template <class Owner, class M>
    FieldBuilder& Field(std::string name, M Owner::*member,
                        std::type_identity_t<std::function<std::string(const M&)>> rule) {
        Field(std::move(name), member);
        _out.back().check = detail::ErasedRule<M>(std::move(rule));
        return *this;
    }

    /// Registers the fields of a base class (call the base's Bind through this).
    template <class Base> FieldBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        if (_declared) {
            const Declarations& base = DeclarationsOf<Base>();
            _declared->calls.insert(_declared->calls.end(), base.calls.begin(), base.calls.end());
            _declared->binds.insert(_declared->binds.end(), base.binds.begin(), base.binds.end());
            _declared->phase = base.phase;
        }
        for (const FieldInfo& bf : FieldsOf<Base>()) {
            FieldInfo f = bf;
            f.address = FieldAddress::Through<T, Base>(bf.address);
            _out.push_back(std::move(f));
        }
        return *this;
    }

private:
    std::vector<FieldInfo>& _out;
    Declarations* _declared;
};

template <class T> const Declarations& DeclarationsOf() {
    static const Declarations declared = [] {
        Declarations out;
        if constexpr (detail::HasBind<T>) {
            std::vector<FieldInfo>
                fields; // gathered again and dropped: only the declarations count
            FieldBuilder<T> b(fields, &out);
            T::Bind(b);
        }
        return out;
    }();
    return declared;
}

template <class T> const std::vector<FieldInfo>& FieldsOf() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> out;
        if constexpr (detail::HasBind<T>) {
            FieldBuilder<T> b(out);
            T::Bind(b);
        }
        return out;
    }();
    return fields;
}

template <class M> const TypeDesc* TypeDescOf() {
    static const TypeDesc desc = [] {
        TypeDesc d;
        if constexpr (std::is_same_v<M, bool>) {
            d.kind = FieldKind::Bool, d.name = "bool";
        } else if constexpr (std::is_same_v<M, int32_t>) {
            d.kind = FieldKind::Int32, d.name = "int";
        } else if constexpr (std::is_same_v<M, int64_t>) {
            d.kind = FieldKind::Int64, d.name = "int64";
        } else if constexpr (std::is_same_v<M, uint32_t>) {
            d.kind = FieldKind::UInt32, d.name = "uint";
        } else if constexpr (std::is_same_v<M, float>) {
            d.kind = FieldKind::Float, d.name = "float";
        } else if constexpr (std::is_same_v<M, double>) {
            d.kind = FieldKind::Double, d.name = "double";
        } else if constexpr (std::is_same_v<M, std::string>) {
            d.kind = FieldKind::String, d.name = "string";
        } else if constexpr (std::is_same_v<M, Vec2>) {
            d.kind = FieldKind::Vec2, d.name = "vector2";
        } else if constexpr (std::is_same_v<M, Vec3>) {
            d.kind = FieldKind::Vec3, d.name = "vector3";
        } else if constexpr (std::is_same_v<M, Vec4>) {
            d.kind = FieldKind::Vec4, d.name = "vector4";
        } else if constexpr (std::is_same_v<M, Quat>) {
            d.kind = FieldKind::Quat, d.name = "rotation";
        } else if constexpr (std::is_same_v<M, Color>) {
            d.kind = FieldKind::Color, d.name = "colour";
        } else if constexpr (std::is_same_v<M, LayerMask>) {
            d.kind = FieldKind::LayerMask, d.name = "layer mask";
        } else if constexpr (std::is_same_v<M, Curve>) {
            d.kind = FieldKind::Curve, d.name = "curve";
        } else if constexpr (std::is_enum_v<M>) {
            static_assert(detail::HasEnumNames<M>, "declare EnumNames(E) next to the enum");
            d.kind = FieldKind::Enum, d.name = "enum";
            for (auto& [n, v] : EnumNames(M{}))
                d.enumValues.emplace_back(n, static_cast<int64_t>(v));
            d.setEnum = [](void* p, int64_t v) { *static_cast<M*>(p) = static_cast<M>(v); };
            d.getEnum = [](const void* p) {
                return static_cast<int64_t>(*static_cast<const M*>(p));
            };
        } else if constexpr (detail::IsVector<M>::value) {
            using E = typename detail::IsVector<M>::Element;
            d.kind = FieldKind::Array;
            d.element = TypeDescOf<E>();
            d.name = "array of " + d.element->name;
            d.size = [](const void* p) { return static_cast<const M*>(p)->size(); };
            d.resize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
            d.at = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
        } else if constexpr (std::is_same_v<M, SceneObject*> ||
                             std::is_same_v<M, ObjectRef<SceneObject>>) {
            static_assert(
                !std::is_pointer_v<M>,
                "hold an object reference as platform::ObjectRef<SceneObject>, not SceneObject*");
            d.kind = FieldKind::ObjectRef, d.name = "object reference";
            d.setObject = [](void* p, SceneObject* o) { *static_cast<M*>(p) = o; };
            d.isSet = [](const void* p) { return static_cast<const M*>(p)->Get() != nullptr; };
        } else if constexpr (std::is_same_v<M, Transform*>) {
            static_assert(
                !std::is_same_v<M, Transform*>,
                "hold a transform reference as platform::ObjectRef<Transform>, not Transform*");
        } else if constexpr (std::is_same_v<M, ObjectRef<Transform>>) {
            d.kind = FieldKind::TransformRef, d.name = "transform reference";
            d.setTransform = [](void* p, Transform* t) { *static_cast<M*>(p) = t; };
            d.isSet = [](const void* p) { return static_cast<const M*>(p)->Get() != nullptr; };
        } else if constexpr (std::is_same_v<M, Template*>) {
            d.kind = FieldKind::TemplateRef, d.name = "template reference";
            d.setTemplate = [](void* p, Template* t) { *static_cast<M*>(p) = t; };
            d.isSet = [](const void* p) { return *static_cast<const M*>(p) != nullptr; };
        } else if constexpr (std::is_pointer_v<M> || detail::IsObjectRef<M>::value) {
            using U = typename detail::IsObjectRef<M>::Target;
            if constexpr (std::is_base_of_v<Asset, U>) {
                static_assert(std::is_pointer_v<M>, "hold assets by plain pointer");
                d.kind = FieldKind::AssetRef, d.name = "asset reference";
                d.setAsset = [](void* p, Asset* a) {
                    auto* t = dynamic_cast<U*>(a);
                    if (!t && a) return false;
                    *static_cast<M*>(p) = t;
                    return true;
                };
                d.isSet = [](const void* p) { return *static_cast<const M*>(p) != nullptr; };
            } else {
                static_assert(std::is_base_of_v<Component, U>, "unsupported reference type");
                // A raw pointer would dangle once the target is destroyed; ObjectRef reads empty.
                static_assert(!std::is_pointer_v<M>,
                              "hold a component reference as platform::ObjectRef<T>, not T*");
                d.kind = FieldKind::ComponentRef, d.name = "component reference";
                d.setComponent = [](void* p, Component* c) {
                    auto* t = dynamic_cast<U*>(c);
                    if (!t && c) return false;
                    *static_cast<M*>(p) = t;
                    return true;
                };
                d.findComponent = [](SceneObject& o) -> Component* {
                    return o.template GetComponent<U>();
                };
                d.isSet = [](const void* p) { return static_cast<const M*>(p)->Get() != nullptr; };
            }
        } else if constexpr (detail::HasBind<M>) {
            d.kind = FieldKind::Record, d.name = "record";
            d.fields = &FieldsOf<M>();
        } else {
            static_assert(sizeof(M) == 0, "unsupported field type");
        }
        if constexpr (std::is_copy_assignable_v<M>)
            d.copy = [](void* dst, const void* src) {
                *static_cast<M*>(dst) = *static_cast<const M*>(src);
            };
        return d;
    }();
    return &desc;
}

} // namespace platform
