// TypeRegistry: the process-wide list of component and data-asset classes that content may name
// ("type": "Crystal"). Each engine facility and each game folder adds its own classes in one
// registration function (RegisterMiningTypes(TypeRegistry&)); the engine's are gathered by
// platform::RegisterEngineTypes and the game's by game::RegisterGameTypes. Include runs such a
// function at most once per registry, so fixtures may ask for a folder's types again; a type name
// registered twice is an error (TypeRegistry::Duplicate), because one of the two lists is wrong.
// Each entry gives a factory and the class's registered fields (FieldsOf<T>()). Nested records
// need no entry: their fields come from Bind.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Log.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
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
        const Declarations* declared = nullptr; ///< hooks called and bound, start phase
        // Plain function pointers, filled with capture-free lambdas: a std::function per
        // registered class would be instantiated in every registration unit.
        std::unique_ptr<platform::Component> (*createComponent)() = nullptr; ///< components only
        std::unique_ptr<platform::Asset> (*createAsset)() = nullptr;         ///< assets only
        /// True when the component is of this class (or derived from it); components only.
        bool (*isInstance)(const platform::Component&) = nullptr;
        /// The address field accessors expect (the T inside the base pointer).
        void* (*componentSelf)(platform::Component*) = nullptr;
        void* (*assetSelf)(platform::Asset*) = nullptr;
    };

    /// Thrown when a type name, or a class, is registered a second time.
    class Duplicate : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };

    /// A registration function: adds the classes of one engine facility or one game folder.
    using Registrar = void (*)(TypeRegistry&);

    static TypeRegistry& Get();

    /// Runs `registrar` on this registry unless it ran here before.
    void Include(Registrar registrar);

    /// Registers a component class under its content name. Throws Duplicate when the name is
    /// taken (by this class or another) or the class is already registered under another name.
    template <class T> void Component(const std::string& name) {
        static_assert(std::is_base_of_v<platform::Component, T>);
        Entry e;
        e.name = name;
        e.category = Category::Component;
        e.type = typeid(T);
        e.fields = &FieldsOf<T>();
        e.declared = &DeclarationsOf<T>();
        e.createComponent = [] { return std::unique_ptr<platform::Component>(new T()); };
        e.isInstance = [](const platform::Component& c) {
            return dynamic_cast<const T*>(&c) != nullptr;
        };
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
        e.declared = &DeclarationsOf<T>();
        e.createAsset = [] { return std::unique_ptr<platform::Asset>(new T()); };
        e.assetSelf = [](platform::Asset* a) -> void* { return static_cast<T*>(a); };
        Add(std::move(e));
    }

    /// Lets assets of the registered asset type `typeName` also live in content/<folder>/NAME.json,
    /// each file holding only the asset's fields (no "type"/"fields" wrapper); they are named
    /// "<folder>/NAME" like any asset (animator controllers: "animators/popup"). Idempotent.
    void AssetFolder(const std::string& folder, const std::string& typeName);
    /// The folders added with AssetFolder, as (folder, type name), in registration order.
    const std::vector<std::pair<std::string, std::string>>& AssetFolders() const {
        return _folders;
    }

    /// The entry of a content name; null when nothing is registered under it.
    const Entry* Find(std::string_view name) const;
    /// The entry of a class (exact dynamic type); null when unregistered.
    const Entry* Find(std::type_index type) const;
    /// The entry of a component's or an asset's exact dynamic type; null when unregistered.
    const Entry* Of(const platform::Component& component) const;
    const Entry* Of(const platform::Asset& asset) const;
    /// Every entry, in registration order (for rules that hold for every registered class).
    std::vector<const Entry*> Entries() const;

private:
    void Add(Entry entry);

    std::vector<std::unique_ptr<Entry>> _entries;
    std::map<std::string, Entry*, std::less<>> _byName;
    std::map<std::type_index, Entry*> _byType;
    std::vector<std::pair<std::string, std::string>> _folders;
    std::vector<Registrar> _included;
};

} // namespace platform
