/*
 * Turns JSON values into typed members, guided by the TypeDesc and FieldInfo lists that Bind
 * functions produce. ReadFields matches each JSON key to a registered field, ReadValue switches on
 * the field's kind, and arrays and records come back into these two for their contents. Values are
 * written straight through an untyped target address, so the descriptor must describe exactly the
 * member at that address. Asset and template references are looked up at once, while references
 * into the scene are queued in ctx.refs. A mismatch ends in Fail with the file and the spelled-out
 * path, and what was written before it stays written.
 */
#include "platform/content/FieldReader.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/LayerTable.h"
#include "platform/content/TypeRegistry.h"
#include "platform/math/Mathf.h"

#include <cmath>
#include <limits>
#include <utility>

namespace platform {

using detail::Describe;
using detail::Fail;

namespace {

// Declared noreturn, so a caller can test the JSON type in one line and use the value on the next.
// The path is spelled out here, on the error route only.
[[noreturn]] void Expected(const FieldReadContext& ctx, const FieldPath& path,
                           const std::string& what, const Json& got) {
    Fail(ctx.file, path.Str(), "expected " + what + ", got " + Describe(got));
}

// Takes integers and fractions alike and checks no range; SingleNumber adds that for floats.
double Number(const Json& v, const FieldReadContext& ctx, const FieldPath& path) {
    if (!v.is_number()) Expected(ctx, path, "a number", v);
    return v.get<double>();
}

template <class I>
I WholeNumber(const Json& v, const FieldReadContext& ctx, const FieldPath& path) {
    if (!v.is_number()) Expected(ctx, path, "a whole number", v);
    // Must come before the signed test, because is_number_integer is true for unsigned values too,
    // and reading one above the int64 maximum as signed would turn it negative. For int32_t,
    // 2147483647 passes and 2147483648 is refused.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            Fail(ctx.file, path.Str(), "number " + v.dump() + " is out of range");
        return static_cast<I>(u);
    }
    // Parsed negative numbers are held as signed and arrive here: -1 is refused for an unsigned I,
    // while int32_t takes it down to -2147483648.
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (i < 0) Fail(ctx.file, path.Str(), "number " + v.dump() + " is out of range");
        } else if (i < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                   i > static_cast<int64_t>(std::numeric_limits<I>::max())) {
            Fail(ctx.file, path.Str(), "number " + v.dump() + " is out of range");
        }
        return static_cast<I>(i);
    }
    // A number written with a fraction or an exponent is accepted when its value is whole: 3.0
    // reads as 3, 2.5 is refused.
    double d = v.get<double>();
    if (std::floor(d) != d) Fail(ctx.file, path.Str(), "expected a whole number, got " + v.dump());
    if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
        d > static_cast<double>(std::numeric_limits<I>::max()))
        Fail(ctx.file, path.Str(), "number " + v.dump() + " is out of range");
    return static_cast<I>(d);
}

template <int N>
std::array<float, N> Floats(const Json& v, const FieldReadContext& ctx, const FieldPath& path,
                            const std::string& what) {
    // An array of the wrong length is reported by its count, since naming its type would only say
    // that an array was expected and an array was found.
    if (!v.is_array() || v.size() != N) {
        if (v.is_array())
            Fail(ctx.file, path.Str(),
                 "expected " + what + ", got " + std::to_string(v.size()) + " numbers");
        Expected(ctx, path, what, v);
    }
    std::array<float, N> out{};
    // An element's path is spelled out only for its error: vectors are most of what a build
    // reads.
    for (int i = 0; i < N; ++i)
        out[i] = static_cast<float>(
            v[i].is_number() ? v[i].get<double>()
                             : Number(v[i], ctx, FieldPath(path, static_cast<size_t>(i))));
    return out;
}

// The value of one hexadecimal digit in either case, or -1 for any other character, which
// ReadColor tests before combining two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ReadColor(const Json& v, const FieldReadContext& ctx, const FieldPath& path) {
    const char* what = "a colour [r, g, b(, a)] or \"#RRGGBB(AA)\"";
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Only the two exact lengths pass, so the digit loop below can read s[i + 2] without
        // running past the end.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            Fail(ctx.file, path.Str(),
                 "bad colour '" + s + "', expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Alpha starts at 1 and stays there when the text has only six digits.
        float ch[4] = {1, 1, 1, 1};
        // i is the offset of a digit pair after the '#', so i / 2 is the channel. "#FF8000" runs
        // with i = 0, 2, 4 and gives 255/255 = 1, 128/255 = about 0.502 and 0.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0)
                Fail(ctx.file, path.Str(), "bad colour '" + s + "', expected hexadecimal digits");
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {ch[0], ch[1], ch[2], ch[3]};
    }
    if (!v.is_array()) Expected(ctx, path, what, v);
    if (v.size() != 3 && v.size() != 4)
        Fail(ctx.file, path.Str(),
             "expected a colour of 3 or 4 channels, got " + std::to_string(v.size()));
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        // A value that is not a number becomes -1, so it falls into the same error branch as a
        // channel outside 0..1 and the path node is built only there.
        const double c = v[i].is_number() ? v[i].get<double>() : -1;
        if (c < 0 || c > 1) {
            const FieldPath p(path, i);
            // Does not return for a value that is not a number, so the range message below is
            // reached by numbers only.
            Number(v[i], ctx, p);
            Fail(ctx.file, p.Str(), "colour channel " + v[i].dump() + " is outside 0..1");
        }
        ch[i] = static_cast<float>(c);
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

// Reads keys in the order they are written, each as [time, value] or as an object; the two forms
// may be mixed in one curve. The order of times is not checked here, and an empty array gives a
// Curve made from no keys.
Curve ReadCurve(const Json& v, const FieldReadContext& ctx, const FieldPath& path) {
    if (!v.is_array()) Expected(ctx, path, "a curve (an array of keys)", v);
    std::vector<CurveKey> keys;
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& k = v[i];
        const FieldPath p(path, i);
        CurveKey key;
        if (k.is_array()) {
            auto tv = Floats<2>(k, ctx, p, "a key [time, value]");
            key.time = tv[0], key.value = tv[1];
        } else if (k.is_object()) {
            detail::CheckKeys(k, {"time", "value", "inTangent", "outTangent"}, ctx.file, p.Str());
            if (!k.contains("time") || !k.contains("value"))
                Fail(ctx.file, p.Str(), "a curve key needs \"time\" and \"value\"");
            key.time = static_cast<float>(Number(k["time"], ctx, FieldPath(p, "time")));
            key.value = static_cast<float>(Number(k["value"], ctx, FieldPath(p, "value")));
            // Each tangent is optional by itself: one that is left out keeps the value a new
            // CurveKey has.
            if (k.contains("inTangent"))
                key.inTangent =
                    static_cast<float>(Number(k["inTangent"], ctx, FieldPath(p, "inTangent")));
            if (k.contains("outTangent"))
                key.outTangent =
                    static_cast<float>(Number(k["outTangent"], ctx, FieldPath(p, "outTangent")));
        } else {
            Expected(ctx, p, "a curve key", k);
        }
        keys.push_back(key);
    }
    return Curve(std::move(keys));
}

LayerMask ReadMask(const Json& v, const FieldReadContext& ctx, const FieldPath& path) {
    // A number is taken as the mask's bits as they stand, without consulting the layer table, so
    // this form also works in a context that has no layers.
    if (v.is_number()) return {WholeNumber<uint32_t>(v, ctx, path)};
    if (!v.is_array()) Expected(ctx, path, "a layer mask (array of layer names or a number)", v);
    LS_ASSERT(ctx.layers);
    LayerMask mask = LayerMask::None();
    for (size_t i = 0; i < v.size(); ++i) {
        const FieldPath p(path, i);
        if (!v[i].is_string()) Expected(ctx, p, "a layer name", v[i]);
        auto layer = ctx.layers->Find(v[i].get_ref<const std::string&>());
        if (!layer) Fail(ctx.file, p.Str(), "unknown layer '" + v[i].get<std::string>() + "'");
        // The index found for a name selects one bit: layers 0 and 3 give 1 | 8 = 9. Naming a
        // layer twice changes nothing, and the shift needs an index below 32.
        mask.bits |= 1u << *layer;
    }
    return mask;
}

/// The string of a one-key reference object {"<key>": "..."}.
const std::string& RefText(const Json& v, const char* key, const char* what,
                           const FieldReadContext& ctx, const FieldPath& path) {
    // The size test refuses extra keys beside the expected one. contains comes before v[key]
    // because indexing a const object by a missing key is not allowed. The returned reference
    // points into v and lives only as long as it does.
    if (!v.is_object() || v.size() != 1 || !v.contains(key) || !v[key].is_string())
        Fail(ctx.file, path.Str(),
             std::string("expected ") + what + " {\"" + key + "\": \"...\"}, got " +
                 (v.is_object() ? v.dump() : Describe(v)));
    return v[key].get_ref<const std::string&>();
}

// For messages only: an asset whose class has no registry entry still gets a readable description.
std::string AssetTypeName(const Asset& a) {
    const auto* e = TypeRegistry::Get().Of(a);
    return e ? e->name : "unregistered asset";
}

/// Stores a value read for a field of type T.
template <class T> void Put(void* target, T value) {
    *static_cast<T*>(target) = std::move(value);
}

/// A number that fits a float.
float SingleNumber(const Json& v, const FieldReadContext& ctx, const FieldPath& path) {
    // The range is tested after narrowing: 1e39 is a finite double but not a finite float, so it
    // is refused instead of being stored as infinity.
    const double d = Number(v, ctx, path);
    if (!std::isfinite(static_cast<float>(d)))
        Fail(ctx.file, path.Str(), "number " + v.dump() + " is out of range");
    return static_cast<float>(d);
}

/// An enum by the name of one of its values.
void ReadEnum(const Json& v, const TypeDesc& t, void* target, const FieldReadContext& ctx,
              const FieldPath& path) {
    // Numbers are not accepted for an enum, and names must match exactly, including case. If a
    // name is listed twice, the first entry wins.
    if (!v.is_string()) Expected(ctx, path, "an enum name", v);
    const std::string& name = v.get_ref<const std::string&>();
    for (auto& [n, value] : t.enumValues)
        if (n == name) {
            t.setEnum(target, value);
            return;
        }
    std::string names;
    // Reached only when no name matched, so the list of valid names is put together just for the
    // message.
    for (auto& [n, value] : t.enumValues)
        names += (names.empty() ? "" : ", ") + n;
    Fail(ctx.file, path.Str(), "unknown enum value '" + name + "' (one of " + names + ")");
}

// path and key grow by the same steps but may start from different roots: path is used in error
// messages, while key is only carried along until QueueSceneRef stores it with a reference.
void ReadArray(const Json& v, const TypeDesc& t, void* target, const FieldReadContext& ctx,
               const FieldPath& path, const FieldPath& key) {
    if (!v.is_array()) Expected(ctx, path, "an array", v);
    // Sized once, so element addresses stay valid for queued references.
    t.resize(target, v.size());
    // Elements are read in place, so an element that is itself an array or a record goes through
    // ReadValue again with its own descriptor.
    for (size_t i = 0; i < v.size(); ++i) {
        FieldReader::ReadValue(v[i], *t.element, t.at(target, i), ctx, FieldPath(path, i),
                               FieldPath(key, i));
    }
}

/// {"asset": name} or null; the asset must exist and fit the field.
void ReadAssetRef(const Json& v, const TypeDesc& t, void* target, const FieldReadContext& ctx,
                  const FieldPath& path) {
    if (v.is_null()) {
        // Null clears the slot. The result needs no check, since setAsset returns false only for
        // an asset that is present but of the wrong type.
        t.setAsset(target, nullptr);
        return;
    }
    const std::string& name = RefText(v, "asset", "an asset reference", ctx, path);
    LS_ASSERT(ctx.assets);
    Asset* a = ctx.assets->Find(name);
    if (!a) Fail(ctx.file, path.Str(), "unknown asset '" + name + "'");
    // setAsset tests the type with dynamic_cast, so an asset of a class derived from the field's
    // type fits. On a mismatch it leaves the slot as it was.
    if (!t.setAsset(target, a))
        Fail(ctx.file, path.Str(),
             "asset '" + name + "' is a " + AssetTypeName(*a) + ", which does not fit this field");
}

/// {"template": name} or null; the template must exist.
void ReadTemplateRef(const Json& v, const TypeDesc& t, void* target, const FieldReadContext& ctx,
                     const FieldPath& path) {
    if (v.is_null()) {
        t.setTemplate(target, nullptr);
        return;
    }
    const std::string& name = RefText(v, "template", "a template reference", ctx, path);
    LS_ASSERT(ctx.assets);
    Template* tpl = ctx.assets->FindTemplate(name);
    if (!tpl) Fail(ctx.file, path.Str(), "unknown template '" + name + "'");
    t.setTemplate(target, tpl);
}

/// {"ref": path} to a scene object, component or transform, or null. The reference is queued:
/// the object builder resolves it once every object exists.
void QueueSceneRef(const Json& v, const TypeDesc& t, void* target, const FieldReadContext& ctx,
                   const FieldPath& path, const FieldPath& key) {
    if (v.is_null()) {
        // A descriptor fills in just the setter of its own kind and leaves the others null, so the
        // kind must be tested before calling one.
        if (t.kind == FieldKind::ComponentRef) t.setComponent(target, nullptr);
        if (t.kind == FieldKind::ObjectRef) t.setObject(target, nullptr);
        if (t.kind == FieldKind::TransformRef) t.setTransform(target, nullptr);
        return;
    }
    const std::string& ref = RefText(v, "ref", "a reference", ctx, path);
    // Comes after the null case, so an explicit null is accepted even where the context has no
    // queue.
    if (!ctx.refs) Fail(ctx.file, path.Str(), "scene references are not allowed here");
    // The queue keeps the raw target address, so the instance must not move, nor an array around
    // it be resized, until the reference is resolved. The descriptor is a function-local static
    // and outlives the queue. Both paths are spelled out now because their nodes live on the stack
    // of this read.
    ctx.refs->push_back({&t, target, ref, ctx.scope, ctx.file, path.Str(), ctx.owner, key.Str()});
}

} // namespace

// A linear search that returns the first field of that name, or null when there is none. The
// pointer leads into the given list.
const FieldInfo* FieldReader::FindField(const std::vector<FieldInfo>& fields,
                                        std::string_view name) {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

void FieldReader::ReadFields(const Json& object, const std::vector<FieldInfo>& fields, void* target,
                             const FieldReadContext& ctx, const FieldPath& path,
                             const FieldPath& key) {
    if (!object.is_object()) Expected(ctx, path, "an object of fields", object);
    // Walks the keys that are present, not the registered fields, so a field the JSON leaves out
    // keeps the value it already has and its rule is not run.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const FieldInfo* f = FindField(fields, it.key());
        const FieldPath p(path, it.key());
        if (!f) Fail(ctx.file, p.Str(), "unknown field");
        ReadValue(it.value(), *f->type, f->address(target), ctx, p, FieldPath(key, it.key()));
        // Runs after the value is stored, because a rule looks at the typed member and not at the
        // JSON. For a scene reference that is before the queue is resolved, so the rule does not
        // yet see the target.
        CheckRule(*f, f->address(target), ctx, p);
    }
}

void FieldReader::CheckRule(const FieldInfo& field, const void* value, const FieldReadContext& ctx,
                            const FieldPath& path) {
    // Fields registered without a rule have an empty std::function, and calling that would throw.
    if (!field.check) return;
    if (std::string problem = field.check(value); !problem.empty())
        Fail(ctx.file, path.Str(), problem);
}

void FieldReader::ReadValue(const Json& v, const TypeDesc& t, void* target,
                            const FieldReadContext& ctx, const FieldPath& path,
                            const FieldPath& key) {
    // Put deduces its type from the value handed to it and casts the target to that type, so each
    // case must produce exactly the member's C++ type. There is no default label, which lets a
    // compiler warn when a new FieldKind is not handled.
    switch (t.kind) {
    case FieldKind::Bool:
        if (!v.is_boolean()) Expected(ctx, path, "a boolean", v);
        return Put(target, v.get<bool>());
    case FieldKind::Int32:
        return Put(target, WholeNumber<int32_t>(v, ctx, path));
    case FieldKind::Int64:
        return Put(target, WholeNumber<int64_t>(v, ctx, path));
    case FieldKind::UInt32:
        return Put(target, WholeNumber<uint32_t>(v, ctx, path));
    case FieldKind::Float:
        // Must go through SingleNumber, which returns a float: passing on Number's double would
        // write eight bytes into a four-byte member.
        return Put(target, SingleNumber(v, ctx, path));
    case FieldKind::Double:
        return Put(target, Number(v, ctx, path));
    case FieldKind::String:
        if (!v.is_string()) Expected(ctx, path, "a string", v);
        return Put(target, v.get<std::string>());
    case FieldKind::Vec2: {
        auto a = Floats<2>(v, ctx, path, "a vector [x, y]");
        return Put(target, Vec2(a[0], a[1]));
    }
    case FieldKind::Vec3: {
        auto a = Floats<3>(v, ctx, path, "a vector [x, y, z]");
        return Put(target, Vec3(a[0], a[1], a[2]));
    }
    case FieldKind::Vec4: {
        auto a = Floats<4>(v, ctx, path, "a vector [x, y, z, w]");
        return Put(target, Vec4(a[0], a[1], a[2], a[3]));
    }
    // Content holds three angles in degrees, not four quaternion components, so a four-number
    // array is refused here.
    case FieldKind::Quat: {
        auto a = Floats<3>(v, ctx, path, "a rotation [x, y, z] in degrees");
        return Put(target, math::Euler(a[0], a[1], a[2]));
    }
    case FieldKind::Color:
        return Put(target, ReadColor(v, ctx, path));
    case FieldKind::Curve:
        return Put(target, ReadCurve(v, ctx, path));
    case FieldKind::LayerMask:
        return Put(target, ReadMask(v, ctx, path));
    case FieldKind::Enum:
        return ReadEnum(v, t, target, ctx, path);
    case FieldKind::Array:
        return ReadArray(v, t, target, ctx, path, key);
    case FieldKind::Record:
        // A nested record is read under the same rules as the outer object: unknown keys are
        // refused and missing ones leave their members alone.
        return ReadFields(v, *t.fields, target, ctx, path, key);
    case FieldKind::AssetRef:
        return ReadAssetRef(v, t, target, ctx, path);
    case FieldKind::TemplateRef:
        return ReadTemplateRef(v, t, target, ctx, path);
    case FieldKind::ComponentRef:
    case FieldKind::ObjectRef:
    case FieldKind::TransformRef:
        return QueueSceneRef(v, t, target, ctx, path, key);
    }
    // Each listed kind returns from the switch, so this is reached only when kind holds a value
    // outside the enumeration.
    Fail(ctx.file, path.Str(), "unsupported field type");
}

} // namespace platform
