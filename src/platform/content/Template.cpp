#include "platform/content/Template.h"

#include "platform/content/ContentJson.h"

namespace platform {

Template::Template(std::string name, std::string file, Json root, AssetDatabase& database)
    : _name(std::move(name)), _file(std::move(file)),
      _root(std::make_unique<Json>(std::move(root))), _database(&database) {}

Template::~Template() = default;

} // namespace platform
