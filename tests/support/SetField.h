// Test helper: sets a registered field by its content name, as the content loader does, after
// checking that the value has the field's exact type. A mismatch (an int given to a float
// field, a Text given to an Image reference) fails the test with the field and both types
// named, instead of writing the wrong bytes into the member.
#pragma once

#include "platform/content/FieldBuilder.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace support {

namespace detail {

/// The member type a value of type V is meant for: component, scene-object and transform pointers
/// go into ObjectRefs and string literals into strings; everything else must match as it is.
template <class V> struct StoredAs { using Type = V; };
template <class U>
requires std::is_base_of_v<platform::Component, U>
struct StoredAs<U*> {
    using Type = platform::ObjectRef<U>;
};
template <> struct StoredAs<platform::SceneObject*> {
    using Type = platform::ObjectRef<platform::SceneObject>;
};
template <> struct StoredAs<platform::Transform*> {
    using Type = platform::ObjectRef<platform::Transform>;
};
template <> struct StoredAs<const char*> { using Type = std::string; };

template <class T> std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(T).name();
}

} // namespace detail

template <class T, class V> void SetField(T& target, const std::string& name, V value) {
    using Stored = typename detail::StoredAs<V>::Type;
    for (const platform::FieldInfo& f : platform::FieldsOf<T>()) {
        if (f.name != name) continue;
        // TypeDescOf gives one descriptor per member type, so equal pointers mean equal types.
        if (f.type != platform::TypeDescOf<Stored>()) {
            ADD_FAILURE() << "SetField: " << detail::TypeName<T>() << "." << name << " is of type "
                          << f.type->name << ", the value given is of type "
                          << detail::TypeName<Stored>() << " ("
                          << platform::TypeDescOf<Stored>()->name << ")";
            return;
        }
        *static_cast<Stored*>(f.address(&target)) = Stored(std::move(value));
        return;
    }
    ADD_FAILURE() << "SetField: " << detail::TypeName<T>() << " has no field '" << name << "'";
}

} // namespace support
