/*
 * Holds one process-wide content folder and resolves relative names against it.
 */
#include "platform/content/ContentRoot.h"

#include <fstream>
#include <sstream>

namespace platform {

static std::string& RootPath() {
    // Created on first use and shared by the methods below, so SetPath changes later lookups.
    static std::string path = LODESTAR_CONTENT_DIR;
    return path;
}

const std::string& ContentRoot::Path() { return RootPath(); }
void ContentRoot::SetPath(std::string path) { RootPath() = std::move(path); }
std::string ContentRoot::Resolve(const std::string& relative) { return RootPath() + "/" + relative; }

std::optional<std::string> ContentRoot::ReadText(const std::string& relative) {
    std::ifstream in(Resolve(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file gives an empty string, not nullopt.
    ss << in.rdbuf();
    return ss.str();
}

} // namespace platform
