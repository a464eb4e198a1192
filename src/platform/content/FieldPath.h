// FieldPath: where a value sits, for error messages ("World1/Shop#Upgrades._stats.speed",
// "_list[2]"). Reading fields passes one down for every value, but a path is only spelled out
// when a message needs it, so each step is a node on the caller's stack that points at its
// parent and views its name; nothing is joined or allocated while reading succeeds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class FieldPath {
public:
    /// A path that starts with `root` (empty, or an owner's path).
    FieldPath(const std::string& root) : _text(root) {}
    FieldPath(const char* root) : _text(root) {}
    /// `parent.name`, or just `name` when the parent is empty. Views `name`.
    FieldPath(const FieldPath& parent, std::string_view name)
        : _parent(&parent), _text(name), _kind(Kind::Field) {}
    /// `parent[index]`.
    FieldPath(const FieldPath& parent, size_t index)
        : _parent(&parent), _index(index), _kind(Kind::Element) {}
    /// `parent` followed by `suffix` as it is (".active" even after an empty parent).
    static FieldPath Suffixed(const FieldPath& parent, std::string_view suffix) {
        FieldPath p(parent, suffix);
        p._kind = Kind::Suffix;
        return p;
    }

    /// The path spelled out.
    std::string Str() const;

private:
    enum class Kind { Root, Field, Element, Suffix };
    const FieldPath* _parent = nullptr;
    std::string_view _text;
    size_t _index = 0;
    Kind _kind = Kind::Root;
};

} // namespace platform
