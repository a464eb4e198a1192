// The folder the game's content is read from (tables, assets, templates, scenes, animators,
// sounds). Defaults to the source tree's content/ (LODESTAR_CONTENT_DIR); --content overrides.
#pragma once

#include <optional>
#include <string>

namespace platform {

class ContentRoot {
public:
    static const std::string& Path();
    static void SetPath(std::string path);
    /// Path() + "/" + relative.
    static std::string Resolve(const std::string& relative);
    /// Reads a whole content file; nullopt when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& relative);
};

} // namespace platform
