#include "platform/content/ContentRoot.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string& RootPath() {
    static std::string path = LODESTAR_CONTENT_DIR;
    return path;
}

std::optional<std::string> Refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

/// What is wrong with a path that should name a file inside the content folder; null when
/// nothing.
const char* PathFault(const std::string& relative) {
    const fs::path rel(relative);
    if (relative.empty() || rel.is_absolute()) return "not a path inside the content folder";
    for (const fs::path& part : rel)
        if (part == "..") return "the path leaves the content folder";
    return nullptr;
}

/// True when `inner` is `outer` or lies below it (both absolute and normal).
bool Inside(const fs::path& inner, const fs::path& outer) {
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue; // the empty last part of a path ending in '/'
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

} // namespace

const std::string& ContentRoot::Path() {
    return RootPath();
}
void ContentRoot::SetPath(std::string path) {
    RootPath() = std::move(path);
}
std::string ContentRoot::Resolve(const std::string& relative) {
    return RootPath() + "/" + relative;
}

std::string ContentRoot::DisplayName(const std::string& relative) {
    if (RootPath() == LODESTAR_CONTENT_DIR) return "content/" + relative;
    std::string root = RootPath();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root + "/" + relative;
}

std::optional<std::string> ContentRoot::ReadText(const std::string& relative,
                                                 std::string* problem) {
    return ReadBelow(RootPath(), relative, problem);
}

std::string ContentRoot::Canonical(const std::string& root) {
    std::error_code ec;
    fs::path folder = fs::canonical(root, ec);
    return ec ? std::string() : folder.string();
}

std::optional<std::string>
ContentRoot::ReadBelow(const std::string& root, const std::string& relative, std::string* problem) {
    if (const char* fault = PathFault(relative)) return Refuse(problem, fault);
    std::error_code ec;
    const fs::path folder = fs::canonical(root, ec);
    if (ec) return Refuse(problem, "the content folder cannot be read (" + ec.message() + ")");
    return ReadInside(folder.string(), relative, problem);
}

std::optional<std::string> ContentRoot::ReadInside(const std::string& canonicalRoot,
                                                   const std::string& relative,
                                                   std::string* problem) {
    if (const char* fault = PathFault(relative)) return Refuse(problem, fault);
    const fs::path rel(relative);
    std::error_code ec;
    const fs::path folder(canonicalRoot);
    // The folder is canonical, so its file's path is too when no part of `relative` is a link
    // (nor "." or empty); otherwise its links are resolved, a lookup per part of the whole
    // path. A missing part ends the walk: the open below reports it.
    fs::path file = folder;
    bool plain = true;
    for (const fs::path& part : rel) {
        if (part.empty() || part == ".") {
            plain = false;
            break;
        }
        file /= part;
        struct stat entry {};
        if (::lstat(file.c_str(), &entry) != 0) {
            plain = errno == ENOENT;
            break;
        }
        if (S_ISLNK(entry.st_mode)) {
            plain = false;
            break;
        }
    }
    if (!plain) {
        file = fs::weakly_canonical(folder / rel, ec);
        if (ec || !Inside(file, folder))
            return Refuse(problem, "the path leads out of the content folder");
    } else {
        file = folder / rel;
    }

    // Opened without waiting, so a pipe in the file's place cannot hang the start.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Refuse(problem, std::string("cannot read the file (") + std::strerror(errno) + ")");
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Refuse(problem, "cannot read the file");
    if (S_ISDIR(info.st_mode)) return Refuse(problem, "a folder is where the file should be");
    if (!S_ISREG(info.st_mode)) return Refuse(problem, "not a regular file");
    if (static_cast<size_t>(info.st_size) > MaxFileBytes)
        return Refuse(problem,
                      "the file is larger than " + std::to_string(MaxFileBytes >> 20) + " MiB");
    std::string text(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // A file that shrank while being read is read as it now is.
    text.resize(done);
    return text;
}

} // namespace platform
