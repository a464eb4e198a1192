// TypeRegistry: the process-wide list of component and data-asset classes that content may name
// ("type": "Crystal"). Filled once at start (game::RegisterGameTypes, tests); registering the
// same class under the same name again does nothing. Each entry gives a factory and the class's
// registered fields (FieldsOf<T>()). Nested records need no entry: their fields come from Bind.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Log.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class TypeRegistry {
public:
    enum class Category { Component, Asset };

    struct Entry {
        std::string name;
        Category category = Category::Component;
        std::type_index type = typeid(void);
        const std::vector<FieldInfo>* fields = nullptr;
        std::function<std::unique_ptr<platform::Component>()> createComponent; ///< components only
        std::function<std::unique_ptr<platform::Asset>()> createAsset;         ///< assets only
        /// True when the component is of this class (or derived from it); components only.
        std::function<bool(const platform::Component&)> isInstance;
        /// The address field accessors expect (the T inside the base pointer).
        std::function<void*(platform::Component*)> componentSelf;
        std::function<void*(platform::Asset*)> assetSelf;
    };

    static TypeRegistry& Get();

    /// Registers a component class under its content name. Idempotent; a name taken by another
    /// class, or a class registered under another name, is a programmer mistake.
    template <class T> void Component(const std::string& name) {
        static_assert(std::is_base_of_v<platform::Component, T>);
        Entry e;
        e.name = name;
        e.category = Category::Component;
        e.type = typeid(T);
        e.fields = &FieldsOf<T>();
        e.createComponent = [] { return std::unique_ptr<platform::Component>(new T()); };
        e.isInstance = [](const platform::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        e.componentSelf = [](platform::Component* c) -> void* { return static_cast<T*>(c); };
        Add(std::move(e));
    }

    /// Registers a data-asset class under its content name (same rules as Component).
    template <class T> void Asset(const std::string& name) {
        static_assert(std::is_base_of_v<platform::Asset, T>);
        Entry e;
        e.name = name;
        e.category = Category::Asset;
        e.type = typeid(T);
        e.fields = &FieldsOf<T>();
        e.createAsset = [] { return std::unique_ptr<platform::Asset>(new T()); };
        e.assetSelf = [](platform::Asset* a) -> void* { return static_cast<T*>(a); };
        Add(std::move(e));
    }

    /// Lets assets of the registered asset type `typeName` also live in content/<folder>/NAME.json,
    /// each file holding only the asset's fields (no "type"/"fields" wrapper); they are named
    /// "<folder>/NAME" like any asset (animator controllers: "animators/popup"). Idempotent.
    void AssetFolder(const std::string& folder, const std::string& typeName);
    /// The folders added with AssetFolder, as (folder, type name), in registration order.
    const std::vector<std::pair<std::string, std::string>>& AssetFolders() const { return _folders; }

    /// The entry of a content name; null when nothing is registered under it.
    const Entry* Find(std::string_view name) const;
    /// The entry of a class (exact dynamic type); null when unregistered.
    const Entry* Find(std::type_index type) const;

private:
    void Add(Entry entry);

    std::vector<std::unique_ptr<Entry>> _entries;
    std::map<std::string, Entry*, std::less<>> _byName;
    std::map<std::type_index, Entry*> _byType;
    std::vector<std::pair<std::string, std::string>> _folders;
};

} // namespace platform
