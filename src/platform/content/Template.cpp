/*
 * Stores a parsed template description and builds its prototype on demand, at most once.
 */
#include "platform/content/Template.h"

#include "platform/content/ContentJson.h"
#include "platform/content/TemplatePrototype.h"

namespace platform {

Template::Template(std::string name, std::string file, Json root, AssetDatabase& database)
    : _name(std::move(name)), _file(std::move(file)),
      _root(std::make_unique<Json>(std::move(root))), _database(&database) {}

Template::~Template() = default;

const TemplatePrototype* Template::Prototype() const {
    if (!_prototypeTried) {
        // Set before Build, so a null result is not tried again and a nested call gets null, not
        // endless recursion.
        _prototypeTried = true;
        _prototype = TemplatePrototype::Build(*this);
    }
    return _prototype.get();
}

} // namespace platform
