/*
 * Makes up JSON content values for registered fields and compares members in memory with such
 * values. Both halves switch on the field's kind and call themselves for array elements and
 * records, so the form a kind is sampled in must be one its comparison can read. One seed counter,
 * passed by reference through the whole recursion, keeps the samples apart. The comparison returns
 * text instead of asserting: empty means equal, and an inner difference gains its index or field
 * name on the way out.
 */
#include "support/FieldSamples.h"

#include "platform/content/AssetDatabase.h"
#include "platform/core/LayerMask.h"
#include "platform/math/Curve.h"
#include "platform/math/Mathf.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace support {

using platform::FieldKind;
using platform::Json;
using platform::TypeDesc;

namespace {

// The field accessors `address` and `at` take a non-const pointer even for reading. Nothing in
// this file writes through the result, so const instances may be passed.
void* Mutable(const void* p) {
    return const_cast<void*>(p);
}

/// A whole number of this seed, unlike `current`.
int64_t SampleWhole(int64_t current, bool hasCurrent, int seed) {
    // Seed 7 gives 107, or 1107 if the member already holds 107; otherwise a load that wrote
    // nothing would look correct.
    int64_t v = 100 + seed;
    return hasCurrent && v == current ? v + 1000 : v;
}

/// A float of this seed that floats hold exactly, unlike `current`.
double SampleReal(double current, bool hasCurrent, int seed) {
    // Seed 7 gives 7.5, or 1007.5 if that is already held. Halves are exact in binary, so no
    // rounding blurs the comparison.
    double v = seed + 0.5;
    return hasCurrent && v == current ? v + 1000 : v;
}

Json Floats(std::initializer_list<double> values) {
    Json a = Json::array();
    for (double v : values)
        a.push_back(v);
    return a;
}

std::string Differs(const Json& value, const std::string& held) {
    return "wrote " + value.dump() + ", reads back " + held;
}

// `held` points at the first of N floats that must lie next to each other in memory; callers pass
// the address of a vector's x.
template <int N> std::string FloatsMismatch(const Json& v, const float* held) {
    if (!v.is_array() || v.size() != N) return "not " + std::to_string(N) + " numbers: " + v.dump();
    std::string got;
    bool same = true;
    for (int i = 0; i < N; ++i) {
        // The written number is narrowed to float first, as the member is one: 0.1 as a double
        // does not equal 0.1f. The loop runs on after a difference so that the message shows every
        // component.
        same = same && static_cast<float>(v[i].get<double>()) == held[i];
        got += (i ? ", " : "[") + std::to_string(held[i]);
    }
    return same ? "" : Differs(v, got + "]");
}

/// The colour content writes as [r, g, b(, a)] or "#RRGGBB(AA)".
bool ColourOf(const Json& v, float out[4]) {
    // Opaque white to start with, so a colour written without alpha ends with alpha 1.
    out[0] = out[1] = out[2] = out[3] = 1;
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (size_t i = 0; i < v.size(); ++i)
            out[i] = static_cast<float>(v[i].get<double>());
        return true;
    }
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // i runs over 1, 3, 5 and, with alpha, 7, and i / 2 turns that into channel 0 to 3. "#FF8000"
    // gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha left at 1.
    for (size_t i = 1; i + 1 < s.size(); i += 2)
        out[i / 2] = static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
    return true;
}

/// Whether the reference slot holds `target`, by setting a scratch slot of the same type.
template <class Target, class Set> bool Holds(const void* member, Target* target, const Set& set) {
    // Only the setter knows the slot's real type, so it fills a scratch slot and the bytes are
    // compared. This needs a reference slot to be exactly one pointer wide.
    void* scratch = nullptr;
    set(&scratch, target);
    return std::memcmp(member, &scratch, sizeof scratch) == 0;
}

} // namespace

Json SampleValue(const TypeDesc& type, const void* current, int& seed) {
    // The number is taken before any recursion: an int array that gets seed 5 gives its elements 6
    // and 7, and the next field starts at 8.
    const int s = seed++;
    const bool has = current != nullptr;
    switch (type.kind) {
    case FieldKind::Bool:
        // With two values to choose from, only the opposite of the current one is sure to show a
        // write.
        return has ? !*static_cast<const bool*>(current) : s % 2 == 0;
    case FieldKind::Int32:
        return SampleWhole(has ? *static_cast<const int32_t*>(current) : 0, has, s);
    case FieldKind::Int64:
        return SampleWhole(has ? *static_cast<const int64_t*>(current) : 0, has, s);
    case FieldKind::UInt32:
        return SampleWhole(has ? *static_cast<const uint32_t*>(current) : 0, has, s);
    case FieldKind::Float:
        return SampleReal(has ? *static_cast<const float*>(current) : 0, has, s);
    case FieldKind::Double:
        return SampleReal(has ? *static_cast<const double*>(current) : 0, has, s);
    case FieldKind::String:
        return "sample " + std::to_string(s);
    case FieldKind::Vec2:
        // Components lie one apart, so swapped or repeated components read back wrong.
        return Floats({s + 0.5, s + 1.5});
    case FieldKind::Vec3:
        return Floats({s + 0.5, s + 1.5, s + 2.5});
    case FieldKind::Vec4:
        return Floats({s + 0.5, s + 1.5, s + 2.5, s + 3.5});
    case FieldKind::Quat:
        // Three angles, read back through Euler. The remainder keeps them in 10..59, 20..69 and
        // 30..79 however far the seed has run; seed 53 gives 13, 23, 33.
        return Floats({10.0 + s % 50, 20.0 + s % 50, 30.0 + s % 50});
    case FieldKind::Color:
        // Eighths are exact in a float and stay below 1. Offsets 3 and 5 keep the channels
        // different: seed 6 gives 0.75, 0.125, 0.375. Alpha 0.5 differs from the default 1, so a
        // dropped alpha shows.
        return Floats({(s % 8) / 8.0, ((s + 3) % 8) / 8.0, ((s + 5) % 8) / 8.0, 0.5});
    case FieldKind::Curve: {
        Json keys = Json::array();
        keys.push_back(Floats({0, s + 0.5}));
        keys.push_back(Floats({1, s + 1.5}));
        return keys;
    }
    case FieldKind::LayerMask:
        // Exactly one bit, from 0 to 30: seed 33 sets bit 2, the number 4. Mismatch compares masks
        // only when they are written as numbers.
        return 1u << (s % 31);
    case FieldKind::Enum: {
        const auto& values = type.enumValues;
        if (values.empty()) return nullptr;
        size_t i = static_cast<size_t>(s) % values.size();
        // Moves on to the next name when the pick is what the member already holds: of three
        // names, seed 4 picks index 1, or 2 if 1 is held. An enum with a single name has nothing
        // to move to.
        if (has && values.size() > 1 && values[i].second == type.getEnum(current))
            i = (i + 1) % values.size();
        return values[i].first;
    }
    case FieldKind::Array: {
        // Two elements, so a list read as one element, or its elements into one slot, shows.
        Json a = Json::array();
        // Elements get no current value, so they may equal what the list holds now; their
        // consecutive seeds still set them apart from each other.
        a.push_back(SampleValue(*type.element, nullptr, seed));
        a.push_back(SampleValue(*type.element, nullptr, seed));
        return a;
    }
    case FieldKind::Record: {
        Json o = Json::object();
        for (const platform::FieldInfo& f : *type.fields)
            o[f.name] = SampleValue(*f.type, nullptr, seed);
        return o;
    }
    default: // references: written empty
        return nullptr;
    }
}

Json SampleFields(const std::vector<platform::FieldInfo>& fields, const void* target, int& seed) {
    // Keyed by name: a name registered twice keeps the sample of its last field, the same field
    // FieldsMismatch compares.
    Json o = Json::object();
    for (const platform::FieldInfo& f : fields)
        o[f.name] = SampleValue(*f.type, f.address(Mutable(target)), seed);
    return o;
}

// `type` decides how `member` is cast, so the two must belong together.
std::string Mismatch(const Json& v, const TypeDesc& type, const void* member,
                     const platform::AssetDatabase* assets) {
    switch (type.kind) {
    case FieldKind::Bool: {
        const bool held = *static_cast<const bool*>(member);
        return v == held ? "" : Differs(v, held ? "true" : "false");
    }
    case FieldKind::Int32: {
        const int32_t held = *static_cast<const int32_t*>(member);
        // Read as a double, which holds every 32-bit integer exactly. A written 3.5 is then
        // reported against a held 3 instead of being cut down to match it.
        return v.get<double>() == held ? "" : Differs(v, std::to_string(held));
    }
    case FieldKind::Int64: {
        const int64_t held = *static_cast<const int64_t*>(member);
        // Read as an integer, since a double is exact only up to 2^53 and could make two different
        // large values look equal.
        return v.get<int64_t>() == held ? "" : Differs(v, std::to_string(held));
    }
    case FieldKind::UInt32: {
        const uint32_t held = *static_cast<const uint32_t*>(member);
        // Read wider than the member: a written 4294967297 is reported and does not wrap round to
        // match a held 1.
        return v.get<uint64_t>() == held ? "" : Differs(v, std::to_string(held));
    }
    case FieldKind::Float: {
        const float held = *static_cast<const float*>(member);
        return static_cast<float>(v.get<double>()) == held ? "" : Differs(v, std::to_string(held));
    }
    case FieldKind::Double: {
        const double held = *static_cast<const double*>(member);
        return v.get<double>() == held ? "" : Differs(v, std::to_string(held));
    }
    case FieldKind::String: {
        const auto& held = *static_cast<const std::string*>(member);
        return v == held ? "" : Differs(v, "\"" + held + "\"");
    }
    case FieldKind::Vec2:
        return FloatsMismatch<2>(v, &static_cast<const platform::Vec2*>(member)->x);
    case FieldKind::Vec3:
        return FloatsMismatch<3>(v, &static_cast<const platform::Vec3*>(member)->x);
    case FieldKind::Vec4:
        return FloatsMismatch<4>(v, &static_cast<const platform::Vec4*>(member)->x);
    case FieldKind::Quat: {
        const auto& held = *static_cast<const platform::Quat*>(member);
        const platform::Quat want =
            platform::math::Euler(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        // A quaternion and its negative are the same rotation, hence the absolute value. For unit
        // quaternions the dot product is the cosine of half the angle between them, so this
        // tolerance accepts rotations up to about half a degree apart.
        return std::abs(glm::dot(held, want)) > 1 - 1e-5f ? "" : Differs(v, "another rotation");
    }
    case FieldKind::Color: {
        float want[4];
        if (!ColourOf(v, want)) return "not a colour: " + v.dump();
        const auto& held = *static_cast<const platform::Color*>(member);
        const float got[4] = {held.r, held.g, held.b, held.a};
        // Compared without tolerance, so a hex channel has to be held as exactly the float that
        // ColourOf computes, the byte divided by 255.
        for (int i = 0; i < 4; ++i)
            if (want[i] != got[i]) return Differs(v, "another colour");
        return "";
    }
    case FieldKind::Curve: {
        const auto& keys = static_cast<const platform::Curve*>(member)->Keys();
        if (!v.is_array() || v.size() != keys.size()) return Differs(v, "another number of keys");
        // Keys are compared by position, so the curve must hold them in the order they were
        // written.
        for (size_t i = 0; i < keys.size(); ++i) {
            const Json& k = v[i];
            // A key may be written as [time, value] or as an object with those two names.
            const float time = k.is_array() ? k[0].get<float>() : k.at("time").get<float>();
            const float value = k.is_array() ? k[1].get<float>() : k.at("value").get<float>();
            if (keys[i].time != time || keys[i].value != value)
                return Differs(v, "another key " + std::to_string(i));
        }
        return "";
    }
    case FieldKind::LayerMask: {
        // Layer names need the scene's layer table; a number is the mask itself.
        if (!v.is_number()) return "";
        const uint32_t held = static_cast<const platform::LayerMask*>(member)->bits;
        return v.get<uint32_t>() == held ? "" : Differs(v, std::to_string(held));
    }
    case FieldKind::Enum: {
        // The first entry with the written name settles the result; a name the enum lacks gets a
        // message of its own.
        const int64_t held = type.getEnum(member);
        for (const auto& [name, value] : type.enumValues)
            if (v == name) return value == held ? "" : Differs(v, "value " + std::to_string(held));
        return "unknown enum name " + v.dump();
    }
    case FieldKind::Array: {
        // The sizes are compared before any element is touched, so the loop stays within both
        // lists.
        const size_t count = type.size(member);
        if (!v.is_array() || v.size() != count)
            return Differs(v, std::to_string(count) + " elements");
        // Stops at the first differing element. Indexes stack up from the outside in, as in "[1]:
        // [0]: wrote ...".
        for (size_t i = 0; i < count; ++i)
            if (std::string m = Mismatch(v[i], *type.element, type.at(Mutable(member), i), assets);
                !m.empty())
                return "[" + std::to_string(i) + "]: " + m;
        return "";
    }
    case FieldKind::Record:
        return FieldsMismatch(v, *type.fields, member, assets);
    case FieldKind::AssetRef:
        // A written null asks for an empty slot, which needs no asset database.
        if (v.is_null()) return type.isSet(member) ? Differs(v, "an asset") : "";
        if (!assets) return "no asset database to resolve " + v.dump();
        return Holds(member, assets->Find(v.at("asset").get<std::string>()), type.setAsset)
                   ? ""
                   : Differs(v, "another asset");
    case FieldKind::TemplateRef:
        if (v.is_null()) return type.isSet(member) ? Differs(v, "a template") : "";
        if (!assets) return "no asset database to resolve " + v.dump();
        return Holds(member, assets->FindTemplate(v.at("template").get<std::string>()),
                     type.setTemplate)
                   ? ""
                   : Differs(v, "another template");
    default: // scene references resolve only in a scene
        // `isSet` is itself checked first, as a kind that ends up here may not provide one. A
        // reference written as anything but null passes uncompared.
        if (v.is_null() && type.isSet && type.isSet(member)) return Differs(v, "a reference");
        return "";
    }
}

std::string FieldsMismatch(const Json& object, const std::vector<platform::FieldInfo>& fields,
                           const void* target, const platform::AssetDatabase* assets,
                           const std::string& path) {
    std::string out;
    // Walks the names in the content, not the registered fields, so a field the content leaves out
    // is not reported. Unlike the array check it goes on after a difference and gathers them all.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string p = path.empty() ? it.key() : path + "." + it.key();
        // The last field of the name: the loader writes the first, so a name registered twice
        // shows as the second field's member left unwritten.
        const platform::FieldInfo* field = nullptr;
        for (const platform::FieldInfo& f : fields)
            if (f.name == it.key()) field = &f;
        // An unknown name is reported as a difference too, so a misspelt field in content does not
        // go unnoticed.
        if (!field) {
            out += p + ": no such field\n";
            continue;
        }
        if (std::string m =
                Mismatch(it.value(), *field->type, field->address(Mutable(target)), assets);
            !m.empty())
            out += p + ": " + m + "\n";
    }
    return out;
}

} // namespace support
