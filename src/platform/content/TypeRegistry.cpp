#include "platform/content/TypeRegistry.h"

namespace platform {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(Entry entry) {
    auto byName = _byName.find(entry.name);
    auto byType = _byType.find(entry.type);
    if (byName != _byName.end() && byName->second->type == entry.type) return;
    LS_ASSERT(byName == _byName.end() && "content type name already taken by another class");
    LS_ASSERT(byType == _byType.end() && "class already registered under another name");
    auto owned = std::make_unique<Entry>(std::move(entry));
    _byName.emplace(owned->name, owned.get());
    _byType.emplace(owned->type, owned.get());
    _entries.push_back(std::move(owned));
}

void TypeRegistry::AssetFolder(const std::string& folder, const std::string& typeName) {
    for (const auto& [f, t] : _folders) {
        if (f != folder) continue;
        LS_ASSERT(t == typeName && "asset folder already given to another type");
        return;
    }
    LS_ASSERT(!folder.empty() && folder != "assets" && folder != "prefabs");
    _folders.emplace_back(folder, typeName);
}

const TypeRegistry::Entry* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const TypeRegistry::Entry* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

} // namespace platform
