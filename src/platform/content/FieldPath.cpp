/*
 * Spells a path out by recursing to the root first and appending each step on the way back; a
 * field under an empty parent gets no leading dot.
 */
#include "platform/content/FieldPath.h"

namespace platform {

std::string FieldPath::Str() const {
    if (!_parent) return std::string(_text);
    std::string s = _parent->Str();
    switch (_kind) {
    case Kind::Element:
        return s + "[" + std::to_string(_index) + "]";
    case Kind::Field:
        if (s.empty()) return std::string(_text);
        return s.append(".").append(_text);
    case Kind::Suffix:
        return s.append(_text);
    case Kind::Root:
        break;
    }
    return s;
}

} // namespace platform
