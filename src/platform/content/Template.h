// Template: one object tree described in content/prefabs/NAME.json, copied into a running scene
// by Instantiate (ObjectBuilder.h). A template's file holds a single object (the same shape as an
// object of a scene file, children included) or an instance of another template with overrides.
// Templates are loaded by the AssetDatabase and live as long as it does; components hold them as
// `Template*` fields written {"template": "ship"}.
#pragma once

#include "platform/content/JsonFwd.h"

#include <memory>
#include <string>

namespace platform {

class AssetDatabase;
class TemplatePrototype;

class Template {
public:
    Template(std::string name, std::string file, Json root, AssetDatabase& database);
    ~Template();

    /// Path below content/prefabs without the extension ("ship", "fx/explosion").
    const std::string& Name() const { return _name; }
    /// The file named in error messages ("content/prefabs/ship.json").
    const std::string& File() const { return _file; }
    /// The parsed object description.
    const Json& Root() const { return *_root; }
    AssetDatabase& Database() const { return *_database; }
    /// The built copy new copies are taken from, made on first use; null when the template
    /// cannot be copied that way (or does not build), so copies are read from content.
    const TemplatePrototype* Prototype() const;

private:
    std::string _name;
    std::string _file;
    std::unique_ptr<Json> _root; ///< held apart, so this header needs only the JSON declarations
    AssetDatabase* _database;
    mutable std::unique_ptr<TemplatePrototype> _prototype;
    mutable bool _prototypeTried = false;
};

} // namespace platform
