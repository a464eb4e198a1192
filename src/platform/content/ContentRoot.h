// The folder the game's content is read from (tables, assets, templates, scenes, animators,
// sounds). Defaults to the source tree's content/ (LODESTAR_CONTENT_DIR); --content overrides.
// Every content file is read through ReadBelow, which keeps the read inside its folder: the
// relative path may not be absolute nor climb out with "..", the file (symbolic links resolved)
// must lie inside the folder, be a regular file (a folder, a pipe or a device in its place is
// refused without waiting on it) and hold at most MaxFileBytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

class ContentRoot {
public:
    /// The largest content file read, in bytes; the largest shipped one is about 170 KB.
    static constexpr size_t MaxFileBytes = 16u << 20;

    static const std::string& Path();
    static void SetPath(std::string path);
    /// Path() + "/" + relative.
    static std::string Resolve(const std::string& relative);
    /// How a file below the content folder is named in messages: "content/<relative>" for the
    /// shipped folder, the folder's own path followed by the relative path for any other.
    static std::string DisplayName(const std::string& relative);
    /// Reads a whole content file below Path(); nullopt when it cannot be read, with the reason
    /// in `problem` when given.
    static std::optional<std::string> ReadText(const std::string& relative,
                                               std::string* problem = nullptr);
    /// Reads the file `relative` below the folder `root` under the rules above; nullopt with the
    /// reason in `problem` (when given) when it cannot be read.
    static std::optional<std::string>
    ReadBelow(const std::string& root, const std::string& relative, std::string* problem = nullptr);
    /// The folder `root` with every link resolved (as ReadBelow resolves it); empty when it
    /// cannot be resolved.
    static std::string Canonical(const std::string& root);
    /// As ReadBelow, for a folder already given as Canonical(root) (not empty): a reader of many
    /// files resolves the folder once.
    static std::optional<std::string> ReadInside(const std::string& canonicalRoot,
                                                 const std::string& relative,
                                                 std::string* problem = nullptr);
};

} // namespace platform
