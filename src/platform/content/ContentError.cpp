/*
 * Joins file, path and problem with colons, dropping an empty path.
 */
#include "platform/content/ContentError.h"

namespace platform {

std::string ContentError::Message() const {
    if (_path.empty()) return _file + ": " + _problem;
    return _file + ": " + _path + ": " + _problem;
}

} // namespace platform
