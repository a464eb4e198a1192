// DesignerRules: rules on the values a level designer sets in scenes and templates that the
// reader of one field cannot see, checked on built (never activated) objects and on the data
// assets by the content checker: capacities, rates and health above zero, every "min..." at most
// its "max...", scene names that the scene list has. Each finding names the file, the object and
// field path and the cause; one fault seen through several files (a template inside a world inside
// a scene) is reported once, where it is innermost.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Asset;
class SceneObject;
} // namespace platform

namespace game {

class DesignerRules {
public:
    struct Finding {
        std::string file;
        std::string path; ///< "World1/Turrets/Packs#HealthPackSpawner._maxInterval"
        std::string cause;
        bool inTemplate = false; ///< built from a template file rather than a scene
    };

    /// A rule's target: a component type and a field path inside it ("_spawns._count").
    struct Rule {
        const char* type;
        const char* field;
    };

    /// Tells whether a scene name is in the scene list.
    using SceneNames = std::function<bool(const std::string&)>;

    /// Applies the rules to every component below `roots`, built from `file`.
    static void Check(const std::vector<platform::SceneObject*>& roots, const std::string& file,
                      bool inTemplate, const SceneNames& scenes, std::vector<Finding>& out);

    /// Applies the rules to the fields of a data asset (quests' amounts, min/max pairs).
    static void CheckAsset(platform::Asset& asset, const SceneNames& scenes,
                           std::vector<Finding>& out);

    /// The rules whose component type or field is not registered (renamed since the rule was
    /// written): empty when every rule can fire.
    static std::vector<Rule> UnknownFields();

    /// The findings as error lines ("file: path: cause"), each fault once: a finding is dropped
    /// when another with the same cause lies at a path its own ends with (or at the same path,
    /// in a template, while this one is in a scene).
    static std::vector<std::string> Lines(const std::vector<Finding>& findings);
};

} // namespace game
