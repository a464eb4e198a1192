// FieldReader: sets registered fields (FieldsOf<T>(), TypeDesc) from content JSON.
//   numbers (integers must be whole and in range), bool, string, vectors [x, y(, z(, w))],
//   rotations as Euler degrees [x, y, z], colours [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)",
//   curves [[t, v], ...] or [{"time", "value", "inTangent", "outTangent"}, ...], enums by name,
//   arrays, nested records (objects), layer masks (array of layer names or a number),
//   {"asset": "upgrades/ship_speed"}, {"template": "ship"} and {"ref": "Path/To/Object#Type"}.
// Every reference may also be null (explicitly empty). Asset and template references are looked
// up at once; scene references are queued (PendingRef) and resolved by the object builder once
// every object exists. Fields a file does not mention keep their member-initialiser values.
// Errors throw detail::ContentFailure; callers are the loaders, which catch it.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/content/FieldPath.h"
#include "platform/content/JsonFwd.h"

#include <string>
#include <vector>

namespace platform {

class AssetDatabase;
class LayerTable;

/// A scene reference waiting for its target ({"ref": ...}).
struct PendingRef {
    const TypeDesc* type = nullptr;
    void* slot = nullptr; ///< the member to set
    std::string target;   ///< "Path/To/Object" or "Path/To/Object#Type"
    int scope = 0;        ///< which object tree the path starts from (object builder's scopes)
    std::string file;     ///< for messages
    std::string path;     ///< for messages
    const void* owner = nullptr; ///< the component holding the field
    std::string fieldKey; ///< the field's path inside its owner ("_stats.target", "_list[2]")
};

struct FieldReadContext {
    std::string file;                        ///< content file named in errors
    const LayerTable* layers = nullptr;      ///< required for layer masks
    const AssetDatabase* assets = nullptr;   ///< required for asset and template references
    std::vector<PendingRef>* refs = nullptr; ///< null: scene references are an error here
    int scope = 0;
    const void* owner = nullptr;
};

class FieldReader {
public:
    /// Sets the fields named in `object` (a JSON object) on `target`. `path` is the owner's path
    /// for messages ("World1/Shop#Upgrades"), `key` the path inside the owner ("" at the top).
    static void ReadFields(const Json& object, const std::vector<FieldInfo>& fields, void* target,
                           const FieldReadContext& ctx, const FieldPath& path,
                           const FieldPath& key);
    /// Sets one value of type `type` at `target`; `path` names it in messages.
    static void ReadValue(const Json& value, const TypeDesc& type, void* target,
                          const FieldReadContext& ctx, const FieldPath& path, const FieldPath& key);
    /// Fails with the field's path when the value read into `value` breaks the field's rule.
    static void CheckRule(const FieldInfo& field, const void* value, const FieldReadContext& ctx,
                          const FieldPath& path);
    /// The registered field of that name, or null.
    static const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name);
};

} // namespace platform
