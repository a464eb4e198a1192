/*
 * Keeps one owned entry per registered class and finds it by content name or by exact type.
 * Registrars passed to Include fill the registry through Add, which updates the owning list and
 * both lookup maps together. Asset folders are a separate list of folder and type names.
 */
#include "platform/content/TypeRegistry.h"

#include <algorithm>

namespace platform {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Include(Registrar registrar) {
    // The registrar is recorded before it runs, so one that includes itself, directly or through
    // another, does not recurse.
    if (std::find(_included.begin(), _included.end(), registrar) != _included.end()) return;
    _included.push_back(registrar);
    registrar(*this);
}

void TypeRegistry::Add(Entry entry) {
    // Both checks come before any insertion, so a thrown Duplicate leaves the registry unchanged.
    if (_byName.contains(entry.name))
        throw Duplicate("content type '" + entry.name + "' is registered twice");
    if (auto byType = _byType.find(entry.type); byType != _byType.end())
        throw Duplicate("content type '" + entry.name + "' is the class already registered as '" +
                        byType->second->name + "'");
    // The maps hold raw pointers to the heap entry, which stays in place when `_entries` grows.
    auto owned = std::make_unique<Entry>(std::move(entry));
    _byName.emplace(owned->name, owned.get());
    _byType.emplace(owned->type, owned.get());
    _entries.push_back(std::move(owned));
}

void TypeRegistry::AssetFolder(const std::string& folder, const std::string& typeName) {
    // Repeating the same pair returns early, so the folder is listed once.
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

// typeid of a plain reference: the browser build's clang refuses a dereferenced pointer there.
const TypeRegistry::Entry* TypeRegistry::Of(const platform::Component& component) const {
    return Find(typeid(component));
}

const TypeRegistry::Entry* TypeRegistry::Of(const platform::Asset& asset) const {
    return Find(typeid(asset));
}

std::vector<const TypeRegistry::Entry*> TypeRegistry::Entries() const {
    std::vector<const Entry*> out;
    out.reserve(_entries.size());
    for (const auto& e : _entries)
        out.push_back(e.get());
    return out;
}

} // namespace platform
