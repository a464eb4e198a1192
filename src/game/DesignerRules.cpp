/*
 * Checks field values through the registry's type descriptions instead of the classes themselves.
 * A Walker takes an object tree or an asset, Record tests the fields, and Nested leads back into
 * Record for the records inside. Findings gather in the caller's vector over many calls, and Lines
 * then merges repeats into text. The rule tables refer to types and fields by string, so the types
 * must be registered first, and UnknownFields lists the rules that resolve to nothing.
 */
#include "game/DesignerRules.h"

#include "platform/content/Asset.h"
#include "platform/content/ComponentWalk.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/SceneObject.h"

#include <fmt/format.h>

#include <optional>
#include <span>

namespace game {

namespace {

using platform::FieldInfo;
using platform::FieldKind;
using platform::TypeDesc;

/// Fields that must be above zero, by component and field path (records and their arrays
/// included, without indices): a capacity, rate, count or health of zero leaves the feature doing
/// nothing or dividing by it.
constexpr DesignerRules::Rule kAboveZero[] = {
    {"CurrencyProductionBuilding", "_capacity"},
    {"CurrencyProductionBuilding", "_income"},
    {"CurrencyProductionBuilding", "_collectInterval"},
    {"HealthPackSpawner", "_maxCount"},
    {"TurretHealth", "_health"},
    {"Turret", "_rateOfFire"},
    {"PlayerHealingRadius", "_speedHealing"},
    {"CrystalSpawner", "_crystalSpawns._count"},
    {"CustomEnemyRespawnTime", "_respawnTime"},
    // A quest that asks for none of something is done the moment it starts.
    {"QuestCrystals", "_amount"},
    {"QuestAnyBonus", "_amount"},
    {"QuestBonuses", "_bonusInfos._amount"},
    {"QuestUpgrades", "_upgradeInfos._amount"},
    {"QuestEnemies", "_amountToDestroy"},
};

/// Fields that name a scene of the scene list.
constexpr DesignerRules::Rule kSceneName[] = {{"TeleportReturn", "_sceneName"}};

// An exact comparison of strings: a renamed type or field makes its rule stop matching without any
// error, which UnknownFields brings to light.
bool Matches(const DesignerRules::Rule& rule, const std::string& type, const std::string& field) {
    return type == rule.type && field == rule.field;
}

// Brings the numeric kinds to one type so they can be compared with each other. Other kinds give
// nullopt, which skips the number rules. An Int64 beyond 2^53 may be rounded.
std::optional<double> NumberAt(const TypeDesc& type, const void* at) {
    switch (type.kind) {
    case FieldKind::Int32:
        return *static_cast<const int32_t*>(at);
    case FieldKind::Int64:
        return static_cast<double>(*static_cast<const int64_t*>(at));
    case FieldKind::UInt32:
        return *static_cast<const uint32_t*>(at);
    case FieldKind::Float:
        return *static_cast<const float*>(at);
    case FieldKind::Double:
        return *static_cast<const double*>(at);
    default:
        return std::nullopt;
    }
}

/// The number as content writes it (a float without the digits its double form adds).
std::string Shown(const TypeDesc& type, double value) {
    // Without the cast, a float of 0.1 would print as 0.10000000149011612.
    if (type.kind == FieldKind::Float) return fmt::format("{}", static_cast<float>(value));
    return fmt::format("{}", value);
}

/// "_minInterval" -> "_maxInterval", "minSpeed" -> "maxSpeed", "_min" -> "_max"; else empty.
std::string MaxPartner(const std::string& name) {
    const size_t at = name.starts_with("_min")  ? 1
                      : name.starts_with("min") ? 0
                                                : std::string::npos;
    if (at == std::string::npos) return {};
    // For "_minInterval" at is 1, so the rest is "Interval" and the result is "_" + "max" +
    // "Interval".
    const std::string rest = name.substr(at + 3);
    // The capital marks a new word: "_minute" leaves "ute" and gets no partner. The cast is needed
    // because isupper is undefined for negative char values.
    if (!rest.empty() && !std::isupper(static_cast<unsigned char>(rest[0]))) return {};
    return name.substr(0, at) + "max" + rest;
}

// Walks one component or asset at a time. _type holds its registered name during the whole
// descent, because rules are looked up by the outer type even for fields deep inside records.
class Walker {
public:
    Walker(const std::string& file, bool inTemplate, const DesignerRules::SceneNames& scenes,
           std::vector<DesignerRules::Finding>& out)
        : _file(file), _inTemplate(inTemplate), _scenes(scenes), _out(out) {}

    /// Every component under `root`, inactive objects included; `root` has no parent, so an
    /// object's path starts at it.
    void Tree(const platform::SceneObject& root) {
        platform::ComponentWalk::Each(root, /*activeOnly=*/false,
                                      [&](const platform::SceneObject& o, platform::Component& c,
                                          const platform::TypeRegistry::Entry& entry) {
                                          // A type registered without a field list has nothing to
                                          // test.
                                          if (!entry.fields) return;
                                          _type = entry.name;
                                          Record("", *entry.fields, entry.componentSelf(&c),
                                                 o.Path() + "#" + entry.name);
                                      });
    }

    // An asset has no object path, so its findings start directly at the field name.
    void Asset(platform::Asset& asset) {
        const auto* entry = platform::TypeRegistry::Get().Of(asset);
        if (!entry || !entry->fields) return;
        _type = entry->name;
        Record("", *entry->fields, entry->assetSelf(&asset), "");
    }

private:
    void Add(const std::string& path, std::string cause) {
        _out.push_back({_file, path, std::move(cause), _inTemplate});
    }

    /// The fields of the component or of a record inside it; `field` is the record's field path
    /// from the component ("" for the component itself, "_stages" for an array's element).
    void Record(const std::string& field, const std::vector<FieldInfo>& fields, void* self,
                const std::string& path) {
        for (const FieldInfo& f : fields) {
            void* at = f.address(self);
            // Two paths run side by side: this one, with object and indices, is for the message,
            // and the next, without them, is for the rules. For example
            // "Gun#QuestUpgrades._upgradeInfos[2]._amount" is matched as "_upgradeInfos._amount".
            const std::string here = path.empty() ? f.name : path + "." + f.name;
            const std::string name = field.empty() ? f.name : field + "." + f.name;
            const std::optional<double> value = NumberAt(*f.type, at);
            if (value) {
                // Written as a negated "above" so that NaN is reported along with zero and
                // negatives.
                for (const DesignerRules::Rule& rule : kAboveZero)
                    if (Matches(rule, _type, name) && !(*value > 0))
                        Add(here, "expected a number above 0, got " + Shown(*f.type, *value));
                // The partner is sought among the fields of the same record, and equal values
                // pass. With _minInterval 0.5 and _maxInterval 0.2 the finding is placed on
                // _maxInterval.
                if (const std::string max = MaxPartner(f.name); !max.empty())
                    for (const FieldInfo& g : fields)
                        if (g.name == max)
                            if (auto most = NumberAt(*g.type, g.address(self));
                                most && *most < *value)
                                Add(path.empty() ? g.name : path + "." + g.name,
                                    g.name + " " + Shown(*g.type, *most) + " is below " + f.name +
                                        " " + Shown(*f.type, *value));
            }
            Scenes(name, *f.type, at, here);
            Nested(name, *f.type, at, here);
        }
    }

    void Scenes(const std::string& field, const TypeDesc& type, const void* at,
                const std::string& here) {
        for (const DesignerRules::Rule& rule : kSceneName)
            if (Matches(rule, _type, field) && type.kind == FieldKind::String) {
                // The kind test above makes this cast valid; a rule aimed at a field that is not a
                // string has no effect. An empty name is looked up like the others.
                const auto& name = *static_cast<const std::string*>(at);
                if (!_scenes(name)) Add(here, "no scene '" + name + "' in the scene list");
            }
    }

    // Descends into records and arrays of records. Arrays of plain values or of arrays are not
    // entered, so no rule can reach their elements.
    void Nested(const std::string& field, const TypeDesc& type, void* at, const std::string& here) {
        if (type.kind == FieldKind::Record && type.fields) {
            Record(field, *type.fields, at, here);
        } else if (type.kind == FieldKind::Array && type.element &&
                   type.element->kind == FieldKind::Record && type.element->fields) {
            for (size_t i = 0; i < type.size(at); ++i)
                Record(field, *type.element->fields, type.at(at, i),
                       here + "[" + std::to_string(i) + "]");
        }
    }

    // Borrowed, like _scenes and _out: a Walker must not outlive the arguments it was built with.
    const std::string& _file;
    bool _inTemplate;
    std::string _type; // the component being walked
    const DesignerRules::SceneNames& _scenes;
    std::vector<DesignerRules::Finding>& _out;
};

/// True when `inner` is `outer` or the end of it after a '/'.
bool Ends(const std::string& outer, const std::string& inner) {
    if (!outer.ends_with(inner)) return false;
    // The slash keeps whole object names apart: "Base/Gun#Turret" ends in "Gun#Turret", but
    // "BigGun#Turret" does not count. Equal sizes are tested first, which keeps the index from
    // wrapping below zero.
    return outer.size() == inner.size() || outer[outer.size() - inner.size() - 1] == '/';
}

/// True when the registered component `type` has the field path `field` (through records and
/// arrays of records).
bool HasField(const std::string& type, const std::string& field) {
    const auto* entry = platform::TypeRegistry::Get().Find(type);
    if (!entry || !entry->fields) return false;
    const std::vector<FieldInfo>* fields = entry->fields;
    size_t start = 0;
    // Takes one dotted part per round. For "_crystalSpawns._count" the dot is at 14, so the second
    // round starts at 15 and finds "_count" in the element's fields.
    while (fields) {
        const size_t dot = field.find('.', start);
        const std::string part = field.substr(start, dot == std::string::npos ? dot : dot - start);
        const FieldInfo* found = nullptr;
        for (const FieldInfo& f : *fields)
            if (f.name == part) found = &f;
        if (!found) return false;
        if (dot == std::string::npos) return true;
        const TypeDesc* t = found->type;
        if (t->kind == FieldKind::Array) t = t->element;
        // If parts remain but this field is not a record, the null ends the loop and the path
        // counts as unknown.
        fields = t && t->kind == FieldKind::Record ? t->fields : nullptr;
        start = dot + 1;
    }
    return false;
}

} // namespace

// An empty result means each rule in both tables names a registered field.
std::vector<DesignerRules::Rule> DesignerRules::UnknownFields() {
    std::vector<Rule> unknown;
    for (std::span<const Rule> table :
         {std::span<const Rule>(kAboveZero), std::span<const Rule>(kSceneName)})
        for (const Rule& rule : table)
            if (!HasField(rule.type, rule.field)) unknown.push_back(rule);
    return unknown;
}

// Appends to `out` without clearing it, so one vector can serve many calls.
void DesignerRules::Check(const std::vector<platform::SceneObject*>& roots, const std::string& file,
                          bool inTemplate, const SceneNames& scenes, std::vector<Finding>& out) {
    Walker walker(file, inTemplate, scenes, out);
    for (const platform::SceneObject* root : roots)
        walker.Tree(*root);
}

void DesignerRules::CheckAsset(platform::Asset& asset, const SceneNames& scenes,
                               std::vector<Finding>& out) {
    // Built and used in one expression, so the file name stays alive for the walk even if
    // SourceFile returns a temporary.
    Walker(asset.SourceFile(), true, scenes, out).Asset(asset);
}

// Compares each finding with the others and drops the ones another already covers, keeping the
// order of the rest.
std::vector<std::string> DesignerRules::Lines(const std::vector<Finding>& findings) {
    std::vector<std::string> lines;
    for (const Finding& f : findings) {
        bool shadowed = false;
        for (const Finding& g : findings) {
            // One finding can cover another only if the cause is identical and its path equals the
            // other's or is the tail of it.
            if (&g == &f || g.cause != f.cause || !Ends(f.path, g.path)) continue;
            // The shorter path wins: "Gun#Turret._rateOfFire" covers
            // "Base/Gun#Turret._rateOfFire", so a fault in a nested object is told once.
            const bool inner = g.path.size() < f.path.size();
            // With equal paths, the finding from the template stays and the one from the scene
            // goes.
            const bool sameButTemplate =
                g.path.size() == f.path.size() && g.inTemplate && !f.inTemplate;
            // For exact repeats within a file the address order decides, so the first is kept; a
            // plain equality test would drop both. Equal findings from different files both stay,
            // unless a template covers a scene.
            const bool sameTwice = g.path.size() == f.path.size() && g.inTemplate == f.inTemplate &&
                                   g.file == f.file && &g < &f;
            if (inner || sameButTemplate || sameTwice) shadowed = true;
        }
        if (!shadowed) lines.push_back(f.file + ": " + f.path + ": " + f.cause);
    }
    return lines;
}

} // namespace game
